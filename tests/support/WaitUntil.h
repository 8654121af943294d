#pragma once

#include <functional>

namespace testsupport {

// Runs the event loop until `done` holds or `ms` have passed; whether it holds.
bool waitUntil(const std::function<bool()>& done, int ms = 5000);

} // namespace testsupport
