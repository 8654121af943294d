#pragma once

#include "platform/services/Clock.h"
#include "platform/services/FakePresenters.h"
#include "platform/services/NotificationCenter.h"
#include "platform/services/Services.h"
#include "platform/services/UserDefaults.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace testsupport {

// Services for an object under test: the test run's own defaults file and notification centre, a
// clock that moves only when the test advances it, presenters that fail the test when something
// unscripted is shown, and a desktop that opens nothing.
struct FakeServices {
    platform::ManualClock clock;
    platform::FakePresenters presenters{
        [](const QString& what) { ADD_FAILURE() << "unscripted " << what.toStdString(); }};
    NoWorkspace workspace;
    platform::Services services{platform::UserDefaults::standard(), platform::NotificationCenter::defaultCenter(),
                                clock, presenters, workspace};

    operator platform::Services&() { return services; }
};

} // namespace testsupport
