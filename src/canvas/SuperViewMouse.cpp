/*
 * Routes the canvas's own mouse events. Each handler first offers the event to the active tool,
 * hands it to the base view when the active tool is the crop tool and declined it, and otherwise
 * asks canvasmouse::route for a Decision built from a fresh snapshot of the canvas state.
 * routeMouse stores the returned flags in mouseFlags_, so the next event sees them, and clears
 * item drags or the add-text flag when the decision asks for it. The handler then runs the
 * decision's action and passes the event to View when passOn is set.
 */
#include "canvas/SuperView.h"

#include "canvas/BigView.h"
#include "canvas/CanvasTextObjects.h"
#include "canvas/CanvasTool.h"
#include "canvas/CropCursor.h"
#include "canvas/OptionPanels.h"
#include "canvas/ShapeView.h"
#include "controller/IMEffectController.h"
#include "effects/EffectCarriedView.h"
#include "platform/services/Services.h"
#include "platform/services/Timer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Window.h"
#include "text/SlideCarrierView.h"

// The canvas's own handling of presses, drags, releases and moves outside the tools that take them:
// the router decides, the canvas carries the decision out.

using canvasmouse::Action;
using canvasmouse::Kind;

namespace {
// Delay in seconds between a press that decides to open and the loadImage call.
constexpr double OpenDelaySeconds = 0.3;
} // namespace

// Builds the snapshot the router decides from. A side panel counts as shown if any of the three
// argument views exists and is visible, and a missing view counts as hidden.
canvasmouse::Context SuperView::mouseContext() const
{
    canvasmouse::Context c;
    c.isContrast = isContrast_;
    for (const platform::View* panel : {vignetteargmentview, effectargumentview, tiltshiftargmentview}) {
        if (panel && !panel->isHidden())
            c.sidePanelShown = true;
    }
    c.textPanelShown = textargmentview && !textargmentview->isHidden();
    if (myview) {
        c.tiltShiftEditorShown = !myview->isHidden();
        c.tiltShiftEditorFrame = myview->frame();
    }
    // pictureOpen is false both without a carrier view and when nothing is loaded.
    c.pictureOpen = ecview && ecview->isloadimage();
    c.iscroping = iscroping_;
    c.isthreadfinish = isthreadfinish_;
    if (ecview)
        c.carrierFrame = ecview->frame();
    c.inde = inde_;
    c.mode = mode_;
    c.numCount = numCount_;
    // textObjectSelected is set if any selected object is a text object.
    for (int i = 0; i < canvastext::count(acv); ++i) {
        if (canvastext::object(acv, i)->isselected() && canvastext::isTextObject(acv, i))
            c.textObjectSelected = true;
    }
    return c;
}

// Single entry to the router for all four kinds of event. The flags are written back before any
// side effect, so state carried between events follows each decision even when no action runs.
canvasmouse::Decision SuperView::routeMouse(Kind kind, const platform::Event& event)
{
    const canvasmouse::Decision d =
        canvasmouse::route(mouseContext(), mouseFlags_, {kind, event.locationInWindow, event.clickCount});
    mouseFlags_ = d.flags;
    // Ending item drags stops the controller's item drags, clears the big view's lines, and hides
    // and zeroes rectView, each only if present.
    if (d.endItemDrags) {
        if (imec_)
            imec_->setAllItmeViewDrag(false);
        if (bigView)
            bigView->setLines({}, platform::Rect());
        if (rectView) {
            rectView->setHidden(true);
            rectView->setFrame(platform::Rect());
        }
    }
    if (d.clearAddText)
        isbtnaddtext_ = false;
    return d;
}

void SuperView::mouseDownLoadImage()
{
    // Not kept: the clock holds the timer until it fires, and the canvas may be gone by then.
    platform::Timer::scheduled(services_.clock(), OpenDelaySeconds, false, [this, life = lifeToken()] {
        // The life token is checked when the timer fires, so a timer outliving the canvas calls
        // nothing.
        if (!life.expired())
            loadImage();
    });
}

void SuperView::outlineHandleCursor(platform::Point inWindow)
{
    // pointInSubView gives -1 off every handle or without an outline, and outlineCursor sorts that
    // index into one of the two cursors.
    switch (canvasmouse::outlineCursor(pointInSubView(inWindow))) {
    case canvasmouse::OutlineCursor::ResizeDiagonal:
        cropCursor(QStringLiteral("5")).set();
        break;
    case canvasmouse::OutlineCursor::Arrow:
        cropCursor(QStringLiteral("arrow")).set();
        break;
    }
}

void SuperView::mouseDown(const platform::Event& event)
{
    // Only the first click of a sequence records whether the open button was enabled. Later clicks
    // keep the value from the first one.
    if (event.clickCount <= 1)
        openAtFirstClick_ = btnload && btnload->isEnabled();
    // A tool that returns true has consumed the event, and nothing else runs.
    if (activeTool_ && activeTool_->mouseDown(event))
        return;
    // The crop tool routes its own events; one it hands back goes on up.
    if (activeTool_ && activeTool_ == croptool)
        return View::mouseDown(event);
    // Every press that reaches the router first makes the outline opaque again.
    if (shapeView)
        shapeView->setIsTansParent(false);
    const canvasmouse::Decision d = routeMouse(Kind::Press, event);
    // At most one action runs per press: the delayed open or the object selection.
    if (d.action == Action::OpenLater)
        mouseDownLoadImage();
    else if (d.action == Action::ObjectPress)
        selectObjectAtPress(event);
    if (d.passOn)
        View::mouseDown(event);
}

void SuperView::mouseDragged(const platform::Event& event)
{
    if (activeTool_ && activeTool_->mouseDragged(event))
        return;
    if (activeTool_ && activeTool_ == croptool)
        return View::mouseDragged(event);
    const canvasmouse::Decision d = routeMouse(Kind::Drag, event);
    // dragSelectedObject also moves the saved start point on, so each drag applies only its own
    // step.
    if (d.action == Action::ObjectDrag)
        dragSelectedObject(event);
    if (d.passOn)
        View::mouseDragged(event);
}

void SuperView::mouseUp(const platform::Event& event)
{
    if (activeTool_ && activeTool_->mouseUp(event))
        return;
    if (activeTool_ && activeTool_ == croptool)
        return View::mouseUp(event);
    const canvasmouse::Decision d = routeMouse(Kind::Release, event);
    // Closing the text panel needs the option panels; without them the action is dropped.
    if (d.action == Action::CloseTextPanel && panels)
        panels->btnOKTextView();
    else if (d.action == Action::OutlineHandleCursor)
        outlineHandleCursor(event.locationInWindow);
    // A release not passed to View goes to the window directly, if there is one.
    if (d.passOn)
        View::mouseUp(event);
    else if (platform::Window* w = window())
        w->mouseUp(event); // the window's band drag ends with the press it began with
}

void SuperView::mouseMoved(const platform::Event& event)
{
    if (activeTool_ && activeTool_->mouseMoved(event))
        return;
    if (activeTool_ && activeTool_ == croptool)
        return View::mouseMoved(event);
    const canvasmouse::Decision d = routeMouse(Kind::Move, event);
    // Moves only change the cursor: the plain arrow, or the one for the handle under the pointer.
    if (d.action == Action::ArrowCursor)
        cropCursor(QStringLiteral("arrow")).set();
    else if (d.action == Action::OutlineHandleCursor)
        outlineHandleCursor(event.locationInWindow);
    if (d.passOn)
        View::mouseMoved(event);
}
