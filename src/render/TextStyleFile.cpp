#include "render/TextStyleFile.h"

#include "platform/io/XmlDocument.h"
#include "render/TextStyleKeys.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

namespace TextStyleFile {

namespace {

const QString kRoot = QStringLiteral("root");
const QString kObject = QStringLiteral("SpriteObject");

// A style file is a few kilobytes; anything far larger is not one, and is not read into memory.
constexpr qint64 kMaxFileBytes = 1 << 20;

} // namespace

bool write(const QString& path, const TextStyleRecord& record)
{
    platform::XmlDocument document;
    platform::XmlNode& root = document.makeRoot(kRoot);
    platform::XmlNode object;
    object.name = kObject;
    for (const QString& key : record.keys())
        object.attributes.append({key, record.value(key)});
    root.children.push_back(std::move(object));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!document.write(file, platform::XmlDocument::Layout::Indented)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

std::optional<TextStyleRecord> read(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > kMaxFileBytes)
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    platform::XmlDocument document;
    // As much as the file holds: a read allocates all it is asked for, which for every style at start-up
    // is the largest size allowed.
    if (!document.read(file.read(std::min(file.size(), kMaxFileBytes) + 1)))
        return std::nullopt;
    const platform::XmlNode* root = document.root();
    if (!root)
        return std::nullopt;
    TextStyleRecord record;
    for (const platform::XmlNode& child : root->children) {
        if (!child.isElement())
            continue;
        for (const auto& [key, value] : child.attributes) {
            if (key != QLatin1String(TextStyleKey::textStyleSelectIndex) && isTextStyleKey(key))
                record.set(key, value);
        }
    }
    return record;
}

void prepareForSaving(TextStyleRecord& record)
{
    record.set(QString::fromLatin1(TextStyleKey::strTextString), QStringLiteral("A"));
    const QString image = QString::fromLatin1(TextStyleKey::imagePath_t);
    if (record.contains(image))
        record.set(image, QFileInfo(record.value(image)).fileName());
}

namespace {

// The regular file `name` directly inside `folder`, by its full path; empty when there is none (a link
// out of the folder counts as outside it).
QString regularFileIn(const QString& folder, const QString& name)
{
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    const QFileInfo file(QDir(folder).filePath(name));
    const QString canonical = file.canonicalFilePath();
    if (canonicalFolder.isEmpty() || canonical.isEmpty() || !file.isFile() ||
        QFileInfo(canonical).absolutePath() != canonicalFolder)
        return {};
    return canonical;
}

} // namespace

QString resolveImagePath(const QString& value, const QString& textureFolder, const QStringList& chosen)
{
    const QString name = QFileInfo(value).fileName();
    if (name.isEmpty())
        return name;
    if (QFileInfo(name).suffix() == QLatin1String("jpg")) {
        if (const QString texture = regularFileIn(textureFolder, name); !texture.isEmpty())
            return texture;
    }
    for (const QString& place : chosen) {
        const QFileInfo info(place);
        if (info.isDir()) {
            if (const QString mine = regularFileIn(place, name); !mine.isEmpty())
                return mine;
        } else if (info.fileName() == name && info.isFile() && info.isAbsolute()) {
            return info.absoluteFilePath();
        }
    }
    return name;
}

QString iconPath(const QString& xmlPath)
{
    const QFileInfo info(xmlPath);
    return QDir(info.path()).filePath(info.completeBaseName() + QStringLiteral(".png"));
}

} // namespace TextStyleFile
