#pragma once

#include "platform/ui/Button.h"

// A hover button: it shows its image while the pointer is over it and its alternate image otherwise,
// and clicks like any button. It has no disabled look, so it suits buttons that are never disabled.
// ("Botton", sic.) The main window's close and minimise buttons (`btnClose`, `btnMin`) are these.
class TestBotton : public platform::Button {
    Q_OBJECT
public:
    using Button::Button;

    void awakeFromNib() override;
    // Renews the tracking area after the frame changed.
    void resetViewSize();
    void draw(platform::Graphics& g, platform::Rect dirty) override;

    void mouseEntered(const platform::Event& event) override;
    void mouseExited(const platform::Event& event) override;
    void mouseMoved(const platform::Event& event) override;
    void mouseDown(const platform::Event& event) override;

    bool isMouseIn() const { return isMouseIn_; }

    // Where a picture of `picture` pixels goes in `area`: centred when the area is wider and taller
    // than it, else at the lower-left corner.
    static platform::Point pictureOrigin(platform::Size area, platform::Size picture);

private:
    void track();

    bool isMouseIn_ = false;
};
