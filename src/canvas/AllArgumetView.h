#pragma once

#include "canvas/PanelBackgroundView.h"

// The adjustment panel's background.
class AllArgumetView : public PanelBackgroundView {
public:
    using PanelBackgroundView::PanelBackgroundView;
};
