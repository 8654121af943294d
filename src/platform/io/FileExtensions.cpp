/*
 * Matches picture extensions in any case. One function builds a glob with a bracket pair for each
 * letter; the other adds an extension unless the path's suffix already names the same format.
 */
#include "platform/io/FileExtensions.h"

#include <QFileInfo>

namespace platform {

namespace {

// Both spellings of one format.
bool sameFormat(const QString& suffix, const QString& extension)
{
    const QString a = suffix.toLower();
    const QString b = extension.toLower();
    if (a == b)
        return true;
    const auto pair = [&](const char* one, const char* other) {
        return (a == QLatin1String(one) && b == QLatin1String(other)) ||
               (a == QLatin1String(other) && b == QLatin1String(one));
    };
    // Only these two pairs count as one format beyond plain equality; "JPG" against "jpg" is
    // already equal after lowering.
    return pair("jpg", "jpeg") || pair("tif", "tiff");
}

} // namespace

QString anyCasePattern(const QString& extension)
{
    QString pattern = QStringLiteral("*.");
    for (const QChar c : extension) {
        const QChar lower = c.toLower();
        const QChar upper = c.toUpper();
        // Characters without case, such as digits, go in as they are: "tif2" gives
        // "*.[tT][iI][fF]2".
        if (lower == upper)
            pattern += c;
        else
            pattern += QLatin1Char('[') + lower + upper + QLatin1Char(']');
    }
    return pattern;
}

QString withFormatExtension(const QString& path, const QString& extension)
{
    // An empty path or extension comes back unchanged. "photo.JPEG" with "jpg" stays as typed;
    // "photo.png" with "jpg" becomes "photo.png.jpg".
    if (path.isEmpty() || extension.isEmpty() || sameFormat(QFileInfo(path).suffix(), extension))
        return path;
    return path + QLatin1Char('.') + extension;
}

} // namespace platform
