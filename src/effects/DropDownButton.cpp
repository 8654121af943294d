#include "effects/DropDownButton.h"

#include "platform/Menu.h"

DropDownButton::DropDownButton(const platform::Rect& frame) : Button(frame) {}

DropDownButton::~DropDownButton() = default;

void DropDownButton::mouseDown(const platform::Event&)
{
    if (!isEnabled() || !usesMenu_ || !menu_)
        return;
    // A copy, so the menu the owner keeps is never the one the user is looking at.
    const std::unique_ptr<platform::Menu> shown = menu_->copy();
    shown->popUp(this, platform::RectEdge::MinY);
}

void DropDownButton::mouseUp(const platform::Event&) {}
