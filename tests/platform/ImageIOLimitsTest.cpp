// Files of the kinds that held the reader for minutes or gigabytes end quickly, opened or refused
// with a reason, and a decode stops at its time bound or when cancelled.
#include "platform/io/ImageIO.h"
#include "platform/io/ImageIOGuard.h"
#include "platform/io/ImageIOHeader.h"
#include "platform/io/ImageIOScaled.h"
#include "support/HostilePictures.h"
#include "support/TestSupport.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace platform;

namespace {

class ImageIOLimits : public ::testing::Test {
protected:
    void SetUp() override { folder = testsupport::makeTempFolder(dir); }
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = folder + "/" + name;
        testsupport::writeFile(path, bytes);
        return path;
    }

    QTemporaryDir dir;
    QString folder;
};

QByteArray cut(const QByteArray& bytes)
{
    return bytes.left(bytes.size() * 2 / 3);
}

} // namespace

TEST_F(ImageIOLimits, EveryKindOfHostileFileEndsQuicklyWithItsReason)
{
    const QImage photo = testsupport::colourImage(120, 90);
    const QByteArray jpeg = testsupport::encoded(photo, "JPEG");
    const QByteArray png = testsupport::encoded(photo, "PNG");
    const QByteArray tiff = testsupport::encoded(photo, "TIFF");
    QByteArray badLength = hostile::jpegWithSegmentLength(1);

    struct Case {
        QString name;
        QByteArray bytes;
        ImageReadStatus status;
        QString says; // empty: it opens
    };
    std::vector<Case> cases = {
        {"photo.jpg", jpeg, ImageReadStatus::Ok, {}},
        {"photo.png", png, ImageReadStatus::Ok, {}},
        {"photo.tif", tiff, ImageReadStatus::Ok, {}},
        // The format comes from the bytes: a JPEG named as a PNG opens.
        {"misnamed.png", jpeg, ImageReadStatus::Ok, {}},
        {"line.png",
         hostile::pngResized(testsupport::encoded(testsupport::solidImage(20000, 1, Qt::black), "PNG"), 20000, 1),
         ImageReadStatus::Ok,
         {}},
        {"ten-scans.jpg", hostile::progressiveJpeg(64, 48, 60), ImageReadStatus::Ok, {}},
        {"claims.png", testsupport::pngClaiming(100000, 100000), ImageReadStatus::CannotDecode,
         "is too large (100000 \u00d7 100000 pixels; the largest picture that opens has 20000 pixels a side "
         "and 150 million pixels in all)."},
        {"square.png", testsupport::pngClaiming(20000, 20000), ImageReadStatus::CannotDecode,
         "is too large (20000 \u00d7 20000 pixels"},
        {"over-side.png", testsupport::pngClaiming(20001, 20001), ImageReadStatus::CannotDecode, "is too large"},
        {"deep.png", hostile::deepPngClaiming(13000, 12000), ImageReadStatus::CannotDecode,
         "is too large (13000 \u00d7 12000 pixels"},
        {"claims.jpg", testsupport::jpegClaiming(65000, 65000), ImageReadStatus::CannotDecode, "is too large"},
        {"area.jpg", testsupport::jpegClaiming(15000, 12000), ImageReadStatus::CannotDecode, "is too large"},
        {"claims.tif", hostile::tiffClaiming(60000, 50000), ImageReadStatus::CannotDecode,
         "is too large (60000 \u00d7 50000 pixels"},
        {"claims-big.tif", hostile::bigTiffClaiming(100000, 100000), ImageReadStatus::CannotDecode,
         "is too large (100000 \u00d7 100000 pixels"},
        {"chunk.png", hostile::pngWithHugeChunk(), ImageReadStatus::CannotDecode, "is damaged"},
        {"strips.tif", hostile::tiffWithStrips(0x40000000), ImageReadStatus::CannotDecode, "is damaged"},
        {"scans.jpg", hostile::progressiveJpeg(64, 48, 1000), ImageReadStatus::CannotDecode,
         "is damaged: it repeats its picture in 1000 scans, and a picture needs no more than 100."},
        {"more-scans.jpg", hostile::progressiveJpeg(64, 48, 5000), ImageReadStatus::CannotDecode, "5000 scans"},
        {"marker.jpg", badLength, ImageReadStatus::CannotDecode, "is damaged"},
        {"long-marker.jpg", hostile::jpegWithSegmentLength(0xfff0), ImageReadStatus::CannotDecode, "is damaged"},
        // Bytes after the end of the picture (a phone's video, a trailer) do not make a broken length
        // look like a file cut short.
        {"marker-trailer.jpg", hostile::jpegWithSegmentLength(0xfff0) + QByteArray(64, '\0'),
         ImageReadStatus::CannotDecode, "is damaged"},
        {"cut.jpg", cut(jpeg), ImageReadStatus::CannotDecode, "is incomplete: it ends before the picture does."},
        {"cut.png", cut(png), ImageReadStatus::CannotDecode, "is incomplete"},
        {"cut.tif", cut(tiff), ImageReadStatus::CannotDecode, "is incomplete"},
    };
    for (const hostile::Picture& p : hostile::disguised())
        cases.push_back({p.name, p.bytes, ImageReadStatus::CannotDecode, "is not a JPEG, PNG or TIFF picture."});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const QString path = write(c.name, c.bytes);
        QElapsedTimer timer;
        timer.start();
        const ImageReadResult r = readImageFile(path);
        EXPECT_LT(timer.elapsed(), 10000) << "ends within 10 s";
        EXPECT_EQ(r.status, c.status) << r.error.toStdString();
        if (c.says.isEmpty()) {
            EXPECT_FALSE(r.image.isNull());
            EXPECT_TRUE(imageFileProblem(path).isEmpty());
            continue;
        }
        EXPECT_TRUE(r.image.isNull());
        EXPECT_TRUE(r.error.startsWith("The file \u201c" + c.name + "\u201d ")) << r.error.toStdString();
        EXPECT_TRUE(r.error.contains(c.says)) << r.error.toStdString();
        // The check a drop makes on the main thread finds the same without a decoder.
        timer.restart();
        EXPECT_EQ(imageFileProblem(path), r.error);
        EXPECT_LT(timer.elapsed(), 1000);
        // So do the smaller decode and the size query.
        EXPECT_FALSE(readImageFileScaled(path, QSize(64, 64)).ok());
        if (!c.says.contains("too large")) {
            EXPECT_FALSE(readImageFileSize(path).isValid());
        }
    }
}

TEST_F(ImageIOLimits, ADeepPictureRefusedForItsSizeSaysSo)
{
    // 12000 x 10000 at 16 bits a sample is 960 MB decoded: within the limits, and read as such.
    ImageReadLimits small;
    small.maxSide = 100;
    small.maxPixels = 100 * 100;
    const ImageReadResult r = readImageData(hostile::deepPngClaiming(120, 4), small);
    EXPECT_EQ(r.status, ImageReadStatus::CannotDecode);
    EXPECT_TRUE(r.error.contains("is too large (120 \u00d7 4 pixels; the largest picture that opens has 100 pixels "
                                 "a side and 0.01 million pixels in all)."))
        << r.error.toStdString();
    // With the pixel limit raised, the decoder's allocation limit is what refuses a deep picture: it is
    // too large for that too, not damaged.
    ImageReadLimits wide;
    wide.maxPixels = kMaxImagePixels;
    const ImageReadResult over = readImageData(hostile::deepPngClaiming(13000, 12500), wide);
    EXPECT_TRUE(over.error.contains("is too large (13000 \u00d7 12500 pixels")) << over.error.toStdString();
    const ImageReadResult deep = readImageData(
        testsupport::encoded(testsupport::colourImage(40, 30).convertToFormat(QImage::Format_RGBA64), "PNG"));
    ASSERT_TRUE(deep.ok()) << deep.error.toStdString();
    EXPECT_EQ(deep.image.format(), QImage::Format_ARGB32_Premultiplied);
}

TEST_F(ImageIOLimits, ADecodeStopsAtItsTimeBoundOrWhenCancelled)
{
    const QByteArray jpeg = testsupport::encoded(testsupport::colourImage(2400, 1800), "JPEG");
    const QByteArray png = testsupport::encoded(testsupport::colourImage(2400, 1800), "PNG");
    for (const QByteArray& bytes : {jpeg, png}) {
        ImageReadLimits bounded;
        bounded.milliseconds = 1;
        const ImageReadResult late = readImageData(bytes, bounded);
        EXPECT_EQ(late.status, ImageReadStatus::TimedOut);
        EXPECT_TRUE(late.image.isNull());
        EXPECT_EQ(late.error, "The picture data took longer than 0.001 seconds to decode and was refused.");

        const std::atomic<bool> cancel{true};
        ImageReadLimits cancelled;
        cancelled.cancel = &cancel;
        const ImageReadResult stopped = readImageData(bytes, cancelled);
        EXPECT_EQ(stopped.status, ImageReadStatus::Cancelled);
        EXPECT_TRUE(stopped.image.isNull());

        EXPECT_TRUE(readImageData(bytes).ok());
    }
}

// The bound is the decoding thread's own work: a decode that waits for a busy machine is not refused.
TEST_F(ImageIOLimits, WaitingDoesNotCountAgainstTheTimeBound)
{
    const QByteArray bytes("0123456789");
    ImageIOGuard guard(bytes, 20, nullptr);
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
    char read[4];
    EXPECT_EQ(guard.read(read, 4), 4);
    EXPECT_FALSE(guard.timedOut());
}

TEST(ImageIOHeader, FormatComesFromTheFirstBytes)
{
    EXPECT_EQ(sniffImageFormat(QByteArray("\xff\xd8\xff\xe0", 4)), ImageFormat::JPEG);
    EXPECT_EQ(sniffImageFormat(QByteArray("\x89PNG\r\n\x1a\n", 8)), ImageFormat::PNG);
    EXPECT_EQ(sniffImageFormat(QByteArray("II*\0", 4)), ImageFormat::TIFF);
    EXPECT_EQ(sniffImageFormat(QByteArray("MM\0*", 4)), ImageFormat::TIFF);
    EXPECT_EQ(sniffImageFormat(QByteArray("II+\0", 4)), ImageFormat::TIFF);
    EXPECT_EQ(sniffImageFormat("GIF89a"), ImageFormat::Unknown);
    EXPECT_EQ(sniffImageFormat("<svg"), ImageFormat::Unknown);
    EXPECT_EQ(sniffImageFormat(QByteArray("\xff\xd8", 2)), ImageFormat::Unknown);

    const ImageHeader progressive = readImageHeader(hostile::progressiveJpeg(64, 48, 12));
    EXPECT_EQ(progressive.size, QSize(64, 48));
    EXPECT_EQ(progressive.scans, 12);
    EXPECT_EQ(progressive.problem, ImageHeader::Problem::None);
    // A directory whose last entry runs past the end of the file (found by the fuzzer): the walk stops
    // at the end instead of reading beyond it.
    const QByteArray shortDirectory = QByteArray::fromBase64(
        "SUkrAAgAAAAQAAAAAAAAAAIAAAAAAAAAAAEQAAEAAAAAAAAAoIYBAAAAAAABARAAAQAAAAAAAACghgEAAAAAAAAAAB0dHR0dHR0dHR0dHR0d"
        "HR0dHR0dHR0dHR0dHR0dHR0dHR0dHR0dHR0dAAAAAAA=");
    EXPECT_EQ(readImageHeader(shortDirectory.left(62)).problem, ImageHeader::Problem::Truncated);
    EXPECT_EQ(readImageHeader(shortDirectory).size, QSize(100000, 100000));

    const ImageHeader deep = readImageHeader(hostile::deepPngClaiming(7, 5));
    EXPECT_EQ(deep.size, QSize(7, 5));
    EXPECT_EQ(deep.bytesPerPixel, 8);
}
