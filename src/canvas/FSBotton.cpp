/*
 * Draws a hover button from a picture in the resources directory and swaps that picture on
 * entering and leaving. The tracking area is installed when the button wakes, which makeFSBotton
 * does before handing it out. Each mouse handler forwards the event to the superview; all of them
 * except mouseUp also write to the system log first.
 */
#include "canvas/FSBotton.h"

#include "canvas/ChromeTiling.h"
#include "canvas/HoverTracking.h"
#include "modal/Utilities.h"
#include "platform/services/ProgramPaths.h"
#include "platform/services/SystemLog.h"

using platform::Event;

void FSBotton::awakeFromNib()
{
    // The starting picture path, relative to the program's resources.
    strbg_ = platform::resourcesPath() + QStringLiteral("/bg1.jpg");
    chrome::trackHover(*this);
}

void FSBotton::draw(platform::Graphics& g, platform::Rect)
{
    // The picture is loaded from its path on each draw and tiled over the bounds.
    chrome::drawTiled(g, LoadCGImageAtPath(strbg_), bounds().size);
}

void FSBotton::mouseEntered(const Event& event)
{
    platform::systemLog(QStringLiteral("mouseEntered"));
    show(QStringLiteral("/bg2.jpg"));
    if (View* up = superview())
        up->mouseEntered(event);
}

void FSBotton::mouseExited(const Event& event)
{
    platform::systemLog(QStringLiteral("mouseExited"));
    show(QStringLiteral("/shuffle.png"));
    if (View* up = superview())
        up->mouseExited(event);
}

void FSBotton::mouseMoved(const Event& event)
{
    platform::systemLog(QStringLiteral("mouseMoved"));
    if (View* up = superview())
        up->mouseMoved(event);
}

void FSBotton::mouseDown(const Event& event)
{
    platform::systemLog(QStringLiteral("mouseDown"));
    if (View* up = superview())
        up->mouseDown(event);
}

void FSBotton::mouseUp(const Event& event)
{
    if (View* up = superview())
        up->mouseUp(event);
}

void FSBotton::show(const QString& name)
{
    // Only the path changes here; the new picture is loaded on the next draw.
    strbg_ = platform::resourcesPath() + name;
    setNeedsDisplay();
}

std::unique_ptr<FSBotton> makeFSBotton(const platform::Rect& frame)
{
    auto button = std::make_unique<FSBotton>(frame);
    // Woken before it is returned, so the path and tracking area exist when the caller gets it.
    button->awakeFromNib();
    return button;
}
