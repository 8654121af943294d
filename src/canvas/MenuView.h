#pragma once

#include "platform/ui/View.h"

// A translucent grey menu panel.
class MenuView : public platform::View {
public:
    using View::View;

    void draw(platform::Graphics& g, platform::Rect dirty) override;
};
