#include "controller/IMEffectController.h"

#include "controller/AttachedWindow.h"
#include "effects/BrowserView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"

#include <QPalette>

// The selection half's callout.

namespace {

// The callout hangs below its point, its arrow's tip this far from it.
constexpr int kSideBelow = 1;
constexpr double kDistance = 5.0;
// The point lies this far in from the main window's right and top edges.
constexpr double kFromCorner = 100;

} // namespace

void IMEffectController::setCalloutOutlets(platform::View* view, platform::TextField* textField)
{
    selection_.attachedWindow.reset();
    selection_.view = view;
    selection_.textField = textField;
}

void IMEffectController::btnChooseKind(QObject*)
{
    selection_.attachedWindow.reset();
    platform::Window* main = selection_.browserview ? selection_.browserview->window() : nullptr;
    if (!selection_.view || !main)
        return;
    const platform::Rect m = main->frame();
    const platform::Point point(m.origin.x + m.size.width - kFromCorner, m.origin.y + m.size.height - kFromCorner);
    auto callout = std::make_unique<AttachedWindow>(selection_.view, point, kSideBelow, kDistance, main->screenSize());
    if (platform::TextField* field = selection_.textField) {
        callout->setBorderColor(field->native()->palette().color(QPalette::Text));
        field->setStringValue(QStringLiteral("Your text goes here..."));
    }
    callout->attachHost();
    callout->makeKeyAndOrderFront();
    selection_.attachedWindow = std::move(callout);
}
