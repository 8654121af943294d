// Every style icon is read at start-up: a file that is no icon-sized picture is refused from its
// length or its first bytes, never read or decoded at length.
#include "support/HostilePictures.h"
#include "support/TestSupport.h"
#include "text/TextStyleLibrary.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(StyleIcon, HostileIconsAreRefusedAtOnceAndAnIconReads)
{
    QTemporaryDir dir;
    const QString folder = testsupport::makeTempFolder(dir);
    struct Case {
        QString name;
        QByteArray bytes;
        bool reads;
    };
    std::vector<Case> cases = {
        {"icon.png", testsupport::encoded(testsupport::cornerImage(72, 72), "PNG"), true},
        {"huge-chunk.png", hostile::pngWithHugeChunk(), false},
        {"claims.png", testsupport::pngClaiming(100000, 100000), false},
        {"large.png", testsupport::pngClaiming(4000, 3000), false},
        {"scans.png", hostile::progressiveJpeg(72, 72, 1000), false},
    };
    for (const hostile::Picture& p : hostile::disguised())
        cases.push_back({p.name, p.bytes, false});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const QString path = folder + "/" + c.name;
        testsupport::writeFile(path, c.bytes);
        QElapsedTimer timer;
        timer.start();
        const QImage icon = TextStyleLibrary::readIcon(path);
        EXPECT_LT(timer.elapsed(), 2000);
        EXPECT_EQ(!icon.isNull(), c.reads);
    }
    // A good icon followed by a gigabyte (sparse here): no icon is that long, and it is not read.
    const QString longFile = folder + "/long.png";
    testsupport::writeFile(longFile, testsupport::encoded(testsupport::cornerImage(72, 72), "PNG"));
    QFile file(longFile);
    ASSERT_TRUE(file.resize(qint64(1) << 30));
    QElapsedTimer timer;
    timer.start();
    EXPECT_TRUE(TextStyleLibrary::readIcon(longFile).isNull());
    EXPECT_LT(timer.elapsed(), 500) << "refused from its length";
}
