/*
 * Lays out a gallery's icon boxes and keeps them scrolled: boxes are placed either in one sideways
 * row or in a grid of rows filled from the top. One scroll offset, clamped to scrollRange(), is
 * shared by the wheel, scrollTo, scrollToItem and resizing. Each of these ends in place(), which
 * moves every box, fits the scroll bar to the edge in use and hides it when all icons fit.
 */
#include "text/TextStyleCollectionView.h"

#include "platform/ui/Event.h"
#include "text/TextStyleScroller.h"
#include "text/TextViewBox.h"

#include <algorithm>
#include <cmath>

namespace {
// The pitch from one icon to the next: a 72-point side plus the 2-point gap, 74 in all.
constexpr double kCell = TextStyleCollectionView::IconSide + TextStyleCollectionView::Gap;
// Points one wheel line moves the icons.
constexpr double kLineScroll = 24;
} // namespace

TextStyleCollectionView::TextStyleCollectionView(const platform::Rect& frame)
    : platform::View(frame), scroller_(std::make_unique<TextStyleScroller>(*this))
{
    addSubview(scroller_.get());
    // Placing at once fits the scroll bar to the frame and hides it, since with no icons the range
    // is 0.
    place();
}

TextStyleCollectionView::~TextStyleCollectionView() = default;

void TextStyleCollectionView::setItems(std::vector<std::unique_ptr<TextViewBox>> boxes)
{
    // The old boxes leave the view before the move below destroys them, so none stays a subview
    // once freed.
    for (const auto& box : boxes_)
        box->removeFromSuperview();
    boxes_ = std::move(boxes);
    for (const auto& box : boxes_)
        addSubview(box.get());
    // Over the icons, where it takes the presses.
    scroller_->removeFromSuperview();
    addSubview(scroller_.get());
    // A new list starts at its beginning, whatever offset the old one had.
    offset_ = 0;
    place();
}

bool TextStyleCollectionView::scrollsSideways() const
{
    // Below 148 points two rows of 74 cannot both fit, so the icons go in a single sideways row.
    return bounds().height() < 2 * kCell;
}

// Rows leave the scroll bar's strip at the right edge free.
int TextStyleCollectionView::columns() const
{
    // The last icon of a row needs no gap after it, hence the added Gap: with 220 points left
    // beside the bar, (220 + 2) / 74 floors to 3 columns; a narrower view still gets 1.
    return std::max(1, int(std::floor((bounds().width() - TextStyleScroller::Thickness + Gap) / kCell)));
}

double TextStyleCollectionView::shownLength() const
{
    return scrollsSideways() ? bounds().width() : bounds().height();
}

double TextStyleCollectionView::scrollRange() const
{
    const int count = int(boxes_.size());
    if (scrollsSideways())
        return std::max(0.0, count * kCell - Gap - shownLength());
    // Rows round up: 10 icons in 3 columns make (10 + 2) / 3 = 4 rows.
    const int rows = (count + columns() - 1) / columns();
    // The last row has no gap below it: 4 rows span 4 × 74 − 2 = 294, so a view 240 high can
    // scroll 54.
    return std::max(0.0, rows * kCell - Gap - shownLength());
}

void TextStyleCollectionView::scrollTo(double offset)
{
    offset_ = std::clamp(offset, 0.0, scrollRange());
    place();
}

void TextStyleCollectionView::scrollToItem(int index)
{
    if (index < 0 || index >= int(boxes_.size()))
        return;
    // Only the row counts when scrolling up and down; in a sideways row each icon is its own slot.
    const int slot = scrollsSideways() ? index : index / columns();
    const double start = slot * kCell;
    const double end = start + IconSide;
    // An icon before the shown part is brought to the near edge, one past it to the far edge; one
    // already whole in view leaves the offset alone.
    if (start < offset_)
        scrollTo(start);
    else if (end > offset_ + shownLength())
        scrollTo(end - shownLength());
}

void TextStyleCollectionView::scrollWheel(const platform::Event& event)
{
    // With nothing to scroll the wheel goes on to the base view's handling.
    if (scrollRange() <= 0) {
        View::scrollWheel(event);
        return;
    }
    // Precise deltas are already in points; line deltas are scaled by 24 each.
    const double step = event.hasPreciseScrollingDeltas ? 1 : kLineScroll;
    // A sideways row also follows the ordinary wheel, which most mice only have.
    const double delta =
        scrollsSideways() && event.scrollingDeltaX != 0 ? event.scrollingDeltaX : event.scrollingDeltaY;
    // A positive delta lowers the offset; scrollTo clamps the result to 0 … scrollRange().
    scrollTo(offset_ - delta * step);
}

void TextStyleCollectionView::viewGeometryChanged()
{
    // A resize can shrink the range below the current offset, so it is clamped again before
    // placing.
    offset_ = std::clamp(offset_, 0.0, scrollRange());
    place();
}

void TextStyleCollectionView::place()
{
    // Origins are measured up from the bottom, so the first row sits IconSide below the top edge.
    const double top = bounds().height();
    const bool row = scrollsSideways();
    const int perRow = columns();
    for (size_t i = 0; i < boxes_.size(); ++i) {
        platform::Point origin;
        if (row) {
            // The row is centred in the view's height and moves left as the offset grows.
            origin = {double(i) * kCell - offset_, (top - IconSide) / 2};
        } else {
            const int r = int(i) / perRow;
            const int c = int(i) % perRow;
            // The offset is added to y, so a larger offset lifts the grid and brings lower rows
            // into view.
            origin = {c * kCell, top - IconSide - r * kCell + offset_};
        }
        boxes_[i]->setFrameOrigin(origin);
    }
    const platform::Rect b = bounds();
    constexpr double t = TextStyleScroller::Thickness;
    // A strip one point up from the bottom in row mode, otherwise the right-edge strip that
    // columns() leaves free.
    scroller_->setFrame(row ? platform::Rect(0, 1, b.width(), t) : platform::Rect(b.width() - t, 0, t, b.height()));
    scroller_->setHidden(scrollRange() <= 0);
    scroller_->setNeedsDisplay();
    setNeedsDisplay();
}
