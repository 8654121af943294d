#include "canvas/SuperView.h"

#include "canvas/CanvasTool.h"
#include "canvas/CropTool.h"
#include "canvas/ShapeView.h"
#include "controller/IMEffectController.h"

using platform::Event;
namespace Key = platform::KeyCharacter;

namespace {
bool isArrow(QChar c)
{
    const char16_t u = c.unicode();
    return u == Key::UpArrow || u == Key::DownArrow || u == Key::LeftArrow || u == Key::RightArrow;
}

// How far one press of an arrow nudges the selected object, whatever modifiers are held.
platform::Point nudge(char16_t arrow)
{
    switch (arrow) {
    case Key::LeftArrow:
        return {-1, 0};
    case Key::RightArrow:
        return {1, 0};
    case Key::UpArrow:
        return {0, 1};
    default:
        return {0, -1};
    }
}
} // namespace

void SuperView::keyDown(const Event& event)
{
    if (activeTool_ && activeTool_->keyDown(event))
        return;
    if (event.characters.isEmpty())
        return;
    const char16_t c = event.characters.at(0).unicode();
    if (iscroping_ && crop) {
        if (c == Key::Escape)
            crop->cropCancel();
        else if (c == Key::Return)
            crop->cropOk();
    }

    // The arrows step through the browser in every mode, with or without a selected object.
    if (imec_) {
        if (c == Key::UpArrow || c == Key::LeftArrow)
            imec_->selectFrontItemView();
        else if (c == Key::DownArrow || c == Key::RightArrow)
            imec_->selectNextItemView();
    }

    if (mode_ != 1 && mode_ != 2)
        return;
    // Backspace leaves the objects as they are.
    const QString& plain = event.charactersIgnoringModifiers;
    if (!(event.modifierFlags & platform::EventModifier::NumericPad) || plain.size() != 1 || !isArrow(plain.at(0)) ||
        !isChange_)
        return;
    if (!shapeView)
        return;
    const platform::Point step = nudge(plain.at(0).unicode());
    const platform::Rect f = shapeView->frame();
    shapeView->setFrameOrigin({f.origin.x + step.x, f.origin.y + step.y});
    setSubViewFrame(shapeView->frame());
}
