#pragma once

#include "platform/Geometry.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <optional>

// A picture file as it was read: the bytes as read, so that later reads (crop, export) see the
// picture that was opened even when the file is replaced, and the picture decoded once.
struct CarriedDocument {
    QString path;
    QByteArray bytes;
    // Format_ARGB32_Premultiplied, upright, at the file's pixel size or smaller: large enough for the
    // display copy, which is all an open needs. Null on failure.
    QImage image;
    QSize pixelSize;        // the file's upright pixel size
    QString error;          // why the file could not be read; empty when it was
    bool cancelled = false; // the user stopped the read: nothing to tell, the error says what stopped
    bool ok() const { return !image.isNull(); }
};

// The open document: the loaded file (its path, its kept bytes and its pixel size), the display-size
// picture it was first shown as, the crop at full and at display size, the rotation and the crop flag.
// Plain data owned by the image carrier; the render and the save read it, never the carrier view.
// Main thread only; the preview and save threads get copies.
class EffectCarriedDocument {
public:
    // Reads and decodes a file; a failure leaves bytes and picture empty and says why. Only regular
    // files are read.
    static CarriedDocument read(const QString& path);
    // Decodes kept bytes with the same settings as the first read (turned upright, the same limits).
    static QImage decode(const QByteArray& bytes);

    // A read file becomes the document: its path and bytes; the pictures follow with `showPicture`.
    void open(const QString& path, const QByteArray& bytes);
    void open(const CarriedDocument& read) { open(read.path, read.bytes); }
    // The decoded picture shown at display size; the file's pixel size becomes the original size.
    void showPicture(platform::Size pixelSize, const QImage& shown);
    // Back to an uncropped, unturned document (a new picture replaces the old one).
    void resetEdits();
    // A crop in file pixels and its display-size copy.
    void setCrop(const QImage& crop, const QImage& small);

    const QString& imagepath() const { return imagepath_; }
    void setImagepath(const QString& path) { imagepath_ = path; }
    const QByteArray& imagedata() const { return imagedata_; }
    bool isloadimage() const { return isloadimage_; }
    void setIsloadimage(bool loaded) { isloadimage_ = loaded; }
    platform::Size originimagesize() const { return originimagesize_; }
    void setOriginimagesize(platform::Size size) { originimagesize_ = size; }
    const QImage& firstloadimage() const { return firstloadimage_; }
    const QImage& cropimage() const { return cropimage_; }
    const QImage& cropsmallimage() const { return cropsmallimage_; }
    bool iscroped() const { return iscroped_; }
    // The picture's turn in degrees ("rotation"): 0, 90, 180 or 270.
    int nRation() const { return nRation_; }
    void setNRation(int degrees);
    // The size a save at the original size writes: the crop's, else the loaded file's, swapped for a
    // quarter turn. Nothing for a rotation other than 0, 90, 180 or 270, or without a picture.
    std::optional<QSize> outputSize() const;
    // The display-size picture the render starts from: the crop when there is one.
    const QImage& baseimage() const { return iscroped_ ? cropsmallimage_ : firstloadimage_; }
    // Pixels per point of the display-size pictures: they are made for the screen's density, while
    // the carrier's geometry stays in points.
    double displayPixelRatio() const { return displayPixelRatio_; }
    void setDisplayPixelRatio(double ratio) { displayPixelRatio_ = ratio > 0 ? ratio : 1.0; }

    // Grows whenever the base picture changes (load, crop, rotation, mirror), so caches made from an
    // older base can tell.
    quint64 baseGeneration() const { return baseGeneration_; }
    void noteBaseChanged() { ++baseGeneration_; }

private:
    QString imagepath_;
    QByteArray imagedata_;
    bool isloadimage_ = false;
    platform::Size originimagesize_;
    QImage firstloadimage_;
    QImage cropimage_;
    QImage cropsmallimage_;
    bool iscroped_ = false;
    int nRation_ = 0;
    double displayPixelRatio_ = 1.0;
    quint64 baseGeneration_ = 0;
};
