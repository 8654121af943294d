#include "modal/TextureCache.h"

#include "support/TestSupport.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString picture(const QString& name, int w, int h)
    {
        const QString path = dir.filePath(name);
        testsupport::writeFile(path, testsupport::encoded(testsupport::quarterImage(w, h), "PNG"));
        return path;
    }

    QTemporaryDir dir;
};

TEST_F(TextureCacheTest, EachFormIsReadOnceAndKept)
{
    const QString path = picture("a.png", 40, 30);
    TextureCache cache;
    const QImage decoded = cache.texture(path);
    ASSERT_EQ(decoded.size(), QSize(40, 30));
    EXPECT_EQ(cache.texture(path).cacheKey(), decoded.cacheKey());

    const QImage stretched = cache.scaled(path, QSize(12, 9));
    ASSERT_EQ(stretched.size(), QSize(12, 9));
    EXPECT_EQ(cache.scaled(path, QSize(12, 9)).cacheKey(), stretched.cacheKey());
    EXPECT_EQ(cache.scaled(path, QSize(13, 9)).size(), QSize(13, 9));

    const QImage covering = cache.covering(path, QSize(20, 10));
    EXPECT_GE(covering.width(), 20);
    EXPECT_GE(covering.height(), 10);
    EXPECT_EQ(cache.covering(path, QSize(20, 10)).cacheKey(), covering.cacheKey());

    EXPECT_EQ(cache.pictureSize(path), QSize(40, 30));
}

TEST_F(TextureCacheTest, AnEditedFileIsReadAgain)
{
    const QString path = picture("a.png", 40, 30);
    TextureCache cache;
    ASSERT_EQ(cache.pictureSize(path), QSize(40, 30));
    ASSERT_EQ(cache.scaled(path, QSize(8, 8)).pixel(0, 0), qRgb(255, 0, 0));

    testsupport::writeFile(path, testsupport::encoded(testsupport::solidImage(50, 20, Qt::blue), "PNG"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    file.close();

    EXPECT_EQ(cache.pictureSize(path), QSize(50, 20));
    EXPECT_EQ(cache.texture(path).size(), QSize(50, 20));
    EXPECT_EQ(cache.scaled(path, QSize(8, 8)).pixel(0, 0), qRgb(0, 0, 255));
}

TEST_F(TextureCacheTest, WhatIsNoReadablePictureGivesNothing)
{
    const QString fifo = dir.filePath("pipe");
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    const QString text = dir.filePath("notes.png");
    testsupport::writeFile(text, "not a picture");
    TextureCache cache;
    // A pipe is never opened, so none of these blocks.
    for (const QString& path : {dir.filePath("missing.png"), fifo, dir.path(), text, QString()}) {
        for (int twice = 0; twice < 2; ++twice) {
            EXPECT_TRUE(cache.texture(path).isNull()) << path.toStdString();
            EXPECT_TRUE(cache.scaled(path, QSize(4, 4)).isNull()) << path.toStdString();
            EXPECT_TRUE(cache.covering(path, QSize(4, 4)).isNull()) << path.toStdString();
            EXPECT_FALSE(cache.pictureSize(path).isValid()) << path.toStdString();
        }
    }
    const QString good = picture("a.png", 4, 4);
    EXPECT_TRUE(cache.scaled(good, QSize(0, 4)).isNull());
    EXPECT_TRUE(cache.scaled(good, QSize(4, -1)).isNull());
}

TEST_F(TextureCacheTest, TheLeastRecentlyUsedLeaveToKeepTheBudget)
{
    const QString path = picture("a.png", 10, 10);
    // Room for four 100 x 100 copies (40 000 bytes each) and the small source.
    TextureCache cache(170000);
    std::vector<QImage> copies;
    for (int w = 100; w < 105; ++w)
        copies.push_back(cache.scaled(path, QSize(w, 100)));
    // The newest four are still the ones handed out; the oldest was read again.
    for (int i = 4; i >= 1; --i)
        EXPECT_EQ(cache.scaled(path, QSize(100 + i, 100)).cacheKey(), copies[std::size_t(i)].cacheKey()) << i;
    EXPECT_NE(cache.scaled(path, QSize(100, 100)).cacheKey(), copies[0].cacheKey());

    // A picture over a quarter of the budget is made each time, never kept.
    const QImage large = cache.scaled(path, QSize(150, 100));
    ASSERT_EQ(large.size(), QSize(150, 100));
    EXPECT_NE(cache.scaled(path, QSize(150, 100)).cacheKey(), large.cacheKey());
}

// Making a copy again costs a decode of its file whatever the copy's size, so when screen-sized
// copies crowd the budget a thumbnail-sized one stays, though it was used least recently.
TEST_F(TextureCacheTest, ScreenSizedCopiesLeaveBeforeThumbnailSizedOnes)
{
    const QString path = picture("a.png", 200, 100);
    // Room for about fifteen 100 x 100 copies (40 000 bytes each); up to 10 000 bytes counts as small.
    TextureCache cache(640000);
    const QImage thumbnail = cache.scaled(path, QSize(12, 9));
    std::vector<QImage> copies;
    for (int w = 100; w < 130; ++w)
        copies.push_back(cache.scaled(path, QSize(w, 100)));
    EXPECT_EQ(cache.scaled(path, QSize(12, 9)).cacheKey(), thumbnail.cacheKey());
    EXPECT_EQ(cache.scaled(path, QSize(129, 100)).cacheKey(), copies.back().cacheKey());
    EXPECT_NE(cache.scaled(path, QSize(100, 100)).cacheKey(), copies.front().cacheKey());
}

} // namespace
