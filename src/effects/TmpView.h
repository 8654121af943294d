#pragma once

#include "platform/ui/View.h"

// The focus editor's first-look decoration: a blue outline 10 points inside its bounds with the
// diagonal resize pictures on its corners, shown until the first press. It lets the pointer through.
class TmpView : public platform::View {
public:
    using View::View;

    void draw(platform::Graphics& g, platform::Rect dirty) override;
    platform::View* hitTest(platform::Point) override { return nullptr; }
};
