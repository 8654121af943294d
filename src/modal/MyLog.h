#pragma once

#include <QString>

// The program's one way into its log file: appends one INFO line with `text` to
// "<log folder>/<executable name>.log". Returns false when the logger cannot start or the file cannot
// be opened; callers go on either way. Safe to call from any thread.
bool saveMyLog(const QString& text);
