/*
 * Builds the Qt style sheets for the program's controls and menus: a dark palette with one accent
 * colour, and icon paths filled into placeholders from the icons folder under the resources path.
 * styleControl applies the controls sheet to a widget and takes focus away from it, and ColorWell
 * appends its swatch colour to the same sheet. The dynamic properties popUp, segment and
 * colorWell, and the readOnly property, select the variant rules.
 */
#include "platform/ui/ControlsStyle.h"

#include "platform/services/ProgramPaths.h"

#include <QWidget>

namespace platform {

namespace {

QString icon(const QString& name)
{
    // The file name under "icons/" in the resources path.
    return joinPath(resourcesPath(), QStringLiteral("icons/") + name);
}

} // namespace

QColor accentColour()
{
    // The same value as #3a8ee6 written into both sheets. Changing one does not change the other.
    return QColor(0x3a, 0x8e, 0xe6);
}

QString controlsStyleSheet()
{
    // Horizontal sliders colour the sub-page and vertical ones the add-page, so in both the accent
    // runs from the minimum to the handle. The negative handle margins let the 14-pixel handle
    // stand out past the 4-pixel groove.
    const QString sheet = QStringLiteral(R"(
* { color: #e3e4e8; font-size: 12px; }
*:disabled { color: #74777d; }
QCheckBox { spacing: 6px; background: transparent; }
QCheckBox::indicator { width: 14px; height: 14px; border: 1px solid #5b5e65; border-radius: 3px;
                       background: #232428; }
QCheckBox::indicator:checked { background: #3a8ee6; border-color: #3a8ee6; image: url("%1"); }
QCheckBox::indicator:disabled { border-color: #3f4147; background: #2a2b2f; }
QSlider { background: transparent; }
QSlider::groove:horizontal { height: 4px; background: #1c1d20; border-radius: 2px; }
QSlider::sub-page:horizontal { background: #3a8ee6; border-radius: 2px; }
QSlider::groove:vertical { width: 4px; background: #1c1d20; border-radius: 2px; }
QSlider::add-page:vertical { background: #3a8ee6; border-radius: 2px; }
QSlider::handle { width: 14px; height: 14px; border-radius: 7px; background: #eceef1;
                  border: 1px solid #1c1d20; }
QSlider::handle:horizontal { margin: -6px 0; }
QSlider::handle:vertical { margin: 0 -6px; }
QSlider::handle:hover { background: #ffffff; }
QSlider::handle:disabled { background: #5e6167; }
QSlider::sub-page:horizontal:disabled, QSlider::add-page:vertical:disabled { background: #4a4d53; }
QLineEdit { background: #1d1e22; border: 1px solid #474a50; border-radius: 3px; padding: 2px 4px;
            selection-background-color: #3a8ee6; }
QLineEdit:focus { border-color: #3a8ee6; }
QLineEdit[readOnly="true"] { background: transparent; border: none; padding: 0; }
QToolButton { background: #34363b; border: 1px solid #474a50; border-radius: 4px; padding: 2px 8px; }
QToolButton:hover { background: #3d3f45; }
QToolButton:pressed { background: #2c2e32; }
QToolButton[popUp="true"] { padding-right: 20px; text-align: left; }
QToolButton[popUp="true"]::menu-indicator { image: url("%2"); subcontrol-origin: padding;
                                            subcontrol-position: right center; right: 5px; }
QToolButton[segment="true"] { border-radius: 0; padding: 2px 6px; }
QToolButton[segment="true"]:checked { background: #3a8ee6; border-color: #3a8ee6; color: #ffffff; }
QPushButton[colorWell="true"] { border: 1px solid #6a6d73; border-radius: 3px; outline: none; }
)");
    // %1 becomes the check icon and %2 the pop-up arrow. The sheet quotes both paths inside
    // url("…").
    return sheet.arg(icon(QStringLiteral("check.png")), icon(QStringLiteral("popup_arrow.png")));
}

QString menuStyleSheet()
{
    const QString sheet = QStringLiteral(R"(
QMenu { background: #2a2c30; border: 1px solid #45484e; padding: 4px 0; color: #e3e4e8; font-size: 12px; }
QMenu::item { padding: 4px 22px 4px 22px; }
QMenu::item:selected { background: #3a8ee6; color: #ffffff; }
QMenu::item:disabled { color: #6f7278; background: transparent; }
QMenu::separator { height: 1px; background: #45484e; margin: 4px 8px; }
QMenu::indicator { width: 12px; height: 12px; left: 6px; }
QMenu::indicator:checked { image: url("%1"); }
)");
    // The menu sheet takes only the check icon, for checked menu items.
    return sheet.arg(icon(QStringLiteral("check.png")));
}

void styleControl(QWidget* widget)
{
    widget->setStyleSheet(controlsStyleSheet());
    // Clicking a styled control does not move keyboard focus to it.
    widget->setFocusPolicy(Qt::NoFocus);
}

} // namespace platform
