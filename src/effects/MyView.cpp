/*
 * Runs the tilt-shift focus editor on top of a geometry model: pointer events go to the model in
 * the editor's own coordinates, and syncViews copies the model's inner and outer frames and turns
 * into the two child views, then asks for a redraw. Drawing builds the mask from the model,
 * passing the outer view's radial tile only in ellipse mode. It keeps that mask until the area
 * changes, then composes the sharp and blurred pictures through it, keeping that composition until
 * an input changes. The red outlines go on top. awakeFromNib must run first, since it sets band
 * mode, the model's size and the child views.
 */
#include "effects/MyView.h"

#include "platform/ui/Event.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/PictureCursor.h"
#include "platform/ui/Window.h"
#include "render/TiltShiftMask.h"

using platform::Event;
using platform::Point;
using platform::Rect;

namespace {

// Arrow and open hand map to the platform's own cursors; every other model cursor becomes a
// centred picture cursor made from that cursor's picture.
platform::Cursor cursorFor(TiltShiftCursor cursor)
{
    switch (cursor) {
    case TiltShiftCursor::arrow:
        return platform::Cursor::arrow();
    case TiltShiftCursor::openHand:
        return platform::Cursor::openHand();
    default:
        return platform::centredPictureCursor(tiltShiftCursorPicture(cursor));
    }
}

} // namespace

MyView::MyView(const Rect& frame) : View(frame) {}

void MyView::awakeFromNib()
{
    model_.setIsLiner(true);
    model_.setBounds(bounds().size);
    selectedIndex_ = -1;
    outerView_.setInnerView(&innerView_);
    addSubview(&outerView_);
    addSubview(&innerView_);
    tmpView_.setFrame(bounds());
    addSubview(&tmpView_);
}

void MyView::viewGeometryChanged()
{
    // Only a real size change resets the model's bounds and the decoration's frame; a move alone
    // keeps both.
    if (!(model_.bounds() == bounds().size)) {
        model_.setBounds(bounds().size);
        tmpView_.setFrame(bounds());
    }
}

void MyView::viewDidMoveToWindow()
{
    if (platform::Window* w = window())
        w->setAcceptsMouseMovedEvents(true);
}

void MyView::syncViews()
{
    // Each child view copies the turn and frame the model holds, so the canvas reading their
    // frames sees the model's current area.
    for (auto [view, frame] : {std::pair<platform::View*, const TiltShiftFrame*>{&innerView_, &model_.innerView()},
                               {&outerView_, &model_.outerView()}}) {
        view->setFrameRotation(frame->rotation);
        view->setFrame(frame->frame);
    }
    setNeedsDisplay();
}

void MyView::upSizeForFirst()
{
    model_.setBounds(bounds().size);
    model_.upSizeForFirst();
    syncViews();
}

void MyView::changeLinerState(bool liner)
{
    model_.changeLinerState(liner);
    syncViews();
}

void MyView::updateViews(const Rect& inner, const Rect& outer, bool liner, float angle)
{
    model_.setBounds(bounds().size);
    model_.updateViews(inner, outer, liner, angle);
    syncViews();
}

void MyView::setDueEffectimg(const QImage& blurred)
{
    dueeffectimg_ = blurred;
    setNeedsDisplay();
}

void MyView::setDueBlurimg(const QImage& sharp)
{
    dueblurimg_ = sharp;
    setNeedsDisplay();
}

MyView::Area MyView::area() const
{
    return {model_.innerView().frame,    model_.outerView().frame, model_.innerView().rotation,
            model_.outerView().rotation, model_.isLiner(),         model_.bounds()};
}

QImage MyView::createImage()
{
    const Area now = area();
    // The mask is rebuilt only when the area (frames, turns, mode or size) differs from the one it
    // was made from; band mode passes a null tile.
    if (cgImage_.isNull() || !(now == maskArea_)) {
        cgImage_ = tiltShiftMask(model_, model_.isLiner() ? QImage() : outerView_.getImage());
        maskArea_ = now;
    }
    return cgImage_;
}

QImage MyView::createOkImg()
{
    const QImage mask = createImage();
    // A new mask, or a new picture from either setter, carries a different cache key and so forces
    // a new composition; matching keys reuse the old one.
    if (composition_.isNull() || mask.cacheKey() != compositionMask_ || dueblurimg_.cacheKey() != compositionSharp_ ||
        dueeffectimg_.cacheKey() != compositionBlurred_) {
        composition_ = tiltShiftComposition(dueblurimg_, dueeffectimg_, mask);
        compositionMask_ = mask.cacheKey();
        compositionSharp_ = dueblurimg_.cacheKey();
        compositionBlurred_ = dueeffectimg_.cacheKey();
    }
    return composition_;
}

void MyView::draw(platform::Graphics& g, Rect)
{
    const QImage composed = createOkImg();
    if (!composed.isNull())
        g.drawImage(bounds(), composed);
    drawOutlines(g);
}

void MyView::mouseDown(const Event& event)
{
    // selectedIndex_ stays -1, so the first-look decoration is hidden at every press.
    if (selectedIndex_ == -1)
        tmpView_.setHidden(true);
    // The window location is converted to the editor's coordinates before the model sees it, and
    // the press is then passed on to the superview as well.
    model_.mouseDown(convertPoint(event.locationInWindow, nullptr));
    if (platform::View* parent = superview())
        parent->mouseDown(event);
}

void MyView::mouseDragged(const Event& event)
{
    model_.mouseDragged(convertPoint(event.locationInWindow, nullptr));
    syncViews();
    display();
    if (platform::View* parent = superview())
        parent->mouseDragged(event);
}

void MyView::mouseUp(const Event& event)
{
    // The model returns a cursor only when the release calls for one; otherwise the current cursor
    // stays.
    if (const std::optional<TiltShiftCursor> cursor = model_.mouseUp(convertPoint(event.locationInWindow, nullptr)))
        cursorFor(*cursor).set();
}

void MyView::mouseMoved(const Event& event)
{
    // Hidden (the check box off, or the panel closed), the editor has no handles to show.
    if (isHiddenOrHasHiddenAncestor())
        return;
    // Each move over a visible editor sets the cursor the model chooses for the point under the
    // pointer.
    cursorFor(model_.mouseMoved(convertPoint(event.locationInWindow, nullptr))).set();
}
