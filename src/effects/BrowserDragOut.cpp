/*
 * Turns browser items into drag data made of TIFF files. dragOutMime keeps the unique, in-range
 * indexes whose items have an image and a name, writes each item as a TIFF into a new uniquely
 * named subfolder of the given folder, and returns MIME data holding the URLs of the files
 * written, or null when none can be offered. The default folder is this instance's prefixed folder
 * under the temp directory; removeUnowned passes that directory and prefix to
 * InstanceFolder::removeUnowned.
 */
#include "effects/BrowserDragOut.h"

#include "platform/services/FileHelpers.h"
#include "platform/services/InstanceFolder.h"
#include "platform/services/SystemLog.h"

#include <QBuffer>
#include <QDir>
#include <QImageWriter>
#include <QMimeData>
#include <QUrl>
#include <algorithm>

namespace browserdragout {

namespace {

const QString kPrefix = QStringLiteral("tavrin-drag-");

platform::InstanceFolder& instance()
{
    // A function-local static, created on first use; C++ makes that first initialisation
    // thread-safe.
    static platform::InstanceFolder folder(kPrefix);
    return folder;
}

// Created new, never through a link or over a file that is there.
bool writeTiff(const QImage& image, const QString& path)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The image is encoded in memory first and written with writeNewFile only if encoding
    // succeeded; a failure at either step returns false.
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "tiff");
    return writer.write(image) && platform::writeNewFile(path, bytes);
}

} // namespace

QString defaultFolder()
{
    return instance().path(QDir::tempPath());
}

void removeUnowned()
{
    platform::InstanceFolder::removeUnowned(QDir::tempPath(), kPrefix);
}

QString safeFileName(const QString& name)
{
    QString safe = name;
    // Slashes, control characters and DEL become underscores, so "a/b" gives "a_b" and a name
    // cannot reach into another folder.
    for (QChar& c : safe) {
        if (c == QLatin1Char('/') || c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = QLatin1Char('_');
    }
    // A name made only of dots, such as "..", becomes "_..", and an empty name becomes "_", so the
    // file name never means the folder itself or its parent.
    if (std::all_of(safe.begin(), safe.end(), [](QChar c) { return c == QLatin1Char('.'); }))
        safe.prepend(QLatin1Char('_'));
    return safe;
}

std::unique_ptr<QMimeData> dragOutMime(const BrowserItems& items, std::vector<int> indexes, const QString& folder)
{
    platform::systemLog(QStringLiteral("writeItemsAtIndexes"));
    // The indexes are taken by value, sorted and deduplicated, so each item is written once and
    // the caller's list is left as it was.
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    std::vector<const BrowserItem*> dragged;
    for (int index : indexes) {
        if (index >= 0 && index < int(items.size()) && items[std::size_t(index)].hasImageAndName())
            dragged.push_back(&items[std::size_t(index)]);
    }
    if (dragged.empty() || folder.isEmpty())
        return nullptr;
    // Each drag gets a fresh folder, so it never meets files left by earlier drags. Within one
    // drag, two items with the same name both map to one path; the second write is refused, so
    // only the first is offered.
    const QString dragFolder = platform::makeUniqueFolder(folder, QStringLiteral("drag-"));
    if (dragFolder.isEmpty())
        return nullptr;
    QList<QUrl> urls;
    for (const BrowserItem* item : dragged) {
        const QString path = QDir(dragFolder).filePath(safeFileName(item->browse_name) + QStringLiteral(".tiff"));
        // A file that could not be written is not offered: the drop would find nothing there.
        if (writeTiff(item->browse_image, path))
            urls.append(QUrl::fromLocalFile(path));
    }
    // Null when every write failed, just as when nothing was eligible.
    if (urls.isEmpty())
        return nullptr;
    auto mime = std::make_unique<QMimeData>();
    mime->setUrls(urls);
    return mime;
}

} // namespace browserdragout
