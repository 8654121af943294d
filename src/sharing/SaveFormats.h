#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The formats a save writes, as the save panel offers them and as file names say them.
namespace saveformats {

// The extensions the save panel allows: the chosen format's first (the one a name without another
// gets), then the other two, so a name typed with one of them is kept as typed.
QStringList panelFileTypes(int nFormat);
// The format (imageformat::jpeg, tiff, png) a file name's extension names, in any case and either
// spelling ("jpg" or "jpeg", "tif" or "tiff"); none for any other extension.
std::optional<int> formatOfName(const QString& path);

} // namespace saveformats
