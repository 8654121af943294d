#pragma once

#include <functional>

class QObject;

// The application-wide state that the views and controllers share: the modal depth that holds the
// timers, quitting, and work handed to the main thread.
namespace platform {

class Application {
public:
    static int modalDepth();
    // Used by ModalScope; leaving the last level releases the held timers.
    static void beginModal();
    static void endModal();

    // Quits the event loop (through the handler tests install) after joining worker threads.
    static void terminate();
    static void setTerminateHandler(std::function<void()> handler);

    // Runs `fn` on the main thread's event loop, later; safe from any thread.
    static void runOnMain(std::function<void()> fn);

    // Sets the Qt application up the way the program needs: no quit on the last window's close,
    // worker threads joined before exit, will-close posted for every top-level window.
    static void prepare();

    // Set on every HostWidget, which posts will-close for its own Window.
    static constexpr const char* HostWidgetProperty = "tavrinHostWidget";
};

} // namespace platform
