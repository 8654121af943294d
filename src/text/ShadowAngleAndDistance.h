#pragma once

#include "platform/ui/View.h"

#include <functional>

namespace platform {
class NotificationCenter;
}

// The shadow pad of the text inspector: a circle on which the user sets the direction and distance of
// the text shadow. Every press and drag posts "DistanceAndAngleChange" with the pad as object and, in
// the user info, "distance" (pad units, at most half the pad's width less 4) and "angle" (degrees
// anticlockwise from the positive x axis, 0 up to 360).
class ShadowAngleAndDistance : public platform::View {
public:
    explicit ShadowAngleAndDistance(platform::NotificationCenter& notifications);

    float distance_s() const { return distance_; }
    float angle_s() const { return angle_; }
    // Store the value and place the knob again at once.
    void setDistance_s(float distance);
    void setAngle_s(float angle);
    platform::Point position_s() const { return position_; }

    // Angle in degrees of the offset (dx, dy) from the centre.
    static float angleOf(float dx, float dy);

    // Told when a press on the pad begins (true) and when it ends (false): one drag is one change.
    void setDragHook(std::function<void(bool pressed)> hook) { dragHook_ = std::move(hook); }

    void mouseDown(const platform::Event& event) override;
    void mouseDragged(const platform::Event& event) override;
    void mouseUp(const platform::Event& event) override;
    void draw(platform::Graphics& g, platform::Rect dirty) override;
    void viewGeometryChanged() override;

private:
    void recaluePositon();
    void follow(const platform::Event& event);

    platform::NotificationCenter& notifications_;
    std::function<void(bool)> dragHook_;
    float distance_ = 0;
    float angle_ = 0;
    platform::Point position_;
};
