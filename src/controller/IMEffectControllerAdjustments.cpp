#include "controller/IMEffectController.h"

#include "effects/EffectCarriedView.h"

// The adjustment half: what the tilt-shift panel needs of it.

QImage IMEffectController::doEffectArgNoTiltShift()
{
    if (!ecview_)
        return {};
    if (nlightselectedindex_ >= 0)
        return ecview_->lightimage();
    if (neffectselectedindex_ >= 0)
        return ecview_->effectimage();
    return ecview_->currentimage();
}
