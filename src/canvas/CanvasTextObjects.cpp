#include "canvas/CanvasTextObjects.h"

#include "canvas/CropGeometry.h"
#include "text/AssetCollectionView.h"
#include "text/AssetCollectionViewNode.h"
#include "text/SlideCarrierView.h"

namespace canvastext {

namespace {
// Kind 3 is a text object; other kinds in the container are left alone.
constexpr int TextKind = 3;

bool isText(SlideCarrierView* view)
{
    return view->nphototype() == TextKind;
}
} // namespace

int count(const AssetCollectionView* acv)
{
    return acv ? acv->nodeCount() : 0;
}

SlideCarrierView* object(const AssetCollectionView* acv, int index)
{
    return index >= 0 && index < count(acv) ? acv->nodes()[size_t(index)]->rootView() : nullptr;
}

bool isTextObject(const AssetCollectionView* acv, int index)
{
    SlideCarrierView* view = object(acv, index);
    return view && isText(view);
}

void moveTextObjects(AssetCollectionView* acv, platform::Size before, platform::Size after)
{
    for (int i = 0; i < count(acv); ++i) {
        SlideCarrierView* view = object(acv, i);
        if (!isText(view))
            continue;
        const platform::Size size = view->bounds().size;
        const platform::Point centre = view->pointToSuperview({size.width / 2, size.height / 2});
        const platform::Point moved = CropGeometry::textObjectCentre(centre, before, after);
        // The origin of a turned object is not its centre less half its size: the whole turned frame
        // moves with the centre.
        const platform::Point origin = view->frame().origin;
        view->setFrameOrigin({origin.x + moved.x - centre.x, origin.y + moved.y - centre.y});
    }
}

void deselectAllText(AssetCollectionView* acv)
{
    for (int i = 0; i < count(acv); ++i) {
        if (isTextObject(acv, i))
            object(acv, i)->setIsselected(false);
    }
}

void setTextHidden(AssetCollectionView* acv, bool hidden)
{
    for (int i = 0; i < count(acv); ++i) {
        if (isTextObject(acv, i))
            object(acv, i)->setHidden(hidden);
    }
}

} // namespace canvastext
