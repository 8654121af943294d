/*
 * Each method passes its call unchanged to the referenced drop-down button, which this adapter
 * does not own.
 */
#include "canvas/DropDownRatioButton.h"

#include "effects/DropDownButton.h"

void DropDownRatioButton::setUsesMenu(bool uses)
{
    button_.setUsesMenu(uses);
}

void DropDownRatioButton::setStritemname(const QString& title)
{
    button_.setStritemname(title);
}

QString DropDownRatioButton::stritemname() const
{
    return button_.stritemname();
}

void DropDownRatioButton::display()
{
    button_.display();
}
