#pragma once

#include "platform/View.h"

#include <memory>
#include <vector>

class TextViewBox;

// The icons of one gallery, 72 x 72 each. A view too low for two rows shows them in one row that the
// wheel scrolls sideways; a higher one fills rows from the top and scrolls up and down.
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
    // How far the icons are moved along the scrolling direction, from 0 to the end of the list.
    double scrollOffset() const { return offset_; }
    void scrollTo(double offset);
    void scrollWheel(const platform::Event& event) override;

protected:
    void viewGeometryChanged() override;

private:
    int columns() const;
    // The length of the list along the scrolling direction less what the view shows.
    double scrollRange() const;
    void place();

    std::vector<std::unique_ptr<TextViewBox>> boxes_;
    double offset_ = 0;
};
