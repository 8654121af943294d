#pragma once

#include "platform/ui/Window.h"

#include <memory>

namespace platform {
class HostWidget;
class View;
} // namespace platform

// The floating panel of the fill and outline galleries. Closing it only hides it: the galleries and
// their selection stay for the next time it is shown.
class TextStyleWindow : public platform::Window {
public:
    explicit TextStyleWindow(const platform::Rect& frame);
    ~TextStyleWindow() override;

    // Makes its tool window on the screen.
    platform::HostWidget* attachHost();

    // The view that holds the galleries; it fills the panel.
    platform::View* view() const { return view_.get(); }

    // Yes while the panel is hidden; a shown panel hides instead, and the answer is no.
    bool windowShouldClose();
    bool isVisible() const;
    // Shows the panel in front and gives it the keys.
    void makeKeyAndOrderFront();

private:
    std::unique_ptr<platform::View> view_;
};
