#pragma once

#include "platform/ui/View.h"

#include <vector>

// A transparent sheet over the whole canvas that holds the keys: it draws nothing, lets every press
// through to the views beneath and hands keys on to the canvas.
class BigView : public platform::View {
public:
    explicit BigView(const platform::Rect& frame = {});

    platform::View* hitTest(platform::Point) override { return nullptr; }
    bool acceptsFirstResponder() const override { return true; }
    void keyDown(const platform::Event& event) override;
    void flagsChanged(const platform::Event& event) override;

    // Keeps guide lines and a rectangle to show, and asks for a redraw.
    void setLines(const std::vector<platform::Rect>& lines, const platform::Rect& rect);
    const std::vector<platform::Rect>& lines() const { return lines_; }
    const platform::Rect& rect() const { return rect_; }

private:
    std::vector<platform::Rect> lines_;
    platform::Rect rect_;
};
