#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// A picture file as the document keeps it: the bytes as read, so that later reads (crop, export)
// see the picture that was opened even when the file is replaced, and the picture decoded once.
struct CarriedDocument {
    QByteArray bytes;
    QImage image;  // Format_ARGB32_Premultiplied at the file's upright pixel size; null on failure
    QString error; // why the file could not be read; empty when it was
    bool ok() const { return !image.isNull(); }
};

// Reads and decodes a file; a failure leaves bytes and picture empty and says why. Only regular files
// are read.
CarriedDocument readCarriedDocument(const QString& path);

// Decodes kept bytes with the same settings as the first read (turned upright, the same limits).
QImage decodeCarriedBytes(const QByteArray& bytes);
