#pragma once

#include "platform/ui/View.h"

#include <functional>

namespace platform {
class NotificationCenter;
}

// The radial-centre pad of the text inspector: a 50 x 50 square on which the user places the centre
// of a radial gradient fill. Every press and drag posts "XYRepChange" with the pad as object and the
// centre, as fractions of the pad (0.08 to 0.92), in the user info under "x" and "y".
class RoundRect : public platform::View {
public:
    static constexpr double kSide = 50;

    explicit RoundRect(platform::NotificationCenter& notifications);

    float xRep() const { return xRep_; }
    float yRep() const { return yRep_; }
    // Store the fraction and move the knob there at once.
    void setXRep(float x);
    void setYRep(float y);
    platform::Point position() const { return position_; }

    // Told when a press on the pad begins (true) and when it ends (false): one drag is one change.
    void setDragHook(std::function<void(bool pressed)> hook) { dragHook_ = std::move(hook); }

    void mouseDown(const platform::Event& event) override;
    void mouseDragged(const platform::Event& event) override;
    void mouseUp(const platform::Event& event) override;
    void draw(platform::Graphics& g, platform::Rect dirty) override;

private:
    void moveKnob(const platform::Event& event);
    void post();

    platform::NotificationCenter& notifications_;
    std::function<void(bool)> dragHook_;
    platform::Point position_{25, 25};
    float xRep_ = 0.5f;
    float yRep_ = 0.5f;
};
