/*
 * Keeps isMouseIn_ in step with the pointer through enter and exit events, repainting on each
 * change, and draws the image that matches it. track() turns on mouse-moved events for the window
 * and registers hover tracking; it runs both on load from the nib and on a size reset. Every mouse
 * handler logs its event name and then defers to Button.
 */
#include "canvas/TestBotton.h"

#include "canvas/HoverTracking.h"
#include "modal/Utilities.h"
#include "platform/services/SystemLog.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Window.h"

using platform::Event;

void TestBotton::awakeFromNib()
{
    track();
}

void TestBotton::resetViewSize()
{
    track();
}

void TestBotton::draw(platform::Graphics& g, platform::Rect dirty)
{
    const QImage picture = CGImageFromNSImage(isMouseIn_ ? image() : alternateImage());
    // A null picture draws nothing.
    if (picture.isNull())
        return;
    const platform::Size size{double(picture.width()), double(picture.height())};
    g.drawImage(platform::Rect(pictureOrigin(dirty.size, size), size), picture);
}

void TestBotton::mouseEntered(const Event& event)
{
    platform::systemLog(QStringLiteral("mouseEntered"));
    isMouseIn_ = true;
    setNeedsDisplay();
    Button::mouseEntered(event);
}

void TestBotton::mouseExited(const Event& event)
{
    platform::systemLog(QStringLiteral("mouseExited"));
    isMouseIn_ = false;
    setNeedsDisplay();
    Button::mouseExited(event);
}

void TestBotton::mouseMoved(const Event& event)
{
    platform::systemLog(QStringLiteral("mouseMoved"));
    Button::mouseMoved(event);
}

void TestBotton::mouseDown(const Event& event)
{
    platform::systemLog(QStringLiteral("mouseDown"));
    Button::mouseDown(event);
}

platform::Point TestBotton::pictureOrigin(platform::Size area, platform::Size picture)
{
    // Example: a 20 x 20 picture in a 30 x 26 area goes at (5, 3). In a 20 x 26 area the width is
    // not larger, so it goes at (0, 0).
    if (area.width > picture.width && area.height > picture.height)
        return {(area.width - picture.width) / 2, (area.height - picture.height) / 2};
    return {0, 0};
}

void TestBotton::track()
{
    if (platform::Window* w = window())
        w->setAcceptsMouseMovedEvents(true);
    chrome::trackHover(*this);
}
