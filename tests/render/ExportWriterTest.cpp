/*
 * Checks what SaveJob writes. Each format number maps to a file extension and gives a file whose
 * leading bytes, size and lack of metadata are tested. JPEG quality is checked against a plain
 * QImageWriter save at the matching quality. PNG is checked to keep transparency. The fixture
 * gives each test its own temporary folder, and `write()` saves through `SaveJob::saveImage3` and
 * hands back the raw bytes of the file, so the tests can inspect both the bytes and the decoded
 * image.
 */
#include "render/SaveJob.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ExportWriter : public ::testing::Test {
protected:
    // `root` is the folder path that `testsupport::makeTempFolder` returns for `dir`, and `dir`
    // lives as long as the fixture.
    void SetUp() override { root = testsupport::makeTempFolder(dir); }

    // A failed save or open is a non-fatal expectation. The read then yields empty bytes, so later
    // checks on the bytes fail instead of stopping the test.
    QByteArray write(const QImage& picture, int nFormat, float quality, const QString& name)
    {
        const QString path = root + "/" + name;
        const platform::ImageWriteResult r = SaveJob::saveImage3(picture, path, nFormat, quality);
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    QTemporaryDir dir;
    QString root;
};

TEST_F(ExportWriter, FormatTable)
{
    // TIFF support depends on an image-format plug-in, so when it is absent the TIFF case checks
    // the failure path instead.
    const bool tiff = QImageWriter::supportedImageFormats().contains("tiff");
    QImage picture = testsupport::cornerImage(40, 30);
    // The text is set only so the test can show that it does not reach the saved file.
    picture.setText("Comment", "from the decoded file");
    struct Case {
        int nFormat;
        QByteArray magic;
        const char* extension;
    };
    // Formats 2 and 7 are both expected to give PNG files with the same leading bytes.
    const Case cases[] = {
        {0, QByteArray::fromHex("ffd8ff"), "jpg"},
        {1, QByteArray("II*\0", 4), "tiff"},
        {2, QByteArray::fromHex("89504e47"), "png"},
        {7, QByteArray::fromHex("89504e47"), "png"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SaveJob::requiredFileType(c.nFormat), c.extension);
        if (c.nFormat == 1 && !tiff) {
            // Without the plug-in a TIFF save is an ordinary, reported failure.
            EXPECT_FALSE(SaveJob::saveImage3(picture, root + "/t.tiff", 1, 0.9f).ok);
            continue;
        }
        const QString name = QStringLiteral("out%1.%2").arg(c.nFormat).arg(c.extension);
        const QByteArray bytes = write(picture, c.nFormat, 0.9f, name);
        EXPECT_TRUE(bytes.startsWith(c.magic)) << c.nFormat;
        QImageReader reader(root + "/" + name);
        const QImage back = reader.read();
        EXPECT_EQ(back.size(), QSize(40, 30)) << c.nFormat;
        // No metadata: no text keys, 72 dots per inch.
        EXPECT_TRUE(back.textKeys().isEmpty()) << c.nFormat;
        // Dots per metre to dots per inch: the reference's 2835 gives 2835 × 0.0254 ≈ 72.01, which
        // rounds to 72.
        EXPECT_EQ(qRound(back.dotsPerMeterX() * 0.0254), 72) << c.nFormat;
        // An opaque picture is written without an alpha channel.
        EXPECT_FALSE(back.hasAlphaChannel()) << c.nFormat;
        // Searching the raw bytes shows the comment text is absent from the file, not merely
        // skipped by the reader.
        EXPECT_FALSE(bytes.contains("from the decoded file")) << c.nFormat;
    }
}

TEST_F(ExportWriter, JpegQuality)
{
    const QImage picture = testsupport::colourImage(200, 150);
    const QByteArray atDefault = write(picture, 0, 0.9f, "q90.jpg");
    QByteArray reference;
    {
        QImage bare = picture.copy();
        // The reference is written at 2835 dots per metre (72 per inch) and quality 90. Byte
        // equality therefore expects a save at 0.9f to use quality 90 and that resolution.
        bare.setDotsPerMeterX(2835);
        bare.setDotsPerMeterY(2835);
        QImageWriter writer(root + "/ref90.jpg", "jpeg");
        writer.setQuality(90);
        ASSERT_TRUE(writer.write(bare));
        QFile f(root + "/ref90.jpg");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        reference = f.readAll();
    }
    EXPECT_EQ(atDefault, reference);
    // A lower quality must give a smaller file for the same picture.
    EXPECT_LT(write(picture, 0, 0.3f, "q30.jpg").size(), atDefault.size());
}

TEST_F(ExportWriter, TransparencySurvivesInPng)
{
    // One opaque pixel on a transparent field: the alpha channel must survive for pixel (0,0) to
    // read back fully transparent.
    QImage picture(20, 10, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    picture.setPixel(3, 4, qRgba(255, 0, 0, 255));
    write(picture, 2, 0.9f, "alpha.png");
    const QImage back(root + "/alpha.png");
    EXPECT_TRUE(back.hasAlphaChannel());
    EXPECT_EQ(qAlpha(back.pixel(0, 0)), 0);
    EXPECT_EQ(back.pixel(3, 4), qRgba(255, 0, 0, 255));
}

} // namespace
