#pragma once

#include "effects/EffectCarriedViewLinks.h"
#include "platform/Event.h"

class IMEffectController;

// The canvas as the effect controller uses it, on top of what the image carrier needs. The canvas
// implements it; tests use a recording fake. Main thread only.
class CanvasLink : public CarrierCanvasLink {
public:
    // 0 none, 1 crop bar, 2 text, 3 tilt-shift, 4 vignette, 5 adjustments.
    virtual int nviewstate() const = 0;
    // A release with Event::none() after a border changed the picture's size.
    virtual void mouseUp(const platform::Event& event) = 0;
    virtual void updateCompareImageState(bool isBtnRotation) = 0;
    virtual void setImec(IMEffectController* imec) = 0;
};
