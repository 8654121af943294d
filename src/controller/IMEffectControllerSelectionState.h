#pragma once

#include "controller/AttachedWindow.h"
#include "modal/TextureCache.h"
#include "platform/services/NotificationCenter.h"
#include "platform/services/PolledJob.h"
#include "platform/ui/Menu.h"
#include "render/BrowserLists.h"

#include <cstdlib>
#include <functional>
#include <memory>

class BrowserView;
class DropDownButton;
class EffectsViewController;

namespace platform {
class TextField;
class View;
} // namespace platform

// What the effect controller's selection half keeps besides the selection itself: its outlets, the
// category menus it builds from the catalogue, the random generator, and the browser rebuild's job,
// result and thumbnail cache.
struct IMEffectControllerSelectionState {
    // Removes the controller's observer when the controller goes.
    class ObserverGuard {
    public:
        ObserverGuard() = default;
        ObserverGuard(const ObserverGuard&) = delete;
        ObserverGuard& operator=(const ObserverGuard&) = delete;
        ~ObserverGuard() { reset(); }
        void reset(platform::NotificationCenter* center = nullptr, platform::NotificationCenter::Token token = 0)
        {
            if (token_)
                center_->removeObserver(token_);
            center_ = center;
            token_ = token;
        }

    private:
        platform::NotificationCenter* center_ = nullptr;
        platform::NotificationCenter::Token token_ = 0;
    };

    BrowserView* browserview = nullptr;
    EffectsViewController* evc = nullptr;
    DropDownButton* ibkindmenueffect = nullptr;
    DropDownButton* ibkindmenulight = nullptr;
    DropDownButton* ibkindmenuborder = nullptr;
    std::unique_ptr<platform::Menu> kindmenueffect;
    std::unique_ptr<platform::Menu> kindmenulight;
    std::unique_ptr<platform::Menu> kindmenuborder;
    // The callout: its content, the text field inside it, and the open callout window.
    platform::View* view = nullptr;
    platform::TextField* textField = nullptr;
    std::unique_ptr<AttachedWindow> attachedWindow;
    // The process's generator unless a test scripts it.
    std::function<int()> rand = [] { return std::rand(); };

    // The rebuild: the job is taken on the main thread just before the preview thread starts, the
    // lists are built on that thread and installed on the main thread once it has ended. The
    // preview thread comes after what it reads, so that it is joined before they go.
    // Thumbnail files and frames scaled to the cell: small pictures, so a small budget keeps them all
    // and no frame's full-size picture stays behind.
    TextureCache thumbnails{qint64(16) << 20};
    BrowserRebuildJob job;
    std::unique_ptr<platform::PolledJob<BrowserLists>> rebuild;
    BrowserLists built;
    // Replaces the rebuild's work while set.
    std::function<BrowserLists(const QImage&)> work;
    ObserverGuard observer;
};
