#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/NativeView.h"

#include <QLineEdit>

// One line of text. Editable fields take keyboard focus and send their action when editing ends
// (Return or leaving the field); a field that is not editable is a plain label and takes no focus.
namespace platform {

class TextField : public Control, public NativeView<QLineEdit> {
    Q_OBJECT
public:
    explicit TextField(const Rect& frame = {}, const QString& text = {});

    QString stringValue() const;
    void setStringValue(const QString& text);
    // The leading number of the text, as the program reads numbers everywhere.
    int intValue() const;
    double doubleValue() const;
    float floatValue() const;

    bool isEditable() const;
    void setEditable(bool editable);
    // 0 left, 1 centre, 2 right.
    void setAlignment(int alignment);
};

} // namespace platform
