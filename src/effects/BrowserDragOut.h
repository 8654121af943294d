#pragma once

#include "render/BrowserItem.h"

#include <QString>
#include <memory>
#include <vector>

class QMimeData;

// Thumbnails dragged out of the browser become TIFF files named after their items.
namespace browserdragout {

// This run's folder for dragged thumbnails in the temporary folder: the user's alone (mode 0700),
// under a name nobody can guess and held by this run, so nobody else can plant a link there or read
// the files; empty when it cannot be made.
QString defaultFolder();
// At start-up: removes the drag folders of runs that have ended.
void removeUnowned();
// The name made safe as a file name in one folder: "/", NUL and control characters become "_", and
// a name of dots only (".", "..") gets a "_" in front.
QString safeFileName(const QString& name);
// Writes "<name>.tiff" into a new folder of its own inside `folder` for each item at `indexes`
// (increasing order, items without a picture or a name skipped), so a drag never replaces the files of
// another whose drop may still be reading them, and lists the files written; null when none was.
std::unique_ptr<QMimeData> dragOutMime(const BrowserItems& items, std::vector<int> indexes, const QString& folder);

} // namespace browserdragout
