/*
 * Wraps a QCheckBox. clicked, which the user's clicks emit and setChecked does not, sends the
 * action. setState also blocks the box's signals while it sets the check.
 */
#include "platform/ui/CheckBox.h"

#include "platform/ui/ControlsStyle.h"

#include <QSignalBlocker>

namespace platform {

CheckBox::CheckBox(const Rect& frame, const QString& title) : NativeView<QCheckBox>(frame)
{
    styleControl(native());
    native()->setText(title);
    connect(native(), &QCheckBox::clicked, this, [this] { sendAction(); });
}

int CheckBox::state() const
{
    return native()->isChecked() ? 1 : 0;
}

void CheckBox::setState(int state)
{
    // No signal from the box reaches a listener while the state is set from code.
    const QSignalBlocker blocker(native());
    native()->setChecked(state != 0);
}

QString CheckBox::title() const
{
    return native()->text();
}

void CheckBox::setTitle(const QString& title)
{
    native()->setText(title);
}

} // namespace platform
