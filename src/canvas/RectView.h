#pragma once

#include "platform/ui/View.h"

// A blue 1-point frame around its bounds; the canvas keeps it hidden.
class RectView : public platform::View {
public:
    explicit RectView(const platform::Rect& frame = {}) : View(frame) {}
    void draw(platform::Graphics& g, platform::Rect dirty) override;
};
