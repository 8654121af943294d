/*
 * Keeps the modal depth and the terminate handler in file-level variables, with no lock. prepare
 * installs an application-wide filter that turns each close event of a top-level widget into a
 * will-close notification, except for host widgets. terminate, unless a handler replaces it, and
 * the aboutToQuit hook both join every worker thread.
 */
#include "platform/ui/Application.h"

#include "platform/services/Clock.h"
#include "platform/services/NotificationCenter.h"
#include "platform/services/WorkerThread.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMetaObject>
#include <QWidget>

namespace platform {

namespace {

// Nesting count of modal scopes, kept at 0 or above.
int depth = 0;
std::function<void()> terminateHandler;

// Will-close reaches the observers for every top-level window, not only ours; host widgets post it
// themselves, with their Window as the object.
class CloseObserver : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow() && !widget->property(Application::HostWidgetProperty).toBool())
                NotificationCenter::defaultCenter().postNotification(Window::WillCloseNotification, widget);
        }
        // Returning false passes the close on to the widget; the filter only observes it.
        return false;
    }
};

} // namespace

int Application::modalDepth()
{
    return depth;
}

void Application::beginModal()
{
    ++depth;
}

void Application::endModal()
{
    // An unmatched endModal at depth 0 is ignored. Only the step from 1 to 0 releases the held
    // timers.
    if (depth > 0 && --depth == 0)
        Clock::releaseHeldTimers();
}

void Application::terminate()
{
    // With a handler installed, this function neither joins the workers nor quits.
    if (terminateHandler) {
        terminateHandler();
        return;
    }
    WorkerThread::joinAll();
    QCoreApplication::quit();
}

void Application::setTerminateHandler(std::function<void()> handler)
{
    terminateHandler = std::move(handler);
}

void Application::runOnMain(std::function<void()> fn)
{
    // Queued, so fn runs on the application object's thread when its loop next turns, even when
    // the caller is already on that thread.
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(fn), Qt::QueuedConnection);
}

void Application::prepare()
{
    // Closing windows never ends the event loop by itself.
    QApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { WorkerThread::joinAll(); });
    // Parented to qApp, which owns and deletes the filter.
    qApp->installEventFilter(new CloseObserver(qApp));
}

} // namespace platform
