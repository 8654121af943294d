#pragma once

#include <QString>
#include <QStringList>

// Picture file names: matching extensions in any case, and the name a saved picture gets.
namespace platform {

// A file-name pattern that matches `extension` in any case ("*.[jJ][pP][gG]" for "jpg"): the panels'
// filters match case-sensitively on Linux, and cameras write "IMG_0001.JPG" as often as ".jpg".
QString anyCasePattern(const QString& extension);

// The name a picture of the format whose extension is `extension` is saved under: `path` as typed when
// it already ends in that extension or in the other spelling of the same format (jpg and jpeg, tif and
// tiff), in any case; otherwise `path` with ".<extension>" added.
QString withFormatExtension(const QString& path, const QString& extension);

} // namespace platform
