#pragma once

#include "platform/ui/View.h"

#include <memory>

// The browser's scrolling area: a document view of cells seen through the view's bounds, with a thin
// scroller at the right edge: a knob slot whose knob drags the document and whose track pages it. Positions are counted
// from the top of the document, as the browser lays its cells out row by row.
class BrowserEffectsScrollView : public platform::View {
public:
    explicit BrowserEffectsScrollView(const platform::Rect& frame);
    ~BrowserEffectsScrollView() override;

    // Where cells go; its height is the whole document's.
    platform::View* documentView() const { return document_.get(); }
    void setDocumentHeight(double height);
    double documentHeight() const;

    // The part of the document shown: x, the distance of its top from the document's top, width,
    // height.
    platform::Rect documentVisibleRect() const;
    // Shows the document from `y` down (clamped to the document).
    void scrollToPoint(double y);
    // Scrolls as little as needed to show the rectangle (top-based, as above); not at all when it is
    // already shown.
    void scrollRectToVisible(const platform::Rect& r);

    // Wheel lines and touchpad points move the document, stopping at both ends.
    void scrollWheel(const platform::Event& event) override;
    // The scroller, for the list's tests.
    platform::View* verticalScroller() const;

protected:
    void viewGeometryChanged() override;

private:
    class Scroller;
    void place();

    std::unique_ptr<platform::View> document_;
    std::unique_ptr<Scroller> scroller_;
    double offset_ = 0;
};
