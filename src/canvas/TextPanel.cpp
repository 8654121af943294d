/*
 * Runs the canvas's text panel: opening it, OK, Cancel and removal of the selected text object.
 * Each action notes the picture carrier's frame before the panel changes the layout, then rescales
 * the text objects' origins to the refitted frame. showPanel switches the view state and refits
 * the picture; moveObjects rescales the objects and then prunes emptied text through
 * updateShapeViewState; close chains the two and brings the tools back. The canvas's add-text flag
 * decides whether Cancel discards the last node.
 */
#include "canvas/TextPanel.h"

#include "canvas/SuperView.h"
#include "canvas/TextModuleView.h"
#include "controller/IMEffectController.h"
#include "effects/EffectCarriedView.h"
#include "platform/ui/Button.h"
#include "platform/ui/FontPanel.h"
#include "text/AssetCollectionView.h"
#include "text/AssetCollectionViewNode.h"
#include "text/SlideCarrierView.h"

namespace {
// nphototype value that marks a node's root view as a text object; moveObjects and
// removeEmptiedText skip every other kind.
constexpr int TextKind = 3;
} // namespace

TextPanel::TextPanel(SuperView& canvas, AssetCollectionView& acv, TextModuleView& panel)
    : canvas_(canvas), acv_(acv), panel_(panel)
{
    // The lambdas capture this, so the TextPanel must stay alive as long as these buttons can
    // fire.
    panel.btnok()->setAction([this](QObject*) { btnOKTextView(); });
    panel.btncancel()->setAction([this](QObject*) { btnCancelTextView(); });
}

platform::Rect TextPanel::carrierFrame() const
{
    // With no carrier the frame is empty, so moveObjects then shows the text objects without
    // moving them.
    return canvas_.ecview ? canvas_.ecview->frame() : platform::Rect();
}

void TextPanel::showPanel(bool shown)
{
    canvas_.setNviewstate(shown ? viewstate::text : viewstate::none);
    // The other three panels are hidden so the refit that follows measures the area left by this
    // panel alone.
    for (platform::View* other :
         {canvas_.tiltshiftargmentview, canvas_.vignetteargmentview, canvas_.effectargumentview}) {
        if (other)
            other->setHidden(true);
    }
    panel_.setHidden(!shown);
    canvas_.windowShouldResize();
}

void TextPanel::moveObjects(const platform::Rect& before)
{
    const platform::Rect after = carrierFrame();
    for (const auto& node : acv_.nodes()) {
        SlideCarrierView* view = node->rootView();
        if (view->nphototype() != TextKind)
            continue;
        view->setHidden(false);
        // An empty before-frame would divide by zero; such an object is shown but keeps its
        // origin.
        if (before.size.width <= 0 || before.size.height <= 0)
            continue;
        const platform::Point origin = view->frame().origin;
        // Each coordinate keeps its fraction of the frame, rounded through float: x 100 in a
        // 400-wide frame becomes 100 / 400 × 600 = 150 in a 600-wide one.
        view->setFrameOrigin({double(float(origin.x / before.size.width * after.size.width)),
                              double(float(origin.y / before.size.height * after.size.height))});
    }
    updateShapeViewState();
}

void TextPanel::btnTextView()
{
    // The frame must be read before showPanel refits the picture; read afterwards, the scale would
    // be 1 and the objects would leave their place on the picture.
    const platform::Rect before = carrierFrame();
    showPanel(true);
    canvas_.hideBtnAll();
    if (IMEffectController* imec = canvas_.imec())
        imec->makeTextViewFocus();
    moveObjects(before);
}

void TextPanel::close(const platform::Rect& before)
{
    showPanel(false);
    canvas_.showBtnAll();
    moveObjects(before);
}

void TextPanel::btnOKTextView()
{
    const platform::Rect before = carrierFrame();
    // The flag is cleared so a later Cancel does not delete the node just confirmed.
    canvas_.setIsbtnaddtext(false);
    showPanel(false);
    if (IMEffectController* imec = canvas_.imec())
        imec->btnOKTextView();
    canvas_.showBtnAll();
    moveObjects(before);
    // The shared font panel closes along with the text panel.
    platform::FontPanel::shared().orderOut();
}

void TextPanel::btnCancelTextView()
{
    // The last node is deleted only while the add-text flag is set; the count check keeps an empty
    // collection from an index of -1.
    if (canvas_.isbtnaddtext() && acv_.nodeCount() > 0)
        acv_.deleteNodeAtIndex(acv_.nodeCount() - 1);
    const platform::Rect before = carrierFrame();
    canvas_.setIsbtnaddtext(false);
    close(before);
    platform::FontPanel::shared().orderOut();
}

void TextPanel::btnRemoveText()
{
    const platform::Rect before = carrierFrame();
    canvas_.setIsbtnaddtext(false);
    for (int i = 0; i < acv_.nodeCount(); ++i) {
        // Only the first selected node is removed and the change flagged; with none selected the
        // panel just closes.
        if (acv_.nodes()[size_t(i)]->rootView()->isselected()) {
            acv_.deleteNodeAtIndex(i);
            if (IMEffectController* imec = canvas_.imec())
                imec->setIsChanges(true);
            break;
        }
    }
    close(before);
    // Runs after close, once the selection has changed.
    if (IMEffectController* imec = canvas_.imec())
        imec->mirrorFollowsSelection();
}

void TextPanel::setIsbtnaddtext(bool added)
{
    canvas_.setIsbtnaddtext(added);
}

void TextPanel::removeEmptiedText()
{
    // Walks from the end so a deletion does not shift the indices still to be visited.
    for (int i = acv_.nodeCount() - 1; i >= 0; --i) {
        const SlideCarrierView* view = acv_.nodes()[size_t(i)]->rootView();
        // Text made only of whitespace counts as emptied.
        if (view->nphototype() == TextKind && !view->isselected() && view->textstring().trimmed().isEmpty())
            acv_.deleteNodeAtIndex(i);
    }
}

void TextPanel::updateShapeViewState()
{
    // Pruning comes first, so the canvas's update sees only the nodes that are left.
    removeEmptiedText();
    canvas_.updateShapeViewState();
}
