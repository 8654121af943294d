#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/NativeView.h"

#include <QCheckBox>

// A check box with a title; state 1 is on. The action follows the user's clicks only.
namespace platform {

class CheckBox : public Control, public NativeView<QCheckBox> {
    Q_OBJECT
public:
    explicit CheckBox(const Rect& frame = {}, const QString& title = {});

    int state() const;
    void setState(int state);
    QString title() const;
    void setTitle(const QString& title);
};

} // namespace platform
