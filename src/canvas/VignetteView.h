#pragma once

#include "canvas/PanelBackgroundView.h"

// The vignette panel's background.
class VignetteView : public PanelBackgroundView {
public:
    using PanelBackgroundView::PanelBackgroundView;
};
