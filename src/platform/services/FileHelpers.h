#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// Deletes the folder at `path` with everything in it. A symbolic link at `path` is removed as a
// link: the folder it points to and its contents stay. Links further down are removed as links
// too. Returns false when something could not be deleted.
bool removeFolderNoFollow(const QString& path);

// Makes the folder at `path` (its parent must exist) for this user alone, or accepts the one there
// when it is a real folder (not a link) that this user owns; its mode is brought down to 0700. A link,
// a file or another user's folder in its place is refused, with a sentence for the user in `error`.
bool makePrivateFolder(const QString& path, QString* error = nullptr);

// Makes a new folder of this user alone inside `parent`, named `prefix` and six random characters,
// which nobody can have made before; empty with a sentence in `error` when it cannot be made.
QString makeUniqueFolder(const QString& parent, const QString& prefix, QString* error = nullptr);

// Writes `bytes` into a new file at `path` (mode 0600); an existing file or link there is never
// opened, followed or replaced. False when the file could not be made or written whole (what was
// made is then removed).
bool writeNewFile(const QString& path, const QByteArray& bytes);

} // namespace platform
