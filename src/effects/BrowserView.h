#pragma once

#include "platform/ui/View.h"

#include <memory>

class EffectsViewController;

namespace platform {
class Button;
class Services;
} // namespace platform

// The browser's host: the three tab buttons along its top and the list of thumbnails below them.
// It draws nothing of its own; the tab buttons draw together as one segmented row over the
// thumbnail columns. The tab buttons' actions are the effect controller's.
class BrowserView : public platform::View {
public:
    static constexpr double kTabHeight = 26;

    BrowserView(const platform::Rect& frame, platform::Services& services);
    ~BrowserView() override;

    EffectsViewController* getEvc() const { return evc_.get(); }
    platform::Button* btneffects() const { return btneffects_.get(); }
    platform::Button* btnlights() const { return btnlights_.get(); }
    platform::Button* btnborders() const { return btnborders_.get(); }
    // Where a category button fits: the strip under the list.
    platform::Rect kindButtonFrame() const;

    void availableEffectBtn();
    void invalidationEffectBtn();

private:
    std::unique_ptr<EffectsViewController> evc_;
    std::unique_ptr<platform::Button> btneffects_;
    std::unique_ptr<platform::Button> btnlights_;
    std::unique_ptr<platform::Button> btnborders_;
};
