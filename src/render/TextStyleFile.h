#pragma once

#include "render/TextStyleRecord.h"

#include <QString>
#include <optional>

// Text-style files: "<name>.xml", a root element holding one "SpriteObject" whose attributes are a
// style record, beside its icon "<name>.png".
namespace TextStyleFile {

// Writes `record` to `path` as an indented XML document, atomically: a failed write leaves the old
// file as it was.
bool write(const QString& path, const TextStyleRecord& record);

// The record keys among the attributes of the root's children (later children win), except the
// gallery position "textStyleSelectIndex". Nothing when `path` is not a regular file or not
// well-formed XML.
std::optional<TextStyleRecord> read(const QString& path);

// Save's rules for a record written from a text object: the sample text "A", and of the fill
// image's path only its file name.
void prepareForSaving(TextStyleRecord& record);

// What an "imagePath_t" read from a file names, by its file name only: a name with the extension
// "jpg" that is a regular file directly inside `textureFolder`, else a regular file of that name
// directly inside one of the `chosen` folders, or one of the `chosen` pictures itself (the places the
// user picked fill pictures from). Found, it is the file's full path; anywhere else it stays a bare
// file name, which names no file.
QString resolveImagePath(const QString& value, const QString& textureFolder, const QStringList& chosen = {});

// The icon beside a style file: the same path with the extension "png".
QString iconPath(const QString& xmlPath);

} // namespace TextStyleFile
