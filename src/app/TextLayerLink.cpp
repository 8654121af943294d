/*
 * Adapts the text container, the canvas and the effect controller to the canvas's text interface.
 * Index-based calls go through object(), which turns an out-of-range index into null, so reads
 * then give false or zero and writes do nothing. Count, deletion and select mode go straight to
 * the container. The three loops at the end visit every node and touch only those of the text
 * kind.
 */
#include "app/TextLayerLink.h"

#include "canvas/CropGeometry.h"
#include "canvas/SuperView.h"
#include "controller/IMEffectController.h"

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

int TextLayerLink::selectMode() const
{
    return acv_.selectMode();
}

void TextLayerLink::updateShapeViewState()
{
    canvas_.updateShapeViewState();
}

void TextLayerLink::beginEditText()
{
    imec_.beginEditText();
}

void TextLayerLink::layoutWhenChangeNodeFrame()
{
    imec_.layoutWhenChangeNodeFrame();
}

SlideCarrierView* TextLayerLink::object(int index) const
{
    // The bounds check uses the container's current count, so an index of -1 or nodeCount() gives
    // null instead of reading past the node list.
    return index >= 0 && index < acv_.nodeCount() ? acv_.nodes()[size_t(index)]->rootView() : nullptr;
}

platform::View* TextLayerLink::rootView(int index) const
{
    return object(index);
}

bool TextLayerLink::isselected(int index) const
{
    return object(index) && object(index)->isselected();
}

void TextLayerLink::setIsselected(int index, bool selected)
{
    if (SlideCarrierView* view = object(index))
        view->setIsselected(selected);
}

int TextLayerLink::numberofLines(int index) const
{
    return object(index) ? object(index)->numberofLines() : 0;
}

void TextLayerLink::changeFrame_t(int index, const platform::Rect& bounds)
{
    if (SlideCarrierView* view = object(index)) {
        view->changeFrame_t(bounds);
        view->setNeedsDisplay();
    }
}

void TextLayerLink::setvRect(int index, const platform::Rect& frame)
{
    if (SlideCarrierView* view = object(index)) {
        view->setvRect(frame);
        view->setNeedsDisplay();
    }
}

// Kind 3 is a text object; other kinds in the layer are left alone.
namespace {
constexpr int TextKind = 3;
}

bool TextLayerLink::isTextObject(int index) const
{
    return object(index) && object(index)->nphototype() == TextKind;
}

void TextLayerLink::moveTextObjects(platform::Size before, platform::Size after)
{
    // Objects of other kinds keep their places when the picture size changes from `before` to
    // `after`.
    for (const auto& node : acv_.nodes()) {
        SlideCarrierView* view = node->rootView();
        if (view->nphototype() != TextKind)
            continue;
        const platform::Size size = view->bounds().size;
        // The centre is the middle of the view's own bounds, converted into the superview's
        // coordinates where the frame origin lives.
        const platform::Point centre = view->pointToSuperview({size.width / 2, size.height / 2});
        const platform::Point moved = CropGeometry::textObjectCentre(centre, before, after);
        // The origin of a turned object is not its centre less half its size: the whole turned frame
        // moves with the centre.
        const platform::Point origin = view->frame().origin;
        // Shifts the origin by the centre's offset: a centre moving from (100, 50) to (120, 40)
        // takes an origin at (60, 30) to (80, 20).
        view->setFrameOrigin({origin.x + moved.x - centre.x, origin.y + moved.y - centre.y});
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
