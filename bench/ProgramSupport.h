#pragma once

// What the benchmarks and the tools that drive the whole program share: a desktop and a printer that
// show nothing, the services bundle, waits on the event loop, scratch folders for the program's own
// files, and the program's window with a picture open. Header only and free of the benchmark library,
// so the programs under tools/ use it too.
#include "app/EditorInterface.h"
#include "app/MainInterface.h"
#include "canvas/SuperView.h"
#include "platform/services/Clock.h"
#include "platform/services/FakePresenters.h"
#include "platform/services/NotificationCenter.h"
#include "platform/services/ProgramPaths.h"
#include "platform/services/RealClock.h"
#include "platform/services/Services.h"
#include "platform/services/UserDefaults.h"
#include "platform/services/Workspace.h"
#include "platform/ui/Button.h"
#include "platform/ui/HostWidget.h"
#include "sharing/PrintPresenter.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QTemporaryDir>

#include <memory>

namespace bench {

class NoDesktop : public platform::Workspace {
public:
    bool openURL(const QUrl&) override { return false; }
    bool openFile(const QString&) override { return false; }
};

class NoPrinter : public PrintPresenter {
public:
    bool runPrintPanel(QPrinter&) override { return false; }
};

// The program's defaults and notification centre, a clock the caller moves itself, and presenters and a
// desktop that show nothing.
struct Services {
    platform::ManualClock clock;
    platform::FakePresenters presenters;
    NoDesktop workspace;
    platform::Services services{platform::UserDefaults::standard(), platform::NotificationCenter::defaultCenter(),
                                clock, presenters, workspace};
};

// Turns the event loop until `done` says so or `seconds` have passed.
template <typename Done> void runLoopUntil(Done done, double seconds)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < seconds * 1000)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Turns the event loop for `seconds`: timers fire, posted work and paints are done.
inline void runLoopFor(double seconds)
{
    runLoopUntil([] { return false; }, seconds);
}

// Points the program's data and settings folders into `home`, not the user's, and makes the program's
// folder and its log folder there, as the program does when it starts. Call it before anything reads
// those folders.
inline void useScratchHome(const QTemporaryDir& home)
{
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
    QDir().mkpath(platform::logFolderPath());
}

// Counts the paints of the object it filters.
class PaintCounter : public QObject {
public:
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

// The program's window, on the real clock, with a picture opened through the Open panel as a person
// opens one. Its settings live in a scratch file for as long as it does.
struct OpenProgram {
    // Opens the photograph at `path`, waiting at most `loadSeconds` for it.
    explicit OpenProgram(const QString& path, double loadSeconds = 60) { open(path, loadSeconds); }
    // Opens `photo`, written to a scratch file first.
    explicit OpenProgram(const QImage& photo, double loadSeconds = 60)
    {
        const QString path = dir.path() + QStringLiteral("/photo.png");
        photo.save(path);
        open(path, loadSeconds);
    }
    ~OpenProgram()
    {
        ui.reset();
        platform::Clock::setShared(nullptr);
        platform::UserDefaults::standard().useFile(QString());
    }
    OpenProgram(const OpenProgram&) = delete;
    OpenProgram& operator=(const OpenProgram&) = delete;

    EditorInterface& editor() const { return *ui->editor; }
    SuperView& canvas() const { return *ui->editor->canvas; }
    bool loaded() const { return !canvas().isLoading(); }

    QTemporaryDir dir;
    platform::RealClock clock;
    platform::FakePresenters presenters;
    NoDesktop workspace;
    NoPrinter printer;
    platform::Services services{platform::UserDefaults::standard(), platform::NotificationCenter::defaultCenter(),
                                clock, presenters, workspace};
    std::unique_ptr<MainInterface> ui;

private:
    void open(const QString& path, double loadSeconds)
    {
        platform::UserDefaults::standard().useFile(dir.path() + QStringLiteral("/defaults.ini"));
        platform::Clock::setShared(&clock);
        ui = loadMainInterface(services, defaultMetrics, printer);
        presenters.scriptOpenPanel({path});
        SuperView& c = canvas();
        c.btnload->action()(c.btnload);
        runLoopUntil([&] { return !c.isLoading(); }, loadSeconds);
    }
};

} // namespace bench
