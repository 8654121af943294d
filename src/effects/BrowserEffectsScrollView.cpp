#include "effects/BrowserEffectsScrollView.h"

#include "effects/BrowserEffectItemView.h"
#include "platform/ui/Event.h"
#include "platform/ui/Graphics.h"

#include <QPainterPath>
#include <algorithm>

namespace {

// The scroller runs in the strip the cells leave beside the right column, so it never covers a
// thumbnail; the knob sits a little in from the list's ends.
constexpr double kScrollerWidth = BrowserEffectItemView::kColumnGap;
constexpr double kKnobInset = 2;
constexpr double kMinKnobHeight = 20;
constexpr double kSlotRadius = 5;
const QColor kSlot = QColor::fromRgbF(0.35, 0.35, 0.35, 0.6);
const QColor kKnob = QColor::fromRgbF(1, 1, 1, 0.36);
const QColor kDraggedKnob = QColor::fromRgbF(1, 1, 1, 0.55);
// A wheel notch moves a third of a row; a page keeps one line of the last one in sight.
constexpr double kLineScroll = BrowserEffectItemView::kHeight / 3;
constexpr double kPageOverlap = 10;

} // namespace

// The knob slot and the knob: dragging the knob moves the document, a press on the slot beside the
// knob moves it a page toward the press.
class BrowserEffectsScrollView::Scroller : public platform::View {
public:
    explicit Scroller(BrowserEffectsScrollView& owner) : owner_(owner) {}

    void draw(platform::Graphics& g, platform::Rect) override
    {
        if (!scrolls())
            return;
        const double r = std::min(kSlotRadius, bounds().width() / 2);
        QPainterPath slot;
        slot.addRoundedRect(platform::toQt(bounds()), r, r);
        g.fillPath(slot, kSlot);
        const platform::Rect k = knob();
        QPainterPath knobPath;
        knobPath.addRoundedRect(platform::toQt(k), k.width() / 2, k.width() / 2);
        g.fillPath(knobPath, dragging_ ? kDraggedKnob : kKnob);
    }
    void mouseDown(const platform::Event& event) override
    {
        if (!scrolls())
            return;
        const double y = convertPoint(event.locationInWindow, nullptr).y;
        const platform::Rect k = knob();
        if (y > k.maxY() || y < k.minY()) {
            // y up: above the knob is toward the document's top.
            const double page = std::max(kLineScroll, owner_.bounds().height() - kPageOverlap);
            const double top = owner_.documentVisibleRect().minY();
            owner_.scrollToPoint(y > k.maxY() ? top - page : top + page);
            return;
        }
        last_ = event.locationInWindow.y;
        dragging_ = true;
        setNeedsDisplay();
    }
    void mouseDragged(const platform::Event& event) override
    {
        if (!dragging_ || !scrolls())
            return;
        // The knob follows the pointer: a move of the whole slot is a move of the whole document.
        const double moved = last_ - event.locationInWindow.y;
        last_ = event.locationInWindow.y;
        owner_.scrollToPoint(owner_.documentVisibleRect().minY() + moved * owner_.documentHeight() / bounds().height());
    }
    void mouseUp(const platform::Event& event) override
    {
        dragging_ = false;
        setNeedsDisplay();
        // The release goes on up the chain, like any view's.
        View::mouseUp(event);
    }

private:
    bool scrolls() const { return owner_.documentHeight() > owner_.bounds().height(); }
    // y up, in the scroller's bounds.
    platform::Rect knob() const
    {
        const double content = owner_.documentHeight();
        const double shown = owner_.bounds().height();
        const double track = bounds().height() - 2 * kKnobInset;
        const double h = std::max(kMinKnobHeight, track * shown / content);
        const double top = kKnobInset + (track - h) * owner_.documentVisibleRect().minY() / (content - shown);
        return platform::Rect(0, bounds().height() - top - h, bounds().width(), h);
    }

    BrowserEffectsScrollView& owner_;
    double last_ = 0;
    bool dragging_ = false;
};

BrowserEffectsScrollView::BrowserEffectsScrollView(const platform::Rect& frame)
    : View(frame), document_(std::make_unique<platform::View>()), scroller_(std::make_unique<Scroller>(*this))
{
    addSubview(document_.get());
    addSubview(scroller_.get());
    place();
}

BrowserEffectsScrollView::~BrowserEffectsScrollView() = default;

platform::View* BrowserEffectsScrollView::verticalScroller() const
{
    return scroller_.get();
}

double BrowserEffectsScrollView::documentHeight() const
{
    return document_->frame().height();
}

void BrowserEffectsScrollView::setDocumentHeight(double height)
{
    document_->setFrameSize({bounds().width(), std::max(0.0, height)});
    scrollToPoint(offset_);
}

platform::Rect BrowserEffectsScrollView::documentVisibleRect() const
{
    return platform::Rect(0, offset_, bounds().width(), bounds().height());
}

void BrowserEffectsScrollView::scrollToPoint(double y)
{
    offset_ = std::clamp(y, 0.0, std::max(0.0, documentHeight() - bounds().height()));
    place();
}

void BrowserEffectsScrollView::scrollRectToVisible(const platform::Rect& r)
{
    const platform::Rect shown = documentVisibleRect();
    if (r.minY() < shown.minY())
        scrollToPoint(r.minY());
    else if (r.maxY() > shown.maxY())
        scrollToPoint(r.maxY() - shown.height());
}

void BrowserEffectsScrollView::scrollWheel(const platform::Event& event)
{
    if (documentHeight() <= bounds().height()) {
        View::scrollWheel(event);
        return;
    }
    // A positive delta shows the earlier part, nearer the document's top.
    const double step = event.hasPreciseScrollingDeltas ? 1 : kLineScroll;
    scrollToPoint(offset_ - event.scrollingDeltaY * step);
}

void BrowserEffectsScrollView::viewGeometryChanged()
{
    place();
}

void BrowserEffectsScrollView::place()
{
    // y up: the document's top sits `offset_` above the view's top.
    document_->setFrameOrigin({0, bounds().height() - documentHeight() + offset_});
    scroller_->setFrame(platform::Rect(bounds().width() - kScrollerWidth, 0, kScrollerWidth, bounds().height()));
    setNeedsDisplay();
    scroller_->setNeedsDisplay();
}
