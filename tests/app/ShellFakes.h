#pragma once

#include "app/ShellEffectControllerLink.h"
#include "app/ShellExportLink.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/FakePresenters.h"
#include "platform/NotificationCenter.h"
#include "platform/Services.h"
#include "platform/UserDefaults.h"
#include "platform/Workspace.h"
#include "sharing/PrintPresenter.h"

#include <QStringList>
#include <gtest/gtest.h>

// Stand-ins for the objects of later issues and for the desktop, and the services built from them.
namespace shellfakes {

class EffectController : public ShellEffectControllerLink {
public:
    bool changes = false;
    QList<int> textStyleTypes;
    int loadFinished = 0;
    bool isChanges() const override { return changes; }
    void setNtextstyletype(int type) override { textStyleTypes << type; }
    void upWhenAppLoadFinish() override { ++loadFinished; }
};

// Answers each save with the scripted outcome, at once or when finish() is called.
class Export : public ShellExportLink {
public:
    SaveOutcome outcome = SaveOutcome::Saved;
    bool deferred = false;
    int saves = 0;
    void saveToDisk(std::function<void(SaveOutcome)> ended) override
    {
        ++saves;
        if (deferred) {
            pending_ = std::move(ended);
            return;
        }
        ended(outcome);
    }
    bool isSaving() const override { return bool(pending_); }
    void afterSave(std::function<void()> then) override
    {
        if (pending_)
            waiting_.push_back(std::move(then));
        else
            then();
    }
    void finish()
    {
        auto ended = std::move(pending_);
        pending_ = nullptr;
        ended(outcome);
        for (auto& then : std::exchange(waiting_, {}))
            then();
    }

private:
    std::function<void(SaveOutcome)> pending_;
    std::vector<std::function<void()>> waiting_;
};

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

} // namespace shellfakes
