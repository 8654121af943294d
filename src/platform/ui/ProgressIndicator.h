#pragma once

#include "platform/ui/View.h"

#include <memory>

// The busy indicator: a ring of spokes whose bright spoke turns while it animates and stands still
// while it is stopped. Its owner hides it when it is not wanted.
namespace platform {

class Timer;

class ProgressIndicator : public View {
public:
    explicit ProgressIndicator(const Rect& frame = {});
    ~ProgressIndicator() override;

    void startAnimation();
    void stopAnimation();
    bool isAnimating() const { return bool(timer_); }
    int phase() const { return phase_; }

    void draw(Graphics& g, Rect dirty) override;

    static constexpr int Spokes = 12;
    static constexpr double StepSeconds = 1.0 / Spokes;

private:
    std::shared_ptr<Timer> timer_;
    int phase_ = 0;
};

} // namespace platform
