#pragma once

#include <QString>

// Where the program finds itself, its own folder under the user's data directory and its resources.
namespace platform {

// Base name of the running executable, without its last extension ("tavrin"). Works before any
// application object exists.
QString executableName();

// Folder that holds the executable.
QString executableFolder();

// The per-user data directory (the stand-in for Application Support): XDG_DATA_HOME, else
// "~/.local/share" with the home folder from HOME or else the user's account (never the root of the
// file system), or the temporary folder when the system names none. Tests redirect it with
// setApplicationSupportOverride.
QString applicationSupportPath();
void setApplicationSupportOverride(const QString& path);

// "<Application Support>/<executable name>" and its "log" sub-folder.
QString programFolderPath();
QString logFolderPath();

// The read-only resources: "<exe dir>/resources", else "<exe dir>/../share/<exe>/resources".
// Tests point it at a folder of their own with setResourcesOverride.
QString resourcesPath();
void setResourcesOverride(const QString& path);

// Joins a folder and a bare file name with exactly one separator.
QString joinPath(const QString& folder, const QString& name);

} // namespace platform
