/*
 * Wraps a QLineEdit. Text set from code goes in with the widget's signals blocked, editingFinished
 * sends the action, and the numeric getters parse the current text with the program's shared
 * number readers.
 */
#include "platform/ui/TextField.h"

#include "platform/Numbers.h"
#include "platform/ui/ControlsStyle.h"

#include <QSignalBlocker>

namespace platform {

TextField::TextField(const Rect& frame, const QString& text) : NativeView<QLineEdit>(frame)
{
    native()->setStyleSheet(controlsStyleSheet());
    setStringValue(text);
    setEditable(true);
    connect(native(), &QLineEdit::editingFinished, this, [this] { sendAction(); });
}

QString TextField::stringValue() const
{
    return native()->text();
}

void TextField::setStringValue(const QString& text)
{
    // Blocking keeps text set from code from emitting the line edit's signals.
    const QSignalBlocker blocker(native());
    native()->setText(text);
    // The cursor goes back to the start so that a long text shows its beginning.
    native()->setCursorPosition(0);
}

int TextField::intValue() const
{
    return platform::intValue(stringValue());
}

double TextField::doubleValue() const
{
    return platform::doubleValue(stringValue());
}

float TextField::floatValue() const
{
    return platform::floatValue(stringValue());
}

bool TextField::isEditable() const
{
    return !native()->isReadOnly();
}

void TextField::setEditable(bool editable)
{
    native()->setReadOnly(!editable);
    // A read-only field also drops focus, so the keyboard never lands on a label.
    native()->setFocusPolicy(editable ? Qt::StrongFocus : Qt::NoFocus);
    // The read-only look comes from a property selector; it needs a re-polish.
    native()->setStyleSheet(native()->styleSheet());
}

void TextField::setAlignment(int alignment)
{
    // Any value other than 1 or 2, negative ones included, aligns left.
    const Qt::Alignment horizontal = alignment == 1   ? Qt::AlignHCenter
                                     : alignment == 2 ? Qt::AlignRight
                                                      : Qt::AlignLeft;
    native()->setAlignment(horizontal | Qt::AlignVCenter);
}

} // namespace platform
