#include "effects/BrowserDragOut.h"

#include "platform/SystemLog.h"

#include <QDir>
#include <QImageWriter>
#include <QMimeData>
#include <QSaveFile>
#include <QUrl>
#include <algorithm>
#include <unistd.h>

namespace browserdragout {

QString defaultFolder()
{
    const QString folder = QDir::temp().filePath(QStringLiteral("tavrin-drag-%1").arg(::getuid()));
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return folder;
}

QString safeFileName(const QString& name)
{
    QString safe = name;
    for (QChar& c : safe) {
        if (c == QLatin1Char('/') || c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = QLatin1Char('_');
    }
    if (std::all_of(safe.begin(), safe.end(), [](QChar c) { return c == QLatin1Char('.'); }))
        safe.prepend(QLatin1Char('_'));
    return safe;
}

namespace {

bool writeTiff(const QImage& image, const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&file, "tiff");
    return writer.write(image) && file.commit();
}

} // namespace

std::unique_ptr<QMimeData> dragOutMime(const BrowserItems& items, std::vector<int> indexes, const QString& folder)
{
    platform::systemLog(QStringLiteral("writeItemsAtIndexes"));
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    QList<QUrl> urls;
    for (int index : indexes) {
        if (index < 0 || index >= int(items.size()) || !items[std::size_t(index)].hasImageAndName())
            continue;
        const BrowserItem& item = items[std::size_t(index)];
        const QString path = QDir(folder).filePath(safeFileName(item.browse_name) + QStringLiteral(".tiff"));
        // A file that could not be written is not offered: the drop would find nothing there.
        if (writeTiff(item.browse_image, path))
            urls.append(QUrl::fromLocalFile(path));
    }
    if (urls.isEmpty())
        return nullptr;
    auto mime = std::make_unique<QMimeData>();
    mime->setUrls(urls);
    return mime;
}

} // namespace browserdragout
