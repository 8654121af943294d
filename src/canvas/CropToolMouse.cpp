/*
 * Handles crop mode's mouse input. Each press, drag and release is first routed through the
 * canvas, and only the crop action the router names runs press, drag or release; the return value
 * is the opposite of the router's pass-on flag. press stores the anchor and the starting rectangle
 * in pointMoudown_ and newrect_, drag recomputes newrect_ from the handle under the pointer and
 * the ratio in force, and release snaps it with that ratio. Each of these ends by redrawing the
 * overlay and the size label. Moves update only the in-shape flag and the cursor.
 */
#include "canvas/CropTool.h"

#include "canvas/CropCursor.h"
#include "canvas/CropDefaults.h"
#include "canvas/CropShapeView.h"
#include "canvas/ShapeBgView.h"
#include "canvas/SizeView.h"
#include "canvas/SuperView.h"
#include "controller/IMEffectController.h"
#include "effects/EffectCarriedView.h"
#include "platform/services/Services.h"
#include "platform/services/UserDefaults.h"
#include "platform/ui/Event.h"

// The rectangle under the mouse: the router's decision, then the press, drag and release rules, and
// the cursor that follows the pointer over the handles.

using platform::Point;
using platform::Rect;

namespace {
// The size label's frame in canvas points; its origin comes from CropGeometry::labelOrigin.
constexpr double SizeViewWidth = 90;
constexpr double SizeViewHeight = 18;
} // namespace

CropGeometry::Ratio CropTool::ratio() const
{
    // The stored "RatioValue" default and the canvas's width-to-height ratio together;
    // CropGeometry turns them into the ratio the drag and release keep.
    return CropGeometry::ratio(services_.defaults().integerForKey(cropdefaults::RatioValue), canvas_.dwh());
}

// The canvas routes the event with the flags it keeps for every mode.
canvasmouse::Decision CropTool::route(canvasmouse::Kind kind, const platform::Event& event)
{
    return canvas_.routeMouse(kind, event);
}

bool CropTool::mouseDown(const platform::Event& event)
{
    const canvasmouse::Decision d = route(canvasmouse::Kind::Press, event);
    // The router may name another action or none; then this tool does nothing and only reports
    // whether the event is consumed.
    if (d.action == canvasmouse::Action::CropPress)
        press(event.locationInWindow);
    // True marks the event as handled; false when the router asks for it to be passed on.
    return !d.passOn;
}

bool CropTool::mouseDragged(const platform::Event& event)
{
    const canvasmouse::Decision d = route(canvasmouse::Kind::Drag, event);
    if (d.action == canvasmouse::Action::CropDrag)
        drag(event);
    return !d.passOn;
}

bool CropTool::mouseUp(const platform::Event& event)
{
    const canvasmouse::Decision d = route(canvasmouse::Kind::Release, event);
    if (d.action == canvasmouse::Action::CropRelease)
        release();
    return !d.passOn;
}

bool CropTool::mouseMoved(const platform::Event& event)
{
    CropShapeView& shape = views_.cropshapeview;
    const Point inShape = shape.convertPoint(event.locationInWindow, nullptr);
    // A hidden shape view counts as outside even when the pointer is over its bounds.
    const bool inside = !shape.isHiddenOrHasHiddenAncestor() && platform::pointInRect(inShape, shape.bounds());
    canvas_.setIsmouseincropshapeview(inside);
    if (!inside)
        shape.setNMousePointInAreaType(CropGeometry::NoHandle);
    resetCursor();
    // Crop mode keeps the cursor it chose; the move goes no further.
    return true;
}

void CropTool::resetCursor()
{
    const CropShapeView& shape = views_.cropshapeview;
    // cursorTag gives nothing when no cursor applies, and the cursor already set stays.
    if (const std::optional<QString> tag = CropGeometry::cursorTag(
            shape.isHidden(), shape.nMousePointInAreaType(), canvas_.ismouseincropshapeview(), shape.isMouseDown()))
        cropCursor(*tag).set();
}

void CropTool::press(Point p)
{
    const Rect r = rect();
    const CropGeometry::Press pressed = geometry().press(p, r, views_.cropshapeview.nMousePointInAreaType(),
                                                         canvas_.ismouseincropshapeview(), pointMoudown_);
    // A press outside the rectangle clears only the in-image flag; the anchor and newrect_ keep
    // their old values.
    if (!pressed.inside) {
        canvas_.setIsmouseinimage(false);
        return;
    }
    // The effect controller may be absent; the flag then simply goes unset.
    if (canvas_.imec())
        canvas_.imec()->setAllItmeViewDrag(true);
    canvas_.setIsmouseinimage(true);
    pointMoudown_ = pressed.anchor;
    // The drag starts from the rectangle in force, so a drag that never moves leaves release
    // working on it.
    newrect_ = r;
    // The hand closes as soon as it holds the rectangle, not at the next move.
    resetCursor();
}

void CropTool::drag(const platform::Event& event)
{
    CropGeometry::Drag d;
    d.handle = views_.cropshapeview.nMousePointInAreaType();
    d.anchor = pointMoudown_;
    d.pointer = event.locationInWindow;
    d.deltaX = event.deltaX;
    d.deltaY = event.deltaY;
    d.inShapeView = canvas_.ismouseincropshapeview();
    // Each step is computed from rect(), the rectangle in force, and the anchor, not from the
    // previous newrect_; the result only goes to the overlay.
    newrect_ = geometry().drag(d, rect(), ratio());
    updateOverlay(newrect_);
}

void CropTool::release()
{
    // The ratio in force snaps the dragged rectangle once the button is let go.
    newrect_ = geometry().release(newrect_, ratio());
    updateOverlay(newrect_);
    resetCursor();
}

void CropTool::updateOverlay(const Rect& inCanvas)
{
    views_.shapebgview.setShaperect(inCanvas);
    // The negative inset grows the shape view by ViewMargin on every side, giving room for the
    // handles drawn on the rectangle's edge.
    views_.cropshapeview.setvRect(platform::insetRect(inCanvas, -CropGeometry::ViewMargin, -CropGeometry::ViewMargin));
    views_.cropshapeview.setNeedsDisplay();
    // Drawn at once rather than marked, so the dimmed surround keeps up with the drag.
    views_.shapebgview.display();
    showSizeView();
}

void CropTool::showSizeView()
{
    const EffectCarriedView* ecview = canvas_.ecview;
    // Without a carrier view there is no pixel scale, and the label stays as it was.
    if (!ecview)
        return;
    // Original pixel width over the carrier's on-screen width, so the label reads in file pixels
    // rather than canvas points.
    const double scale = CropGeometry::pixelScale(int(ecview->originimagesize().width), ecview->frame().width());
    const Rect inCanvas = rect();
    // The text comes from the shape background's rectangle, which updateOverlay sets just before;
    // the label's place comes from rect().
    views_.sizeview.showSizeText(CropGeometry::sizeLabel(views_.shapebgview.shaperect(), scale));
    const Point origin = CropGeometry::labelOrigin(inCanvas);
    views_.sizeview.setFrame(Rect(origin.x, origin.y, SizeViewWidth, SizeViewHeight));
    views_.sizeview.setHidden(false);
}

void CropTool::hideSizeView()
{
    views_.sizeview.setHidden(true);
}
