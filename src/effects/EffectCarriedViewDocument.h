#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// A picture file as the document keeps it: the bytes as read, so that later reads (crop, export)
// see the picture that was opened even when the file is replaced, and the picture decoded once.
struct CarriedDocument {
    QByteArray bytes;
    QImage image; // Format_ARGB32_Premultiplied at the file's pixel size; null on failure
    bool ok() const { return !image.isNull(); }
};

// Reads and decodes a file; a failure leaves both fields empty. Only regular files are read.
CarriedDocument readCarriedDocument(const QString& path);

// Decodes kept bytes with the same settings as the first read (no EXIF turn, the same limits).
QImage decodeCarriedBytes(const QByteArray& bytes);

// The header alone: true when the file is a picture whose size we can open.
bool canReadPictureFile(const QString& path);

// The sentence shown when a file cannot be opened.
QString unreadablePictureText(const QString& path);
