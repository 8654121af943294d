#pragma once

#include "platform/ui/View.h"

// The blue background of a chosen menu entry.
class FullMenuItemView : public platform::View {
public:
    using View::View;

    void draw(platform::Graphics& g, platform::Rect dirty) override;
};
