#pragma once

#include "platform/Button.h"

#include <QString>
#include <memory>

namespace platform {
class Menu;
}

// A button showing a title that pops up a copy of its menu when pressed (the menu's own items keep
// their states for the owner to manage). The chosen item's action runs with the copied item as its
// sender, so owners identify the choice by title. While it does not use its menu, a press does
// nothing.
class DropDownButton : public platform::Button {
public:
    explicit DropDownButton(const platform::Rect& frame = {});
    ~DropDownButton() override;

    platform::Menu* menu() const { return menu_; }
    void setMenu(platform::Menu* menu) { menu_ = menu; }
    bool usesMenu() const { return usesMenu_; }
    void setUsesMenu(bool uses) { usesMenu_ = uses; }
    // The title shown.
    QString stritemname() const { return title(); }
    void setStritemname(const QString& name) { setTitle(name); }

    void mouseDown(const platform::Event& event) override;
    void mouseUp(const platform::Event& event) override;

private:
    platform::Menu* menu_ = nullptr;
    bool usesMenu_ = false;
};
