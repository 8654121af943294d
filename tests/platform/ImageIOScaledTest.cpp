/*
 * Tests readImageFileScaled. A JPEG decoded for a requested size comes back at least that size on
 * each side, keeping its proportions, and never larger than it is stored. A FIFO, a folder, a text
 * file, a missing path or an empty path each give a failed result with a null image and a sentence
 * saying why.
 */
#include "platform/io/ImageIOScaled.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

TEST(ImageIOScaled, DecodesAtTheAskedSizeNeverLarger)
{
    QTemporaryDir dir;
    const QString jpeg = dir.filePath("photo.jpg");
    testsupport::writeFile(jpeg, testsupport::encoded(testsupport::cornerImage(800, 400), "JPEG"));
    const struct {
        QSize asked;
        QSize expected;
    } cases[] = {{{200, 100}, {200, 100}}, {{100, 100}, {200, 100}}, {{1600, 800}, {800, 400}}, {{}, {800, 400}}};
    for (const auto& c : cases) {
        const platform::ImageReadResult r = platform::readImageFileScaled(jpeg, c.asked);
        ASSERT_TRUE(r.ok()) << r.error.toStdString();
        EXPECT_EQ(r.image.size(), c.expected) << c.asked.width();
        EXPECT_EQ(r.image.format(), QImage::Format_ARGB32_Premultiplied);
    }
}

TEST(ImageIOScaled, RefusesWhatIsNotARegularPictureFile)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("pipe");
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    const QString text = dir.filePath("text.png");
    testsupport::writeFile(text, "hello");
    // The FIFO has no writer, so a reader that opened it blindly would wait forever. Each path
    // here must be refused without blocking.
    for (const QString& path : {fifo, dir.path(), text, dir.filePath("missing.png"), QString()}) {
        const platform::ImageReadResult r = platform::readImageFileScaled(path, QSize(10, 10));
        EXPECT_FALSE(r.ok()) << path.toStdString();
        EXPECT_TRUE(r.image.isNull());
        EXPECT_FALSE(r.error.isEmpty());
    }
}
