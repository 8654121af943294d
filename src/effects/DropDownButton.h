#pragma once

#include "platform/ui/Button.h"

#include <QString>
#include <functional>

namespace platform {
class Menu;
class MenuItem;
} // namespace platform

// A button that pops up a copy of its menu below itself and shows a title, `stritemname`, over its
// image. The menu's own items keep their states for the owner to manage; the chosen item's action
// runs with the copied item as its sender, so owners know the choice by its title (or tag). While the
// button does not use its menu, a press is an ordinary button press.
class DropDownButton : public platform::Button {
public:
    // Shows `shown` for `button` and returns once it has closed: the chosen item, whose action has
    // run, or null when the menu was dismissed. Tests put a script in its place.
    using PopUp = std::function<platform::MenuItem*(platform::Menu& shown, platform::View& button)>;

    explicit DropDownButton(const platform::Rect& frame = {});
    ~DropDownButton() override;

    platform::Menu* menu() const { return menu_; }
    void setMenu(platform::Menu* menu) { menu_ = menu; }
    // Whether presses pop the menu up.
    bool usesMenu() const { return usesMenu_; }
    void setUsesMenu(bool uses) { usesMenu_ = uses; }
    QString stritemname() const { return stritemname_; }
    void setStritemname(const QString& name);
    void setPopUp(PopUp popUp) { popUp_ = std::move(popUp); }

    // Uses the menu when it has one and starts with no title.
    void awakeFromNib() override;
    // Pops up a copy of the menu headed by an empty title item; the chosen item's title becomes the
    // button's. A dismissed menu leaves the title as it was.
    void runPopUp(QObject* sender = nullptr);

    void mouseDown(const platform::Event& event) override;
    // The image (the alternate one while disabled), then the title in white, "Arial" 13, from 15
    // points in and 10 up.
    void draw(platform::Graphics& g, platform::Rect dirty) override;

private:
    platform::Menu* menu_ = nullptr;
    bool usesMenu_ = false;
    QString stritemname_;
    PopUp popUp_;
};
