#pragma once

#include <QString>
#include <functional>

// The system log (syslog) that receives the components' debug traces. Nothing goes to stderr.
namespace platform {

void systemLog(const QString& line);

// Tests capture the lines instead of sending them to syslog; an empty function restores syslog.
void setSystemLogCapture(std::function<void(const QString&)> capture);

} // namespace platform
