#pragma once

#include "canvas/RatioButtonLink.h"

class DropDownButton;

// The crop bar's drop-down button as the canvas reaches its ratio button.
class DropDownRatioButton : public RatioButtonLink {
public:
    explicit DropDownRatioButton(DropDownButton& button) : button_(button) {}

    void setUsesMenu(bool uses) override;
    void setStritemname(const QString& title) override;
    QString stritemname() const override;
    void display() override;

private:
    DropDownButton& button_;
};
