#pragma once

#include <QString>
#include <QUrl>

namespace platform {

// A second start of the program, given a "share-image" address by the desktop, hands it to the running
// one (see HandOffListener) instead of opening a window of its own.
class HandOffSender {
public:
    // The hand-off address among the program's arguments, if any.
    static QUrl addressIn(int argc, char** argv);
    // Sends `address` to the listener at `path`, waiting a second at most; false when none took it.
    static bool send(const QUrl& address, const QString& path);
};

} // namespace platform
