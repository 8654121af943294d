#pragma once

#include "canvas/CanvasBrowserLink.h"

class IMEffectController;

// The browser as the effect controller's selection half runs it: the canvas's browser link in the
// program, so that the canvas's tests can put a fake with a controllable thread in its place.
class ImecBrowserLink : public CanvasBrowserLink {
public:
    explicit ImecBrowserLink(IMEffectController& imec) : imec_(imec) {}

    void startReloadImageDate(const QImage& currentimage, std::function<void()> ended) override;
    void reloadImageFinish() override;
    void availableEffectBtn() override;
    void invalidationEffectBtn() override;
    void selectFrontItemView() override;
    void selectNextItemView() override;
    void btnRandom() override;

private:
    IMEffectController& imec_;
};
