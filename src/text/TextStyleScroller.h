#pragma once

#include "platform/ui/View.h"

class TextStyleCollectionView;

// A gallery's scroll bar: a slot along the edge the icons scroll by, with a knob as long as the share
// of the list in view, so a gallery shows that it holds more than it shows. Dragging the knob moves
// the list; a press on the slot beside the knob moves it a page of whole icons that way. It draws
// nothing while every icon is in view.
class TextStyleScroller : public platform::View {
public:
    // The slot's thickness; the gallery leaves that strip free of icons.
    static constexpr double Thickness = 8;

    explicit TextStyleScroller(TextStyleCollectionView& owner);

    // The knob in the scroller's bounds; empty while nothing scrolls.
    platform::Rect knob() const;

    void draw(platform::Graphics& g, platform::Rect dirty) override;
    void mouseDown(const platform::Event& event) override;
    void mouseDragged(const platform::Event& event) override;
    void mouseUp(const platform::Event& event) override;

private:
    bool scrolls() const;
    // The pointer along the scrolling direction, growing toward the list's end.
    double along(const platform::Event& event) const;

    TextStyleCollectionView& owner_;
    double last_ = 0;
    bool dragging_ = false;
};
