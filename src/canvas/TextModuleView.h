#pragma once

#include "canvas/PanelBackgroundView.h"

#include <memory>

class TextViewForFont;

namespace platform {
class Button;
class PopUpButton;
} // namespace platform

// The text panel (`textargmentview`): the text entry, the font button showing the font's PostScript
// name, the alignment pop-up, Add Text, Inspector, then OK and Cancel. The panel owns its controls;
// the effect controller gives the entry, font, alignment, Add Text and Inspector controls their
// actions, the canvas's text panel OK and Cancel.
class TextModuleView : public PanelBackgroundView {
public:
    explicit TextModuleView(const platform::Rect& frame = {});
    ~TextModuleView() override;

    TextViewForFont* tvtext() const { return tvtext_.get(); }
    platform::Button* btntextfont() const { return font_.get(); }
    platform::PopUpButton* fontaligntbtn() const { return align_.get(); }
    platform::Button* btnaddtext() const { return add_.get(); }
    platform::Button* btninspector() const { return inspector_.get(); }
    platform::Button* btnok() const { return ok_.get(); }
    platform::Button* btncancel() const { return cancel_.get(); }

private:
    std::unique_ptr<TextViewForFont> tvtext_;
    std::unique_ptr<platform::Button> font_;
    std::unique_ptr<platform::PopUpButton> align_;
    std::unique_ptr<platform::Button> add_;
    std::unique_ptr<platform::Button> inspector_;
    std::unique_ptr<platform::Button> ok_;
    std::unique_ptr<platform::Button> cancel_;
};
