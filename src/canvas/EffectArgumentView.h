#pragma once

#include "canvas/PanelBackgroundView.h"

#include <memory>

class CropTool;
class DropDownButton;

namespace platform {
class Button;
}

// The crop bar: OK, Cancel, the ratio button and the orientation button, in the canvas's panel slot
// while crop mode is on. Its buttons are enabled exactly while it is shown.
class EffectArgumentView : public PanelBackgroundView {
public:
    explicit EffectArgumentView(const platform::Rect& frame);
    ~EffectArgumentView() override;

    platform::Button* ibok() const { return ibok_.get(); }
    platform::Button* ibcancel() const { return ibcancel_.get(); }
    DropDownButton* ibratio() const { return ibratio_.get(); }
    platform::Button* ibratiodirection() const { return ibratiodirection_.get(); }

    // The crop mode the buttons act on.
    void setSuperView(CropTool* tool) { superview_ = tool; }
    void awakeFromNib() override;
    void upDateFrame();

    // The buttons' actions.
    void cropOk(QObject* sender = nullptr);
    void cropCancel(QObject* sender = nullptr);
    void chooseRatioDirection(QObject* sender = nullptr);

private:
    std::unique_ptr<platform::Button> ibok_;
    std::unique_ptr<platform::Button> ibcancel_;
    std::unique_ptr<DropDownButton> ibratio_;
    std::unique_ptr<platform::Button> ibratiodirection_;
    CropTool* superview_ = nullptr;
};
