#pragma once

#include "effects/EffectCarriedViewLinks.h"
#include "platform/ui/Event.h"

class IMEffectController;

// The canvas's option panel states (`nviewstate`).
namespace viewstate {
inline constexpr int none = 0;
inline constexpr int cropBar = 1;
inline constexpr int text = 2;
inline constexpr int tiltShift = 3;
inline constexpr int vignette = 4;
inline constexpr int adjustments = 5;
} // namespace viewstate

// The canvas as the effect controller uses it, on top of what the image carrier needs. The canvas
// implements it; tests use a recording fake. Main thread only.
class CanvasLink : public CarrierCanvasLink {
public:
    // One of the viewstate values.
    virtual int nviewstate() const = 0;
    // Sizes and places the carrier and its image view for a picture of that pixel size; the
    // carrier's frame has its new size when this returns.
    virtual void updateViewFromLoadImage(platform::Size pixelSize) = 0;
    virtual void upTiltShiftData() = 0;
    virtual void upVignetteData(double r, const platform::Rect& oldr, const platform::Rect& newr) = 0;
    // All tools off (held by a running job) or back on; export's save holds them while it writes.
    virtual void hideBtnAll() = 0;
    virtual void showBtnAll() = 0;
    // A release with Event::none() after a border changed the picture's size.
    virtual void mouseUp(const platform::Event& event) = 0;
    virtual void updateCompareImageState(bool isBtnRotation) = 0;
    virtual void setImec(IMEffectController* imec) = 0;
};
