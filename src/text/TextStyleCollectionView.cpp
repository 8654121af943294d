#include "text/TextStyleCollectionView.h"

#include "platform/Event.h"
#include "text/TextViewBox.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kCell = TextStyleCollectionView::IconSide + TextStyleCollectionView::Gap;
// Points one wheel line moves the icons.
constexpr double kLineScroll = 24;
} // namespace

TextStyleCollectionView::TextStyleCollectionView(const platform::Rect& frame) : platform::View(frame) {}

TextStyleCollectionView::~TextStyleCollectionView() = default;

void TextStyleCollectionView::setItems(std::vector<std::unique_ptr<TextViewBox>> boxes)
{
    for (const auto& box : boxes_)
        box->removeFromSuperview();
    boxes_ = std::move(boxes);
    for (const auto& box : boxes_)
        addSubview(box.get());
    offset_ = 0;
    place();
}

bool TextStyleCollectionView::scrollsSideways() const
{
    return bounds().height() < 2 * kCell;
}

int TextStyleCollectionView::columns() const
{
    return std::max(1, int(std::floor((bounds().width() + Gap) / kCell)));
}

double TextStyleCollectionView::scrollRange() const
{
    const int count = int(boxes_.size());
    if (scrollsSideways())
        return std::max(0.0, count * kCell - Gap - bounds().width());
    const int rows = (count + columns() - 1) / columns();
    return std::max(0.0, rows * kCell - Gap - bounds().height());
}

void TextStyleCollectionView::scrollTo(double offset)
{
    offset_ = std::clamp(offset, 0.0, scrollRange());
    place();
}

void TextStyleCollectionView::scrollWheel(const platform::Event& event)
{
    if (scrollRange() <= 0) {
        View::scrollWheel(event);
        return;
    }
    const double step = event.hasPreciseScrollingDeltas ? 1 : kLineScroll;
    // A sideways row also follows the ordinary wheel, which most mice only have.
    const double delta =
        scrollsSideways() && event.scrollingDeltaX != 0 ? event.scrollingDeltaX : event.scrollingDeltaY;
    scrollTo(offset_ - delta * step);
}

void TextStyleCollectionView::viewGeometryChanged()
{
    offset_ = std::clamp(offset_, 0.0, scrollRange());
    place();
}

void TextStyleCollectionView::place()
{
    const double top = bounds().height();
    const bool row = scrollsSideways();
    const int perRow = columns();
    for (size_t i = 0; i < boxes_.size(); ++i) {
        platform::Point origin;
        if (row) {
            origin = {double(i) * kCell - offset_, (top - IconSide) / 2};
        } else {
            const int r = int(i) / perRow;
            const int c = int(i) % perRow;
            origin = {c * kCell, top - IconSide - r * kCell + offset_};
        }
        boxes_[i]->setFrameOrigin(origin);
    }
    setNeedsDisplay();
}
