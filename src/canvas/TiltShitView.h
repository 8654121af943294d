#pragma once

#include "canvas/PanelBackgroundView.h"

// The tilt-shift panel's background.
class TiltShitView : public PanelBackgroundView {
public:
    using PanelBackgroundView::PanelBackgroundView;
};
