#include "app/TextLayerLink.h"

#include "canvas/CropGeometry.h"

#include "text/AssetCollectionView.h"
#include "text/AssetCollectionViewNode.h"
#include "text/SlideCarrierView.h"

int TextLayerLink::nodeCount() const
{
    return acv_.nodeCount();
}

void TextLayerLink::deleteNodeAtIndex(int index)
{
    acv_.deleteNodeAtIndex(index);
}

void TextLayerLink::setSelectMode(int mode)
{
    acv_.setSelectMode(mode);
}

void TextLayerLink::deleteSelected()
{
    for (int i = acv_.nodeCount() - 1; i >= 0; --i) {
        if (acv_.nodes()[size_t(i)]->rootView()->isselected())
            acv_.deleteNodeAtIndex(i);
    }
    acv_.setSelectMode(0);
}

void TextLayerLink::setSubViewFrame(const platform::Rect& outlineFrame)
{
    for (const auto& node : acv_.nodes()) {
        if (node->rootView()->isselected()) {
            node->rootView()->setvRect(outlineFrame);
            node->rootView()->setNeedsDisplay();
            return;
        }
    }
}

// Kind 3 is a text object; other kinds in the layer are left alone.
namespace {
constexpr int TextKind = 3;
}

void TextLayerLink::setTextObjectsHidden(bool hidden)
{
    if (hidden)
        deselectAllText();
    setTextHidden(hidden);
}

void TextLayerLink::moveTextObjects(platform::Size before, platform::Size after)
{
    for (const auto& node : acv_.nodes()) {
        SlideCarrierView* view = node->rootView();
        if (view->nphototype() != TextKind)
            continue;
        const platform::Size size = view->bounds().size;
        const platform::Point centre = view->pointToSuperview({size.width / 2, size.height / 2});
        view->setFrameOrigin(CropGeometry::textObjectOrigin(centre, size, before, after));
    }
}

void TextLayerLink::deselectAllText()
{
    for (const auto& node : acv_.nodes()) {
        if (node->rootView()->nphototype() == TextKind)
            node->rootView()->setIsselected(false);
    }
}

void TextLayerLink::setTextHidden(bool hidden)
{
    for (const auto& node : acv_.nodes()) {
        if (node->rootView()->nphototype() == TextKind)
            node->rootView()->setHidden(hidden);
    }
}
