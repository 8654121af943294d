#include "effects/BrowserEffectsScrollView.h"

#include "effects/BrowserEffectItemView.h"
#include "platform/Event.h"
#include "platform/Graphics.h"

#include <QPainterPath>
#include <algorithm>

namespace {

// The strip that takes the pointer: wide enough to grab, lying partly over the right column.
constexpr double kScrollerWidth = 7;
// The knob is drawn thin in the strip the cells leave beside the right column, so it never covers a
// thumbnail; it sits a little in from the list's ends.
constexpr double kKnobWidth = 3;
constexpr double kKnobStrip = BrowserEffectItemView::kColumnGap;
constexpr double kKnobInset = 2;
const QColor kKnob = QColor::fromRgbF(1, 1, 1, 0.36);
const QColor kDraggedKnob = QColor::fromRgbF(1, 1, 1, 0.55);

} // namespace

// The knob slot and the knob; dragging anywhere in it moves the document.
class BrowserEffectsScrollView::Scroller : public platform::View {
public:
    explicit Scroller(BrowserEffectsScrollView& owner) : owner_(owner) {}

    void draw(platform::Graphics& g, platform::Rect) override
    {
        const double content = owner_.documentHeight();
        const double shown = owner_.bounds().height();
        if (content <= shown)
            return;
        const double track = bounds().height() - 2 * kKnobInset;
        const double h = std::max(20.0, track * shown / content);
        const double top = kKnobInset + (track - h) * owner_.documentVisibleRect().minY() / (content - shown);
        const double x = bounds().width() - kKnobStrip + (kKnobStrip - kKnobWidth) / 2;
        QPainterPath knob;
        knob.addRoundedRect(QRectF(x, bounds().height() - top - h, kKnobWidth, h), kKnobWidth / 2, kKnobWidth / 2);
        g.fillPath(knob, dragging_ ? kDraggedKnob : kKnob);
    }
    void mouseDown(const platform::Event& event) override
    {
        last_ = event.locationInWindow.y;
        dragging_ = true;
        setNeedsDisplay();
    }
    void mouseDragged(const platform::Event& event) override
    {
        const double content = owner_.documentHeight();
        const double shown = owner_.bounds().height();
        if (content <= shown)
            return;
        // The knob follows the pointer: a move of the whole slot is a move of the whole document.
        const double moved = last_ - event.locationInWindow.y;
        last_ = event.locationInWindow.y;
        owner_.scrollToPoint(owner_.documentVisibleRect().minY() + moved * content / bounds().height());
    }
    void mouseUp(const platform::Event& event) override
    {
        dragging_ = false;
        setNeedsDisplay();
        // The release goes on up the chain, like any view's.
        View::mouseUp(event);
    }

private:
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
