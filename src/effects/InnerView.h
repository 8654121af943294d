#pragma once

#include "platform/ui/View.h"

// The inner (sharp) area of the focus editor: a plain view whose turned frame carries the area. It
// draws nothing and lets the pointer through to the editor.
class InnerView : public platform::View {
public:
    using View::View;

    platform::View* hitTest(platform::Point) override { return nullptr; }
};
