/*
 * Finds the built-in, user and texture folders for each kind and lists a gallery's entries from
 * them, with user styles taking the place of same-named built-ins. It also reads icons within
 * fixed size limits, picks unused style names and copies a style with its icon. It checks whether
 * a style file sits directly in a folder.
 */
#include "text/TextStyleLibrary.h"

#include "platform/io/ImageIO.h"
#include "platform/services/ProgramPaths.h"
#include "render/TextStyleFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace TextStyleLibrary {

namespace {

// An icon is 72 x 72; a picture far larger is not one and is not decoded.
constexpr int kMaxIconSide = 1024;
// Nor is a file longer than the largest icon could be, uncompressed: it is not even read.
constexpr qint64 kMaxIconBytes = qint64(kMaxIconSide) * kMaxIconSide * 8 + (qint64(1) << 20);

QStringList iconNames(const QString& folder)
{
    if (folder.isEmpty())
        return {};
    QStringList names;
    // System and hidden files are listed too, sorted by name so galleries keep a stable order.
    const QStringList all = QDir(folder).entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
    for (const QString& name : all) {
        // Only the exact lowercase suffix counts: a.PNG is skipped.
        if (QFileInfo(name).suffix() == QLatin1String("png"))
            names.append(name);
    }
    return names;
}

QString xmlFor(const QString& folder, const QString& pngName)
{
    // Only the last suffix is swapped: a.b.png pairs with a.b.xml.
    return platform::joinPath(folder, QFileInfo(pngName).completeBaseName() + QStringLiteral(".xml"));
}

// An icon whose style file is gone or unreadable is no style: a press on it could only fail.
bool readable(const QString& folder, const QString& pngName)
{
    return TextStyleFile::read(xmlFor(folder, pngName)).has_value();
}

TextStyleEntry entryFor(const QString& folder, const QString& pngName)
{
    // Listing leaves the picture empty; only the path is filled.
    return {xmlFor(folder, pngName), QImage()};
}

bool namesAStyle(const QString& folder, const QString& base)
{
    if (folder.isEmpty())
        return false;
    const QDir dir(folder);
    // Either half of a style reserves its name, so a lone icon or a lone XML file blocks it.
    return QFileInfo::exists(dir.filePath(base + QStringLiteral(".png"))) ||
           QFileInfo::exists(dir.filePath(base + QStringLiteral(".xml")));
}

} // namespace

QString folderName(int kind)
{
    switch (kind) {
    case 0:
        return QStringLiteral("TextStyleResourcesIn.bundle");
    case 1:
        return QStringLiteral("TextStyleResourcesOut.bundle");
    default:
        // Any kind other than 0 or 1 names the All folder.
        return QStringLiteral("TextStyleResourcesAll.bundle");
    }
}

QString builtInFolder(int kind)
{
    return platform::joinPath(platform::resourcesPath(), folderName(kind));
}

QString userFolder(int kind)
{
    return platform::joinPath(platform::programFolderPath(), folderName(kind));
}

QString textureFolder()
{
    return platform::joinPath(platform::resourcesPath(), QStringLiteral("textpattern.bundle"));
}

std::vector<TextStyleEntry> list(const QString& builtIn, const QString& user)
{
    // builtInNames is appended in step with entries, so a built-in's index in it is its index in
    // entries.
    std::vector<TextStyleEntry> entries;
    QStringList builtInNames;
    for (const QString& name : iconNames(builtIn)) {
        if (!readable(builtIn, name))
            continue;
        builtInNames.append(name);
        entries.push_back(entryFor(builtIn, name));
    }
    for (const QString& name : iconNames(user)) {
        if (!readable(user, name))
            continue;
        const qsizetype shadowed = builtInNames.indexOf(name);
        // Example: built-ins a and b with user b and c list as a, the user's b in b's slot, then
        // c.
        if (shadowed >= 0)
            entries[size_t(shadowed)] = entryFor(user, name);
        else
            entries.push_back(entryFor(user, name));
    }
    return entries;
}

QImage readIcon(const QString& pngPath)
{
    // One that is not an icon-sized picture is refused from its length or its header, and a decode
    // that still runs after a moment is stopped.
    if (QFileInfo(pngPath).size() > kMaxIconBytes)
        return {};
    // The length cap is 1024 × 1024 × 8 bytes plus 1 MiB, 9 MiB; a missing file has length 0 and
    // passes on to the reader.
    platform::ImageReadLimits limits;
    limits.maxSide = kMaxIconSide;
    limits.maxPixels = qint64(kMaxIconSide) * kMaxIconSide;
    limits.milliseconds = 1000;
    // A refused or failed read gives a null image.
    return platform::readImageFile(pngPath, nullptr, limits).image;
}

QString nextFreeName(const QString& user, const QString& builtIn)
{
    for (int number = 1;; ++number) {
        // Three digits at least, zero-padded: textstyle001, textstyle002 and on; past 999 the
        // names simply grow longer.
        const QString base = QStringLiteral("textstyle%1").arg(number, 3, 10, QLatin1Char('0'));
        if (!namesAStyle(user, base) && !namesAStyle(builtIn, base))
            return base;
    }
}

bool copyStyle(const QString& xmlFrom, const QString& xmlTo)
{
    const QString pngTo = TextStyleFile::iconPath(xmlTo);
    // QFile::copy does not overwrite, so an existing target also fails the copy.
    if (!QFileInfo(xmlFrom).isFile() || !QFile::copy(xmlFrom, xmlTo))
        return false;
    const QString pngFrom = TextStyleFile::iconPath(xmlFrom);
    if (!QFileInfo(pngFrom).isFile() || !QFile::copy(pngFrom, pngTo)) {
        // Without its icon the XML copy is removed, so a style is copied whole or not at all.
        QFile::remove(xmlTo);
        return false;
    }
    return true;
}

bool liesIn(const QString& xmlPath, const QString& folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    // A missing folder has no canonical path and contains nothing; files in its subfolders do not
    // count as lying in it.
    return !canonical.isEmpty() && QFileInfo(QFileInfo(xmlPath).absolutePath()).canonicalFilePath() == canonical;
}

} // namespace TextStyleLibrary
