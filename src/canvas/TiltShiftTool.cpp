/*
 * Gives the focus editor first-responder status while tilt-shift is active; on leaving, hides it
 * and hands focus back to the picture.
 */
#include "canvas/TiltShiftTool.h"

#include "effects/MyView.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Window.h"

void TiltShiftTool::activate()
{
    if (platform::Window* window = editor_.window())
        window->makeFirstResponder(&editor_);
}

void TiltShiftTool::deactivate()
{
    editor_.setHidden(true);
    if (platform::Window* window = editor_.window()) {
        // Focus returns only if the editor still holds it; any other first responder stays.
        if (window->firstResponder() == &editor_)
            window->makeFirstResponder(picture_);
    }
    platform::Cursor::arrow().set();
}
