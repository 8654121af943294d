#pragma once

#include <QString>
#include <QUrl>

namespace platform {

// Hands web addresses and folders to the desktop (the default browser, the file browser). Paths go
// over as file addresses, never through a shell, so any character in them is safe.
class Workspace {
public:
    virtual ~Workspace() = default;
    virtual bool openURL(const QUrl& url) = 0;
    virtual bool openFile(const QString& path) = 0;
};

class DesktopWorkspace : public Workspace {
public:
    bool openURL(const QUrl& url) override;
    bool openFile(const QString& path) override;
};

} // namespace platform
