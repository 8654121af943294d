#pragma once

#include <QColor>
#include <QString>

class QWidget;

// The look of the native controls and menus: quiet dark greys around the photograph, one blue
// accent for what is on or chosen, and dimmed text for what is disabled.
namespace platform {

// The accent of the style sheets, for views that draw themselves.
QColor accentColour();

QString controlsStyleSheet();
QString menuStyleSheet();

// Gives a control's widget the style sheet and keeps keyboard focus off it, so that Escape, Return
// and the arrows reach the canvas.
void styleControl(QWidget* widget);

} // namespace platform
