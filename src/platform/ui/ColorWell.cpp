/*
 * One QColorDialog, made on first use and held in a QPointer, serves every well, and activeWell
 * points at the well it feeds. activate loads that well's colour into the panel with the panel's
 * signals blocked. After that, each currentColorChanged updates the active well, repaints its
 * swatch and sends its action. The panel's finished signal, or the well's deactivation or
 * destruction, clears activeWell.
 */
#include "platform/ui/ColorWell.h"

#include "platform/ui/ControlsStyle.h"

#include <QColorDialog>
#include <QPointer>
#include <QSignalBlocker>

namespace platform {

namespace {
// A QPointer turns null if the dialog is deleted, and colorPanel then makes a new one.
QPointer<QColorDialog> sharedPanel;
ColorWell* activeWell = nullptr;
} // namespace

ColorWell::ColorWell(const Rect& frame, const QColor& color) : NativeView<QPushButton>(frame), color_(color)
{
    native()->setProperty("colorWell", true);
    styleControl(native());
    showColor();
    connect(native(), &QPushButton::clicked, this, [this] { activate(); });
}

ColorWell::~ColorWell()
{
    deactivate();
}

void ColorWell::setColor(const QColor& color)
{
    // Setting a colour from code never sends the action.
    const QSignalBlocker blocker(native());
    // A new style sheet costs a re-polish; views that re-read their wells often mostly set the same colour.
    const bool changed = color != color_;
    color_ = color;
    if (changed)
        showColor();
    // Keeps the open panel in step with the active well. The blocker stops the change from coming
    // back through panelColorChanged.
    if (isActive()) {
        const QSignalBlocker panelBlocker(colorPanel());
        colorPanel()->setCurrentColor(color_);
    }
}

void ColorWell::activate()
{
    // The previously active well stops receiving panel colours.
    if (activeWell && activeWell != this)
        activeWell->deactivate();
    activeWell = this;
    QColorDialog* panel = colorPanel();
    {
        const QSignalBlocker blocker(panel);
        panel->setCurrentColor(color_);
    }
    panel->show();
    panel->raise();
}

void ColorWell::deactivate()
{
    if (activeWell == this)
        activeWell = nullptr;
}

bool ColorWell::isActive() const
{
    return activeWell == this;
}

QColorDialog* ColorWell::colorPanel()
{
    if (!sharedPanel) {
        sharedPanel = new QColorDialog();
        // Kept alive when closed, so the same dialog is shown again.
        sharedPanel->setAttribute(Qt::WA_DeleteOnClose, false);
        // Like the system colour panel: live changes, no OK or Cancel.
        sharedPanel->setOptions(QColorDialog::NoButtons);
        sharedPanel->setWindowTitle(QStringLiteral("Colors"));
        // sharedPanel is the context object, so both connections end with the dialog.
        QObject::connect(sharedPanel, &QColorDialog::currentColorChanged, sharedPanel, &panelColorChanged);
        QObject::connect(sharedPanel, &QDialog::finished, sharedPanel, [] { activeWell = nullptr; });
    }
    return sharedPanel;
}

void ColorWell::panelColorChanged(const QColor& color)
{
    // Colours picked while no well is active are dropped.
    if (!activeWell)
        return;
    activeWell->color_ = color;
    activeWell->showColor();
    activeWell->sendAction();
}

void ColorWell::showColor()
{
    // A widget's style sheet replaces the one styleControl set, so the controls sheet comes first.
    // HexRgb drops alpha; pure red gives background-color: #ff0000.
    native()->setStyleSheet(controlsStyleSheet() +
                            QStringLiteral("QPushButton { background-color: %1; }").arg(color_.name(QColor::HexRgb)));
}

} // namespace platform
