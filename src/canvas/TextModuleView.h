#pragma once

#include "canvas/PanelBackgroundView.h"

class TextViewForFont;

// The text panel's background; the panel's text entry and its style gallery sit inside it.
class TextModuleView : public PanelBackgroundView {
public:
    using PanelBackgroundView::PanelBackgroundView;

    TextViewForFont* tvtext() const { return tvtext_; }
    void setTvtext(TextViewForFont* tvtext) { tvtext_ = tvtext; }

private:
    TextViewForFont* tvtext_ = nullptr;
};
