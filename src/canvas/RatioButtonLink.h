#pragma once

#include <QString>

// The crop bar's ratio button: a button that pops up its menu and shows the chosen item's title.
class RatioButtonLink {
public:
    virtual ~RatioButtonLink() = default;

    virtual void setUsesMenu(bool uses) = 0;
    virtual void setStritemname(const QString& title) = 0;
    virtual QString stritemname() const = 0;
    virtual void display() = 0;
};
