#pragma once

// The services a benchmark hands the objects it drives: the program's defaults and notification
// centre, a clock the benchmark moves itself, and presenters and a desktop that show nothing.
#include "platform/Clock.h"
#include "platform/FakePresenters.h"
#include "platform/NotificationCenter.h"
#include "platform/Services.h"
#include "platform/UserDefaults.h"
#include "platform/Workspace.h"

namespace bench {

class NoDesktop : public platform::Workspace {
public:
    bool openURL(const QUrl&) override { return false; }
    bool openFile(const QString&) override { return false; }
};

struct Services {
    platform::ManualClock clock;
    platform::FakePresenters presenters;
    NoDesktop workspace;
    platform::Services services{platform::UserDefaults::standard(), platform::NotificationCenter::defaultCenter(),
                                clock, presenters, workspace};
};

} // namespace bench
