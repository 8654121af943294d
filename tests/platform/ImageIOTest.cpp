/*
 * Tests the reading and writing functions from the outside. Pictures come back as premultiplied
 * ARGB32 at ratio 1, turned upright by their orientation. Every bad file is refused with a
 * sentence that names it, and the structure check alone finds the same reason. JPEG is flattened
 * onto white, PNG is compressed at the fast level, quality is clamped, and a failed write leaves
 * the target as it was. The fixture gives each test its own temporary folder, which is removed
 * with the fixture.
 */
#include "platform/io/ImageIO.h"

#include "support/TestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace platform;

namespace {

// Returns the whole file, or an empty array when it cannot be opened. The write tests use it to
// compare old contents byte for byte.
QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Red above, blue below: colours that survive JPEG.
QImage twoBands(int w, int h)
{
    // The first h / 2 rows are red and the rest blue. With h = 12, rows 0 to 5 are red and rows 6
    // to 11 blue, and the test samples rows 0 and 11.
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(qRgb(0, 0, 255));
    for (int y = 0; y < h / 2; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    return image;
}

// A 4 x 3 picture with an opaque corner pattern and one half-transparent pixel.
QImage translucentImage()
{
    QImage image = testsupport::cornerImage(4, 3);
    // Alpha 128 is stored premultiplied, so this pixel's channels are roughly halved. A lossless
    // round trip must give back those exact stored values.
    image.setPixel(1, 1, qPremultiply(qRgba(200, 100, 50, 128)));
    return image;
}

class ImageIOTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
};

} // namespace

TEST_F(ImageIOTest, SizeLimits)
{
    struct Case {
        QSize size;
        bool allowed;
    };
    // Only the side rule is tested here. 20000 a side passes in either direction and 20001 fails,
    // and zero, negative and invalid sizes fail. 20000 × 20000 passes this function even though a
    // file of that size is refused elsewhere for its 400 million pixels.
    const Case cases[] = {
        {{1, 1}, true},      {{20000, 20}, true}, {{20, 20000}, true},     {{20000, 20000}, true},
        {{20001, 1}, false}, {{1, 20001}, false}, {{0, 5}, false},         {{5, 0}, false},
        {{-1, 5}, false},    {{QSize()}, false},  {{65535, 65535}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(imageSizeAllowed(c.size), c.allowed) << c.size.width() << "x" << c.size.height();
}

TEST_F(ImageIOTest, WritesAndReadsEachFormat)
{
    struct Case {
        ImageFileType type;
        const char* name;
        bool lossless;
    };
    const Case cases[] = {
        {ImageFileType::PNG, "a.png", true},
        {ImageFileType::TIFF, "a.tiff", true},
        {ImageFileType::JPEG, "a.jpg", false},
    };
    // PNG and TIFF get the translucent picture and must return every pixel exactly. JPEG gets the
    // two bands and is checked only for which colour lies where.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage original = c.lossless ? translucentImage() : twoBands(16, 12);
        const ImageWriteResult written = writeImageFile(original, path(c.name), c.type, 1.0);
        ASSERT_TRUE(written.ok) << written.error.toStdString();
        EXPECT_TRUE(written.error.isEmpty());

        const ImageReadResult read = readImageFile(path(c.name));
        ASSERT_TRUE(read.ok()) << read.error.toStdString();
        EXPECT_TRUE(read.error.isEmpty());
        EXPECT_EQ(read.image.size(), original.size());
        EXPECT_EQ(read.image.format(), QImage::Format_ARGB32_Premultiplied);
        EXPECT_EQ(read.image.devicePixelRatio(), 1.0);
        if (c.lossless) {
            for (int y = 0; y < original.height(); ++y)
                for (int x = 0; x < original.width(); ++x)
                    EXPECT_EQ(read.image.pixel(x, y), original.pixel(x, y)) << x << "," << y;
        } else {
            // Red stays on top, blue below.
            const QRgb topLeft = read.image.pixel(0, 0);
            // Row 11 is the last row of the 12-row picture, inside the blue band.
            const QRgb bottomLeft = read.image.pixel(0, 11);
            EXPECT_GT(qRed(topLeft), 150);
            EXPECT_LT(qBlue(topLeft), 120);
            EXPECT_GT(qBlue(bottomLeft), 150);
            EXPECT_LT(qRed(bottomLeft), 120);
            EXPECT_EQ(qAlpha(topLeft), 255);
        }
    }
}

// JPEG has no alpha: what was transparent comes out white, as it looks on a page, never black.
TEST_F(ImageIOTest, JpegIsFlattenedOntoWhite)
{
    // The left half is opaque blue. The top right is fully transparent, and the bottom right is
    // half-transparent red.
    QImage picture(32, 32, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 16; ++x)
            picture.setPixel(x, y, qRgb(0, 0, 200)); // opaque blue on the left
        if (y >= 16)
            for (int x = 16; x < 32; ++x)
                picture.setPixel(x, y, qPremultiply(qRgba(255, 0, 0, 128))); // half-transparent red
    }
    const QImage before = picture.copy();
    QByteArray jpeg;
    // Encoding must flatten a copy: the caller's picture is compared with its earlier copy right
    // after.
    ASSERT_TRUE(encodeImage(picture, ImageFileType::JPEG, 1.0, &jpeg).ok);
    EXPECT_EQ(picture, before);
    const QImage back = readImageData(jpeg).image;
    ASSERT_EQ(back.size(), QSize(32, 32));
    const auto near = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) <= 6 && std::abs(qGreen(a) - qGreen(b)) <= 6 &&
               std::abs(qBlue(a) - qBlue(b)) <= 6;
    };
    EXPECT_TRUE(near(back.pixel(4, 4), qRgb(0, 0, 200)));
    // A fully transparent pixel has nothing to blend with the white background, so it becomes pure
    // white.
    EXPECT_TRUE(near(back.pixel(27, 4), qRgb(255, 255, 255))) << std::hex << back.pixel(27, 4);
    // Half-transparent red blended onto white: red 255 × 0.5 + 255 × 0.5 = 255, and green and blue
    // 0 × 0.5 + 255 × 0.5 ≈ 127. The tolerance is 6.
    EXPECT_TRUE(near(back.pixel(27, 27), qRgb(255, 127, 127))) << std::hex << back.pixel(27, 27);

    // PNG and TIFF keep the transparency as it is.
    for (ImageFileType type : {ImageFileType::PNG, ImageFileType::TIFF}) {
        QByteArray bytes;
        ASSERT_TRUE(encodeImage(picture, type, 1.0, &bytes).ok);
        // Whole-image equality, including every alpha value.
        EXPECT_EQ(readImageData(bytes).image, picture);
    }
}

// PNG is written at zlib's fastest real compression, for speed on large photographs, yet compressed:
// the settings just below it in Qt's scale write no compression at all.
TEST_F(ImageIOTest, PngIsCompressedAtTheFastLevel)
{
    QByteArray png;
    ASSERT_TRUE(encodeImage(testsupport::colourImage(300, 200), ImageFileType::PNG, 1.0, &png).ok);
    // The chunk type is found by its name. The zlib header starts right after it: CMF at +4 and
    // FLG at +5, with the first deflate block header at +6.
    const qsizetype idat = png.indexOf("IDAT");
    ASSERT_GT(idat, 0);
    const uchar cmf = uchar(png[idat + 4]);
    const uchar flg = uchar(png[idat + 5]);
    const uchar firstBlock = uchar(png[idat + 6]);
    EXPECT_EQ(cmf & 0x0f, 8);            // deflate
    EXPECT_EQ(flg >> 6, 0);              // the fastest level
    // Bits 1 and 2 of a deflate block header give its type, and 0 means stored without
    // compression.
    EXPECT_NE((firstBlock >> 1) & 3, 0); // compressed blocks, not stored ones
    // Raw data would be 240000 bytes, so the file must be under 120000.
    EXPECT_LT(png.size(), 300 * 200 * 4 / 2);
}

TEST_F(ImageIOTest, JpegQualityChangesTheFileAndIsClamped)
{
    const QImage picture = testsupport::cornerImage(64, 64);
    QByteArray low, high, below, above;
    ASSERT_TRUE(encodeImage(picture, ImageFileType::JPEG, 0.1, &low).ok);
    ASSERT_TRUE(encodeImage(picture, ImageFileType::JPEG, 0.95, &high).ok);
    // Qualities outside 0 to 1 are clamped. -3 must give the same bytes as Qt quality 0, and 7 the
    // same as quality 100.
    ASSERT_TRUE(encodeImage(picture, ImageFileType::JPEG, -3.0, &below).ok);
    ASSERT_TRUE(encodeImage(picture, ImageFileType::JPEG, 7.0, &above).ok);
    EXPECT_LT(low.size(), high.size());
    EXPECT_EQ(below, testsupport::encoded(picture, "JPEG", 0));
    EXPECT_EQ(above, testsupport::encoded(picture, "JPEG", 100));

    const ImageReadResult back = readImageData(high);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.image.size(), QSize(64, 64));
}

TEST_F(ImageIOTest, BadFilesGiveNullAndAReason)
{
    // Every kind of bad input is built first: a folder, an empty file, text, PNGs cut at half and
    // at 20 bytes, claimed sizes, filler bytes, a cut JPEG, a dangling link, a FIFO and an
    // unreadable file.
    QDir().mkpath(path("folder"));
    testsupport::writeFile(path("empty.png"), {});
    testsupport::writeFile(path("text.png"), "just some words, not a picture\n");
    const QByteArray png = testsupport::encoded(testsupport::cornerImage(40, 30), "PNG");
    testsupport::writeFile(path("truncated.png"), png.left(png.size() / 2));
    testsupport::writeFile(path("header-only.png"), png.left(20));
    testsupport::writeFile(path("huge.png"), testsupport::pngClaiming(100000, 100000));
    testsupport::writeFile(path("wide.png"), testsupport::pngClaiming(20001, 1));
    // The largest 32-bit signed value on each side. The sentence must still print both numbers in
    // full.
    testsupport::writeFile(path("absurd.png"), testsupport::pngClaiming(0x7fffffff, 0x7fffffff));
    testsupport::writeFile(path("huge.jpg"), testsupport::jpegClaiming(65000, 65000));
    testsupport::writeFile(path("area.jpg"), testsupport::jpegClaiming(20000, 20001));
    testsupport::writeFile(path("garbage.jpg"), QByteArray(4096, '\x5a'));
    testsupport::writeFile(path("cut.jpg"), testsupport::encoded(testsupport::cornerImage(40, 30), "JPEG").left(100));
    // The link points at a file that is never created, so following it finds nothing.
    QFile::link(path("nowhere.png"), path("dangling.png"));
    ASSERT_EQ(::mkfifo(path("pipe.png").toLocal8Bit().constData(), 0644), 0);

    testsupport::writeFile(path("locked.png"), png);
    // Empty permissions remove read access for everyone but the superuser.
    QFile::setPermissions(path("locked.png"), QFileDevice::Permissions());

    // What the sentence says: the reason the reader found.
    struct Case {
        QString name;
        ImageReadStatus status;
        QString says;
    };
    const Case cases[] = {
        {"missing.png", ImageReadStatus::CannotOpen, "does not exist"},
        {"folder", ImageReadStatus::CannotOpen, "is not a file"},
        {"dangling.png", ImageReadStatus::CannotOpen, "does not exist"},
        {"pipe.png", ImageReadStatus::CannotOpen, "is not a file"}, // never blocks waiting for a writer
        {"empty.png", ImageReadStatus::CannotDecode, "is empty"},
        {"text.png", ImageReadStatus::CannotDecode, "is not a JPEG, PNG or TIFF picture"},
        {"truncated.png", ImageReadStatus::CannotDecode, "is incomplete"},
        {"header-only.png", ImageReadStatus::CannotDecode, "is incomplete"},
        {"huge.png", ImageReadStatus::CannotDecode, "is too large (100000 \u00d7 100000 pixels"},
        {"wide.png", ImageReadStatus::CannotDecode, "is too large (20001 \u00d7 1 pixels"},
        {"absurd.png", ImageReadStatus::CannotDecode, "is too large (2147483647 \u00d7 2147483647 pixels"},
        {"huge.jpg", ImageReadStatus::CannotDecode, "is too large (65000 \u00d7 65000 pixels"},
        {"area.jpg", ImageReadStatus::CannotDecode, "is too large (20000 \u00d7 20001 pixels"},
        {"garbage.jpg", ImageReadStatus::CannotDecode, "is not a JPEG, PNG or TIFF picture"},
        {"cut.jpg", ImageReadStatus::CannotDecode, "is incomplete"},
        // The superuser reads every file; the reason is seen only by the others.
        {"locked.png", ImageReadStatus::CannotOpen, "you do not have permission to read it"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        if (c.name == "locked.png" && QFileInfo(path(c.name)).isReadable())
            continue;
        QElapsedTimer timer;
        timer.start();
        const ImageReadResult r = readImageFile(path(c.name));
        // Each refusal must come within 5 s. This includes the FIFO and the claimed sizes.
        EXPECT_LT(timer.elapsed(), 5000);
        EXPECT_TRUE(r.image.isNull());
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.status, c.status);
        EXPECT_TRUE(r.error.startsWith(QStringLiteral("The file \u201c%1\u201d ").arg(c.name)))
            << r.error.toStdString();
        EXPECT_TRUE(r.error.contains(c.says)) << r.error.toStdString();
        // The structure alone finds the same reason, a cut included.
        const QString problem = imageFileProblem(path(c.name));
        EXPECT_TRUE(problem.contains(c.says)) << problem.toStdString();
    }
    // An empty path, empty data and a claimed 100000 × 100000 picture given as bytes all fail.
    EXPECT_FALSE(readImageFile(QString()).ok());
    EXPECT_FALSE(readImageData(QByteArray()).ok());
    EXPECT_FALSE(readImageData(testsupport::pngClaiming(100000, 100000)).ok());
}

// Phones store a portrait as a landscape picture and an orientation saying how to turn it. Every
// reading of a file turns it upright: the picture, and the sizes read from the header alone.
TEST_F(ImageIOTest, PicturesStandAsTheirOrientationSays)
{
    // The stored picture's corners: red, green / blue, white. Where each lands once upright.
    const QRgb red = qRgb(255, 0, 0), green = qRgb(0, 255, 0), blue = qRgb(0, 0, 255), white = qRgb(255, 255, 255);
    struct Case {
        int orientation;
        QRgb topLeft, topRight, bottomLeft, bottomRight;
    };
    // Orientations 1 to 4 keep the picture's width and height, while 5 to 8 swap them. With
    // orientation 6, the stored top-left red ends up at the top right and blue at the top left.
    const Case cases[] = {
        {1, red, green, blue, white}, {2, green, red, white, blue}, {3, white, blue, green, red},
        {4, blue, white, red, green}, {5, red, blue, green, white}, {6, blue, red, white, green},
        {7, white, green, blue, red}, {8, green, white, red, blue},
    };
    // Quality 100 keeps the four corner colours within the tolerance of 40.
    const QByteArray stored = testsupport::encoded(testsupport::quarterImage(64, 32), "JPEG", 100);
    const auto near = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) < 40 && std::abs(qGreen(a) - qGreen(b)) < 40 &&
               std::abs(qBlue(a) - qBlue(b)) < 40;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orientation);
        const QByteArray data = testsupport::withExifOrientation(stored, c.orientation);
        testsupport::writeFile(path("phone.jpg"), data);
        // Swapping width and height turns the stored 64 × 32 into an upright 32 × 64.
        const QSize upright = c.orientation >= 5 ? QSize(32, 64) : QSize(64, 32);
        EXPECT_EQ(readImageFileSize(path("phone.jpg")), upright);
        EXPECT_EQ(readImageDataSize(data), upright);
        EXPECT_TRUE(imageFileProblem(path("phone.jpg")).isEmpty());
        QByteArray kept;
        for (const ImageReadResult& r :
             {readImageData(data), readImageFile(path("phone.jpg")), readImageFile(path("phone.jpg"), &kept)}) {
            ASSERT_TRUE(r.ok()) << r.error.toStdString();
            ASSERT_EQ(r.image.size(), upright);
            const int w = upright.width(), h = upright.height();
            // Samples sit 4 pixels in from each corner, away from the edges where JPEG blurs
            // colours together.
            EXPECT_TRUE(near(r.image.pixel(4, 4), c.topLeft));
            EXPECT_TRUE(near(r.image.pixel(w - 5, 4), c.topRight));
            EXPECT_TRUE(near(r.image.pixel(4, h - 5), c.bottomLeft));
            EXPECT_TRUE(near(r.image.pixel(w - 5, h - 5), c.bottomRight));
        }
        EXPECT_EQ(kept, data);
    }
}

// JPEG decoders fill a cut picture with grey and report success; we refuse it instead. What follows
// the end-of-image marker (a motion-photo video, padding) and thumbnails inside segments are fine.
TEST_F(ImageIOTest, JpegMustReachItsEnd)
{
    // A baseline and a progressive encoding of the same picture, so that both ways of ending a
    // JPEG are covered.
    QByteArray baseline, progressive;
    {
        QBuffer buffer(&baseline);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(QImageWriter(&buffer, "jpeg").write(testsupport::cornerImage(120, 90)));
    }
    {
        QBuffer buffer(&progressive);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        writer.setProgressiveScanWrite(true);
        ASSERT_TRUE(writer.write(testsupport::cornerImage(120, 90)));
    }
    // An APP1 segment right after the start marker holding a whole JPEG, as EXIF thumbnails do.
    QByteArray thumbnail = testsupport::encoded(testsupport::cornerImage(8, 6), "JPEG");
    QByteArray app1 = QByteArray("Exif\0\0", 6) + thumbnail;
    // The new segment goes right after the two-byte start marker. Its length is written big-endian
    // and counts its own two bytes, so it is app1.size() + 2.
    QByteArray withThumbnail = baseline.left(2) + QByteArray("\xff\xe1", 2);
    withThumbnail.append(char((app1.size() + 2) >> 8)).append(char((app1.size() + 2) & 0xff));
    withThumbnail += app1 + baseline.mid(2);

    struct Case {
        const char* what;
        QByteArray data;
        bool ok;
    };
    // The file ends at its own end-of-image marker. Trailing bytes and a thumbnail inside a
    // segment are accepted, while any cut of the main picture is refused, even one that removes a
    // single byte.
    const Case cases[] = {
        {"baseline", baseline, true},
        {"progressive", progressive, true},
        {"trailing data", baseline + QByteArray(5000, '\x11'), true},
        {"thumbnail inside", withThumbnail, true},
        {"thumbnail inside, main picture cut", withThumbnail.left(withThumbnail.size() - 300), false},
        {"baseline without its last byte", baseline.chopped(1), false},
        {"baseline without its end marker", baseline.chopped(2), false},
        {"baseline cut at 90%", baseline.left(baseline.size() * 9 / 10), false},
        {"baseline cut at 30%", baseline.left(baseline.size() * 3 / 10), false},
        {"progressive cut at 90%", progressive.left(progressive.size() * 9 / 10), false},
        {"progressive cut at 50%", progressive.left(progressive.size() / 2), false},
        {"start marker only", QByteArray("\xff\xd8\xff", 3), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ImageReadResult fromData = readImageData(c.data);
        EXPECT_EQ(fromData.ok(), c.ok) << fromData.error.toStdString();
        testsupport::writeFile(path("cut.jpg"), c.data);
        const ImageReadResult fromFile = readImageFile(path("cut.jpg"));
        EXPECT_EQ(fromFile.ok(), c.ok) << fromFile.error.toStdString();
        // An accepted file must have the main picture's 120 × 90 size, not the 8 × 6 of the
        // thumbnail.
        if (c.ok) {
            EXPECT_EQ(fromFile.image.size(), QSize(120, 90));
        } else {
            EXPECT_EQ(fromFile.status, ImageReadStatus::CannotDecode);
            EXPECT_TRUE(fromFile.image.isNull());
        }
    }
}

TEST_F(ImageIOTest, PicturesAtTheLimitsRead)
{
    // A single side at the 20000 limit, with only 40000 pixels in all, must read in both
    // directions.
    const QImage wide = testsupport::cornerImage(20000, 2);
    const QImage tall = testsupport::cornerImage(2, 20000);
    ASSERT_TRUE(writePNG(wide, path("wide.png")).ok);
    ASSERT_TRUE(writePNG(tall, path("tall.png")).ok);
    EXPECT_EQ(readImageFile(path("wide.png")).image.size(), QSize(20000, 2));
    EXPECT_EQ(readImageFile(path("tall.png")).image.size(), QSize(2, 20000));
}

// Qt's own 128 MiB allocation limit would refuse this (6000 x 6000 x 4 bytes = 137 MiB).
TEST_F(ImageIOTest, LargePhotoReadsPastQtsDefaultLimit)
{
    QImage photo(6000, 6000, QImage::Format_RGB32);
    photo.fill(qRgb(30, 120, 200));
    ASSERT_TRUE(writeJPEG(photo, path("big.jpg"), 0.5).ok);
    const ImageReadResult r = readImageFile(path("big.jpg"));
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(r.image.size(), QSize(6000, 6000));
    // After the read, Qt's global allocation limit is the program's own value.
    EXPECT_EQ(QImageReader::allocationLimit(), kImageReaderAllocationLimitMiB);
}

TEST_F(ImageIOTest, RetinaNamedFileKeepsRatioOne)
{
    const QImage picture = testsupport::cornerImage(6, 4);
    ASSERT_TRUE(writePNG(picture, path("icon@2x.png")).ok);
    // Qt's own reader would give ratio 2 (half the point size).
    EXPECT_EQ(QImage(path("icon@2x.png")).devicePixelRatio(), 2.0);
    const ImageReadResult r = readImageFile(path("icon@2x.png"));
    ASSERT_TRUE(r.ok());
    // The @2x in the name must not change the ratio. The picture keeps its pixel size as its
    // device-independent size.
    EXPECT_EQ(r.image.devicePixelRatio(), 1.0);
    EXPECT_EQ(r.image.size(), QSize(6, 4));
    EXPECT_EQ(r.image.deviceIndependentSize(), QSizeF(6, 4));
}

// A decoded photograph (RGB32) becomes the program's form where it lies: a full-size picture is not
// held twice while it is converted.
TEST_F(ImageIOTest, AnOwnedPictureIsConvertedInPlace)
{
    QImage decoded(64, 48, QImage::Format_RGB32);
    decoded.fill(qRgb(30, 120, 200));
    const uchar* pixels = decoded.constBits();
    // The moved picture has no other owner. The same pixel pointer after conversion shows the
    // buffer was converted where it lay.
    const QImage converted = toPlatformImage(std::move(decoded));
    EXPECT_EQ(converted.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(converted.constBits(), pixels);
    EXPECT_EQ(converted.pixel(63, 47), qRgb(30, 120, 200));

    // A picture still shared with its owner is copied, and the owner's stays as it was.
    QImage shared(4, 4, QImage::Format_RGB32);
    shared.fill(qRgb(1, 2, 3));
    // shared keeps its reference, so the conversion works on a copy and shared stays RGB32.
    const QImage copy = toPlatformImage(shared);
    EXPECT_EQ(shared.format(), QImage::Format_RGB32);
    EXPECT_EQ(copy.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(copy.pixel(0, 0), qRgb(1, 2, 3));
}

TEST_F(ImageIOTest, SixteenBitPngBecomesEightBitPremultiplied)
{
    // 0x8080 / 0xffff is close to 0.5, so 0x8080 becomes 128 in 8 bits. The second pixel is white
    // at alpha 128, and premultiplied that is 128 in every channel.
    QImage deep(2, 1, QImage::Format_RGBA64);
    deep.setPixelColor(0, 0, QColor::fromRgba64(0xffff, 0x8080, 0x0000, 0xffff));
    deep.setPixelColor(1, 0, QColor::fromRgba64(0xffff, 0xffff, 0xffff, 0x8080));
    ASSERT_TRUE(deep.save(path("deep.png")));
    ASSERT_EQ(QImageReader(path("deep.png")).imageFormat(), QImage::Format_RGBA64);

    const ImageReadResult r = readImageFile(path("deep.png"));
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.image.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(r.image.pixel(0, 0), qRgba(255, 128, 0, 255));
    EXPECT_EQ(r.image.pixel(1, 0), qRgba(128, 128, 128, 128));
}

TEST_F(ImageIOTest, SizeWithoutDecoding)
{
    // Sizes come from the header alone. Claims far above the decode limits are still reported as
    // they are, while text, a missing file, a folder and an empty path give an invalid size.
    ASSERT_TRUE(writePNG(testsupport::cornerImage(7, 5), path("small.png")).ok);
    testsupport::writeFile(path("huge.png"), testsupport::pngClaiming(100000, 30000));
    testsupport::writeFile(path("huge.jpg"), testsupport::jpegClaiming(65000, 64000));
    testsupport::writeFile(path("text.png"), "not a picture");
    EXPECT_EQ(readImageFileSize(path("small.png")), QSize(7, 5));
    EXPECT_EQ(readImageFileSize(path("huge.png")), QSize(100000, 30000));
    EXPECT_EQ(readImageFileSize(path("huge.jpg")), QSize(65000, 64000));
    EXPECT_FALSE(readImageFileSize(path("text.png")).isValid());
    EXPECT_FALSE(readImageFileSize(path("missing.png")).isValid());
    EXPECT_FALSE(readImageFileSize(dir.path()).isValid());
    EXPECT_FALSE(readImageFileSize(QString()).isValid());
}

TEST_F(ImageIOTest, FailedWritesLeaveExistingFilesAlone)
{
    testsupport::writeFile(path("plain-file"), "I am a regular file");
    testsupport::writeFile(path("keep.jpg"), "the old contents");
    // A folder named like a picture, to be written onto.
    QDir().mkpath(path("folder.png"));
    // libjpeg refuses more than 65500 pixels a side, after QSaveFile has opened its temporary file.
    QImage tooWide(70000, 1, QImage::Format_ARGB32_Premultiplied);
    tooWide.fill(Qt::red);
    const QImage small = testsupport::cornerImage(4, 4);

    struct Case {
        const char* what;
        QImage image;
        QString target;
        ImageFileType type;
    };
    // Each case must fail. These include a path below a regular file, a missing folder, a folder
    // as the target, an encoder that fails after the temporary file is open, a null picture and an
    // empty path.
    const Case cases[] = {
        {"below a regular file", small, path("plain-file/out.png"), ImageFileType::PNG},
        {"in a missing folder", small, path("no/such/folder/out.png"), ImageFileType::PNG},
        {"onto a folder", small, path("folder.png"), ImageFileType::PNG},
        {"an encoder failure over an existing file", tooWide, path("keep.jpg"), ImageFileType::JPEG},
        {"a null picture over an existing file", QImage(), path("keep.jpg"), ImageFileType::PNG},
        {"an empty path", small, QString(), ImageFileType::TIFF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ImageWriteResult r = writeImageFile(c.image, c.target, c.type, 0.8);
        EXPECT_FALSE(r.ok);
        // The result converts to bool the same way as ok.
        EXPECT_FALSE(static_cast<bool>(r));
        EXPECT_FALSE(r.error.isEmpty());
    }
    EXPECT_EQ(readBytes(path("keep.jpg")), QByteArray("the old contents"));
    EXPECT_EQ(readBytes(path("plain-file")), QByteArray("I am a regular file"));
    EXPECT_TRUE(QFileInfo(path("folder.png")).isDir());
    // No temporary file is left behind.
    const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    EXPECT_EQ(left, QStringList({"keep.jpg", "plain-file"}));
}

TEST_F(ImageIOTest, SuccessfulWriteReplacesAnExistingFile)
{
    testsupport::writeFile(path("over.png"), "the old contents");
    // A successful write replaces the old non-picture contents with a readable 3 × 3 PNG.
    ASSERT_TRUE(writePNG(testsupport::cornerImage(3, 3), path("over.png")).ok);
    EXPECT_EQ(readImageFile(path("over.png")).image.size(), QSize(3, 3));
}
