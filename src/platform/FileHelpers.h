#pragma once

#include <QString>

namespace platform {

// Deletes the folder at `path` with everything in it. A symbolic link at `path` is removed as a
// link: the folder it points to and its contents stay. Links further down are removed as links
// too. Returns false when something could not be deleted.
bool removeFolderNoFollow(const QString& path);

} // namespace platform
