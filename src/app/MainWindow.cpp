#include "app/MainWindow.h"

#include "app/WindowDrag.h"
#include "platform/ui/HostWidget.h"

#include <QCoreApplication>

MainWindow::MainWindow(const platform::Rect& frame) : platform::Window(frame) {}

platform::HostWidget* MainWindow::attachHost()
{
    platform::HostWidget* host = platform::HostWidget::attach(*this);
    // Both must be set before the native window exists, that is before the first show.
    host->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    host->setAttribute(Qt::WA_TranslucentBackground);
    host->setWindowTitle(QCoreApplication::applicationName());
    return host;
}

void MainWindow::mouseDown(const platform::Event& event)
{
    initialLocation = event.locationInWindow;
    const platform::Size size = frame().size;
    const platform::Rect band(0, size.height - DragBandHeight, size.width, size.height);
    iscanmove = platform::pointInRect(initialLocation, band);
}

void MainWindow::mouseDragged(const platform::Event& event)
{
    if (!iscanmove)
        return;
    // The screen location, not a conversion through the moving window, which lags behind on X11.
    if (const auto origin = dragStep(initialLocation, event.locationInScreen, frame().size, screenSize()))
        setFrameOrigin(*origin);
}

void MainWindow::mouseUp(const platform::Event&)
{
    iscanmove = false;
}
