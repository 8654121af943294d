#pragma once

#include "platform/Geometry.h"
#include "platform/services/Clock.h"
#include "platform/services/FakePresenters.h"
#include "platform/services/NotificationCenter.h"
#include "platform/services/Services.h"
#include "platform/services/UserDefaults.h"
#include "platform/services/Workspace.h"
#include "platform/ui/Application.h"
#include "sharing/PrintPresenter.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>

// Stand-ins for the desktop and the print panel, and the services built from them.
namespace shellfakes {

class Workspace : public platform::Workspace {
public:
    QStringList opened;
    bool openURL(const QUrl& url) override
    {
        opened << url.toString();
        return true;
    }
    bool openFile(const QString& path) override
    {
        opened << QStringLiteral("file:") + path;
        return true;
    }
};

// The print panel: every run is counted and cancelled unless a test sets `setUp`, which prepares the
// printer (say, a PDF file) and lets the print go ahead.
class PrintPanel : public PrintPresenter {
public:
    std::function<void(QPrinter&)> setUp;
    int runs = 0;
    bool runPrintPanel(QPrinter& printer) override
    {
        ++runs;
        if (!setUp)
            return false;
        setUp(printer);
        return true;
    }
};

// Services of fakes; quitting is counted instead of done.
struct Services {
    platform::ManualClock clock;
    platform::FakePresenters presenters{
        [](const QString& what) { ADD_FAILURE() << "unscripted " << qPrintable(what); }};
    Workspace workspace;
    PrintPanel print;
    platform::Services services{platform::UserDefaults::standard(), platform::NotificationCenter::defaultCenter(),
                                clock, presenters, workspace};
    int terminated = 0;

    Services()
    {
        platform::Clock::setShared(&clock);
        platform::Application::setTerminateHandler([this] { ++terminated; });
    }
    ~Services()
    {
        platform::Application::setTerminateHandler({});
        platform::Clock::setShared(nullptr);
    }
};

// The left button pressed on the window at `from`, dragged through the midpoint to `to` and released;
// points are in the window's y-up coordinates. Each event is stamped from `clock`, which a test moves
// on by a second or more to keep two drags from reading as a double click.
inline void mouseDrag(QWidget* host, double windowHeight, qulonglong& clock, platform::Point from, platform::Point to)
{
    const auto send = [&](QEvent::Type type, platform::Point at, Qt::MouseButtons held) {
        const QPointF local(at.x, windowHeight - at.y);
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, local, host->mapToGlobal(local), button, held, Qt::NoModifier);
        event.setTimestamp(++clock);
        QApplication::sendEvent(host, &event);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    send(QEvent::MouseMove, {(from.x + to.x) / 2, (from.y + to.y) / 2}, Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::NoButton);
}

} // namespace shellfakes
