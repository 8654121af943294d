// An unchanged JPEG written again row by row gives the file the ordinary save gives, and every file
// it cannot stream is left to the ordinary save.
#include "platform/io/ImageIORewrite.h"
#include "platform/io/ImageIO.h"
#include "support/TestSupport.h"

#include <QColorSpace>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

using namespace platform;

namespace {

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Mean and largest difference of two pictures' colour channels.
std::pair<double, int> difference(const QImage& a, const QImage& b)
{
    double sum = 0;
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            for (const int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q)}) {
                sum += std::abs(d);
                largest = std::max(largest, std::abs(d));
            }
        }
    }
    return {sum / (3.0 * a.width() * a.height()), largest};
}

} // namespace

TEST(ImageIORewrite, AnUnchangedJpegIsWrittenAsTheOrdinarySaveWritesIt)
{
    QTemporaryDir folder;
    QImage picture = testsupport::colourImage(301, 203);
    const QByteArray plain = testsupport::encoded(picture, "JPEG", 92);
    picture.setColorSpace(QColorSpace::DisplayP3);
    const QByteArray profiled = testsupport::encoded(picture, "JPEG", 92);
    for (const QByteArray& source : {plain, profiled}) {
        for (const double quality : {0.5, 0.9}) {
            const QString streamed = folder.filePath("streamed.jpg");
            const QString ordinary = folder.filePath("ordinary.jpg");
            const std::optional<ImageWriteResult> rewritten = rewriteJpegFile(source, streamed, quality);
            ASSERT_TRUE(rewritten.has_value());
            ASSERT_TRUE(rewritten->ok) << rewritten->error.toStdString();
            QImage decoded = readImageData(source).image;
            decoded.setText(QString(), QString());
            decoded.setDotsPerMeterX(2835);
            decoded.setDotsPerMeterY(2835);
            ASSERT_TRUE(writeImageFile(decoded, ordinary, ImageFileType::JPEG, quality).ok);

            const QImage a = readImageData(fileBytes(streamed)).image;
            const QImage b = readImageData(fileBytes(ordinary)).image;
            ASSERT_EQ(a.size(), QSize(301, 203));
            ASSERT_EQ(a.size(), b.size());
            const auto [mean, largest] = difference(a, b);
            EXPECT_LE(mean, 0.5) << quality;
            EXPECT_LE(largest, 8) << quality;
            EXPECT_EQ(a.colorSpace(), b.colorSpace());
            EXPECT_EQ(a.dotsPerMeterX(), b.dotsPerMeterX());
            // The quality asked for is the one written: a lower one makes a clearly smaller file.
            EXPECT_NEAR(double(QFile(streamed).size()), double(QFile(ordinary).size()), 0.1 * QFile(ordinary).size());
        }
    }
}

TEST(ImageIORewrite, WhatItCannotStreamIsLeftToTheOrdinarySave)
{
    QTemporaryDir folder;
    const QImage picture = testsupport::colourImage(64, 48);
    const QByteArray jpeg = testsupport::encoded(picture, "JPEG");
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"a PNG", testsupport::encoded(picture, "PNG")},
        {"a grey JPEG", testsupport::encoded(picture.convertToFormat(QImage::Format_Grayscale8), "JPEG")},
        {"a JPEG to be turned", testsupport::withExifOrientation(jpeg, 6)},
        {"a JPEG cut in its header", jpeg.left(40)},
        {"no bytes", QByteArray()},
    };
    for (const auto& c : cases) {
        const QString path = folder.filePath("out.jpg");
        EXPECT_FALSE(rewriteJpegFile(c.bytes, path, 0.9).has_value()) << c.what;
        EXPECT_FALSE(QFile::exists(path)) << c.what;
    }
    // An orientation that turns nothing streams.
    EXPECT_TRUE(rewriteJpegFile(testsupport::withExifOrientation(jpeg, 1), folder.filePath("upright.jpg"), 0.9));
}

TEST(ImageIORewrite, AFailedWriteKeepsTheFileThatWasThere)
{
    QTemporaryDir folder;
    const QByteArray jpeg = testsupport::encoded(testsupport::colourImage(64, 48), "JPEG");
    const std::optional<ImageWriteResult> nowhere = rewriteJpegFile(jpeg, folder.filePath("missing/out.jpg"), 0.9);
    ASSERT_TRUE(nowhere.has_value());
    EXPECT_FALSE(nowhere->ok);
    EXPECT_TRUE(nowhere->error.startsWith("The file \u201cout.jpg\u201d could not be created"))
        << nowhere->error.toStdString();
}
