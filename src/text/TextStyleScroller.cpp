/*
 * Draws a gallery's scroll bar and turns presses and drags on it into new scroll offsets for the
 * owning collection view. Every length comes fresh from the owner's scrollRange, shownLength,
 * scrollOffset and scrollsSideways, so the scroller keeps no copy of the list's position. It
 * remembers only the last pointer position and whether a drag is on. A press on the knob starts a
 * drag that mouseDragged follows until mouseUp, and a press beside the knob pages at once.
 */
#include "text/TextStyleScroller.h"

#include "platform/ui/Event.h"
#include "platform/ui/Graphics.h"
#include "text/TextStyleCollectionView.h"

#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {

// The gap between each end of the slot and the knob's furthest position; it is taken off both ends
// of the track.
constexpr double kKnobInset = 2;
// Keeps the knob big enough to grab when the list is long and the share in view is tiny.
constexpr double kMinKnobLength = 18;
const QColor kSlot = QColor::fromRgbF(0.35, 0.35, 0.35, 0.6);
const QColor kKnob = QColor::fromRgbF(1, 1, 1, 0.4);
const QColor kDraggedKnob = QColor::fromRgbF(1, 1, 1, 0.6);
// One icon plus the gap after it: the step that a page is made of.
constexpr double kCell = TextStyleCollectionView::IconSide + TextStyleCollectionView::Gap;

QPainterPath rounded(const platform::Rect& r)
{
    // Half the shorter side as radius makes both ends fully round.
    const double radius = std::min(r.width(), r.height()) / 2;
    QPainterPath path;
    path.addRoundedRect(platform::toQt(r), radius, radius);
    return path;
}

} // namespace

TextStyleScroller::TextStyleScroller(TextStyleCollectionView& owner) : owner_(owner) {}

bool TextStyleScroller::scrolls() const
{
    return owner_.scrollRange() > 0;
}

platform::Rect TextStyleScroller::knob() const
{
    if (!scrolls())
        return {};
    const bool sideways = owner_.scrollsSideways();
    const double track = (sideways ? bounds().width() : bounds().height()) - 2 * kKnobInset;
    const double shown = owner_.shownLength();
    const double range = owner_.scrollRange();
    // The knob's share of the track is the shown part over the whole list. For example, a track of
    // 100, shown 200 and range 300 gives 100 * 200 / 500 = 40.
    const double length = std::clamp(track * shown / (shown + range), kMinKnobLength, track);
    // From the slot's start at the list's start: the left end, or the top.
    const double start = kKnobInset + (track - length) * owner_.scrollOffset() / range;
    // An offset of 0 puts the knob at the inset, and an offset equal to range puts it at track -
    // length + inset, the far end.
    if (sideways)
        return platform::Rect(start, 0, length, bounds().height());
    // Bounds are y-up, so a vertical knob is measured down from the top. For example, a height of
    // 100, start 2 and length 40 give y 58, reaching to 98.
    return platform::Rect(0, bounds().height() - start - length, bounds().width(), length);
}

void TextStyleScroller::draw(platform::Graphics& g, platform::Rect)
{
    if (!scrolls())
        return;
    g.fillPath(rounded(bounds()), kSlot);
    g.fillPath(rounded(knob()), dragging_ ? kDraggedKnob : kKnob);
}

double TextStyleScroller::along(const platform::Event& event) const
{
    // Passing nullptr converts from window coordinates into the scroller's own.
    const platform::Point p = convertPoint(event.locationInWindow, nullptr);
    // y up: the list runs down from the top.
    return owner_.scrollsSideways() ? p.x : bounds().height() - p.y;
}

void TextStyleScroller::mouseDown(const platform::Event& event)
{
    if (!scrolls())
        return;
    const platform::Rect k = knob();
    const bool sideways = owner_.scrollsSideways();
    const double at = along(event);
    // The knob's start in the same downward-growing measure as along(): for a vertical bar, its
    // distance from the top.
    const double knobStart = sideways ? k.minX() : bounds().height() - k.maxY();
    const double knobEnd = knobStart + (sideways ? k.width() : k.height());
    // A press at exactly knobEnd counts as beside the knob.
    if (at < knobStart || at >= knobEnd) {
        // A page is every whole icon in view, at least one.
        const double page =
            std::max(1.0, std::floor((owner_.shownLength() + TextStyleCollectionView::Gap) / kCell)) * kCell;
        // The page size is worked out in the lines above. n icons with gaps fill n * cell - gap,
        // so adding one gap before dividing counts the icons that fit whole.
        owner_.scrollTo(owner_.scrollOffset() + (at < knobStart ? -page : page));
        return;
    }
    // Each drag event adds only the movement since the previous event.
    last_ = at;
    dragging_ = true;
    // Redraws so the knob shows its brighter dragged colour.
    setNeedsDisplay();
}

void TextStyleScroller::mouseDragged(const platform::Event& event)
{
    if (!dragging_ || !scrolls())
        return;
    // The knob follows the pointer: a move across the whole slot is a move across the whole list.
    const double at = along(event);
    const double track = owner_.scrollsSideways() ? bounds().width() : bounds().height();
    // The movement is scaled from the slot to the list. For example, 10 points on a 100-point slot
    // with shown + range = 500 moves the offset by 50.
    owner_.scrollTo(owner_.scrollOffset() + (at - last_) * (owner_.shownLength() + owner_.scrollRange()) / track);
    last_ = at;
}

void TextStyleScroller::mouseUp(const platform::Event& event)
{
    // The drag ends wherever the button is released, even outside the knob.
    dragging_ = false;
    setNeedsDisplay();
    View::mouseUp(event);
}
