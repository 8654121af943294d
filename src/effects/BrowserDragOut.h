#pragma once

#include "render/BrowserItem.h"

#include <QString>
#include <memory>
#include <vector>

class QMimeData;

// Thumbnails dragged out of the browser become TIFF files named after their items.
namespace browserdragout {

// A folder of the user's own (mode 0700) under the temporary folder, so nobody else's files are
// overwritten and nobody else reads ours.
QString defaultFolder();
// The name made safe as a file name in one folder: "/", NUL and control characters become "_", and
// a name of dots only (".", "..") gets a "_" in front.
QString safeFileName(const QString& name);
// Writes "<name>.tiff" into `folder` for each item at `indexes` (increasing order, items without a
// picture or a name skipped) and lists the files written; null when none was.
std::unique_ptr<QMimeData> dragOutMime(const BrowserItems& items, std::vector<int> indexes, const QString& folder);

} // namespace browserdragout
