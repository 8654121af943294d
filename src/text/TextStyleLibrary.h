#pragma once

#include "text/TextStyleEntry.h"

#include <QString>
#include <vector>

// Where the text styles of each kind live and the file work of the galleries. Kind 0 holds fill
// styles, 1 outline styles, any other value whole styles. Built-in styles sit among the program's
// resources and are only read; the user's own styles, added or saved, sit in a folder of the same
// name under the program's folder.
namespace TextStyleLibrary {

QString folderName(int kind);
QString builtInFolder(int kind);
QString userFolder(int kind);
// The fill textures a style's ".jpg" image names.
QString textureFolder();

// The styles of a gallery: the built-in folder's, then the user folder's, each sorted by name. A
// style is any file whose extension is exactly "png"; its entry names the ".xml" of the same base
// name, and is listed only when that file reads as a style. A user style with a built-in's base name
// takes that built-in's place, so a saved copy of a built-in shows where the built-in was. A folder
// that cannot be listed adds nothing. The entries come without their icons: readIcon reads each.
std::vector<TextStyleEntry> list(const QString& builtIn, const QString& user);

// The icon of a style file as the gallery shows it: a null picture when it is not a regular file, is
// larger than any icon or does not decode. Bounded in time and memory like any read.
QImage readIcon(const QString& pngPath);

// The base name for a new style: "textstyle" and the first number from 1 on, written with at least
// three digits, that names no ".png" or ".xml" in either folder, so it never shadows a built-in.
QString nextFreeName(const QString& user, const QString& builtIn);

// Copies a style's XML and icon to `xmlTo` and the ".png" beside it. When either copy fails, whatever
// was copied is removed again and the answer is false.
bool copyStyle(const QString& xmlFrom, const QString& xmlTo);

// Whether the style file lies directly in `folder`, compared by canonical paths; no when either is missing.
bool liesIn(const QString& xmlPath, const QString& folder);

} // namespace TextStyleLibrary
