/*
 * Checks how cropCursor maps tags to cursors. The resize tags "1", "2", "3" and "5" give 11 x 11
 * pictures from the resources with the hot spot at their middle, (5, 5), and each has a 22 x 22
 * @2x file beside it. The other tags give the system arrow and hand shapes.
 */
#include "canvas/CropCursor.h"

#include "platform/services/ProgramPaths.h"

#include <QImage>
#include <gtest/gtest.h>

namespace canvastest {
namespace {

TEST(CropCursor, ResizePicturesComeFromTheResourcesWithTheirMiddleAsHotSpot)
{
    for (const char* name : {"1", "2", "3", "5"}) {
        const platform::Cursor cursor = cropCursor(QString::fromLatin1(name));
        EXPECT_EQ(cursor.tag(), QString::fromLatin1(name));
        EXPECT_EQ(cursor.shape(), platform::Cursor::Shape::Picture) << name;
        ASSERT_EQ(cursor.image().size(), QSize(11, 11)) << name;
        EXPECT_EQ(cursor.hotSpot(), platform::Point(5, 5)) << name;
        // The hot spot lies on the arrow, not on a transparent pixel beside it.
        EXPECT_GT(qAlpha(cursor.image().pixel(5, 5)), 200) << name;
        // The @2x file is read straight from the resources folder, under cursors/.
        const QImage sharp(platform::joinPath(platform::resourcesPath(),
                                              QStringLiteral("cursors/%1@2x.png").arg(QLatin1String(name))));
        EXPECT_EQ(sharp.size(), QSize(22, 22)) << name;
    }
}

TEST(CropCursor, TheOtherTagsAreTheSystemCursors)
{
    EXPECT_EQ(cropCursor(QStringLiteral("arrow")).shape(), platform::Cursor::Shape::Arrow);
    EXPECT_EQ(cropCursor(QStringLiteral("openHand")).shape(), platform::Cursor::Shape::OpenHand);
    EXPECT_EQ(cropCursor(QStringLiteral("closedHand")).shape(), platform::Cursor::Shape::ClosedHand);
}

} // namespace
} // namespace canvastest
