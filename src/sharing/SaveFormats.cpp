/*
 * Maps save-format numbers to the panel's list of extensions, and file names back to format
 * numbers.
 */
#include "sharing/SaveFormats.h"

#include "render/SaveJob.h"

#include <QFileInfo>

namespace saveformats {

QStringList panelFileTypes(int nFormat)
{
    // Any number other than JPEG's or TIFF's counts as PNG, so the list always holds all three
    // types, with the chosen one first.
    const int chosen = nFormat == imageformat::jpeg || nFormat == imageformat::tiff ? nFormat : imageformat::png;
    QStringList types{SaveJob::requiredFileType(chosen)};
    for (int format : {imageformat::jpeg, imageformat::tiff, imageformat::png}) {
        if (format != chosen)
            types << SaveJob::requiredFileType(format);
    }
    return types;
}

std::optional<int> formatOfName(const QString& path)
{
    // Only the text after the last dot counts, lower-cased: "a.b.JPEG" gives JPEG.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        return imageformat::jpeg;
    if (suffix == QLatin1String("tif") || suffix == QLatin1String("tiff"))
        return imageformat::tiff;
    if (suffix == QLatin1String("png"))
        return imageformat::png;
    return std::nullopt;
}

} // namespace saveformats
