#pragma once

#include "platform/ui/View.h"

// The tool bar strip. It draws nothing; the canvas lays the picture out around its height.
class ToolView : public platform::View {
public:
    using View::View;
};
