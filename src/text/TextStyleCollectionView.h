#pragma once

#include "platform/ui/View.h"

#include <memory>
#include <vector>

class TextStyleScroller;
class TextViewBox;

// The icons of one gallery, 72 x 72 each. A view too low for two rows shows them in one row that
// scrolls sideways; a higher one fills rows from the top and scrolls up and down. A scroll bar along
// the bottom (one row) or the right edge (rows) shows when there are more icons than fit, and the
// wheel scrolls too.
class TextStyleCollectionView : public platform::View {
public:
    static constexpr double IconSide = 72;
    static constexpr double Gap = 2;

    explicit TextStyleCollectionView(const platform::Rect& frame);
    ~TextStyleCollectionView() override;

    // Takes the boxes in display order, dropping the ones it had; shows the start of the list.
    void setItems(std::vector<std::unique_ptr<TextViewBox>> boxes);
    const std::vector<std::unique_ptr<TextViewBox>>& items() const { return boxes_; }

    bool scrollsSideways() const;
    // How far the icons are moved along the scrolling direction, from 0 to scrollRange().
    double scrollOffset() const { return offset_; }
    // The length of the list along the scrolling direction less what the view shows; 0 when all fit.
    double scrollRange() const;
    // What the view shows of the list along the scrolling direction.
    double shownLength() const;
    void scrollTo(double offset);
    // Scrolls as little as needed to show the icon at `index` whole.
    void scrollToItem(int index);
    void scrollWheel(const platform::Event& event) override;
    TextStyleScroller* scroller() const { return scroller_.get(); }

protected:
    void viewGeometryChanged() override;

private:
    int columns() const;
    void place();

    std::vector<std::unique_ptr<TextViewBox>> boxes_;
    std::unique_ptr<TextStyleScroller> scroller_;
    double offset_ = 0;
};
