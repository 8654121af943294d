#pragma once

#include "platform/ui/View.h"

// The header strip along the top. It draws nothing; the canvas lays the picture out around its height.
class HeadView : public platform::View {
public:
    using View::View;
};
