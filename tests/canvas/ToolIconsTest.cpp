#include "platform/services/ProgramPaths.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// The ink in a box of the 24-point icon grid, at the picture's scale.
int inkIn(const QImage& icon, int x, int y, int w, int h)
{
    const int scale = icon.width() / 24;
    int ink = 0;
    for (int py = y * scale; py < (y + h) * scale; ++py)
        for (int px = x * scale; px < (x + w) * scale; ++px)
            ink += qAlpha(icon.pixel(px, py));
    return ink;
}

// The mirror icons carry their mirror's axis as a dashed line through the middle: Flop mirrors left to
// right about an upright axis (a dash at the top centre), Flip turns the picture upside down about a
// level one (a dash at the middle of the left edge).
TEST(ToolIcons, EachMirrorShowsItsOwnAxis)
{
    for (const char* tone : {"", "_hover", "_disabled"}) {
        for (const char* scale : {"", "@2x"}) {
            SCOPED_TRACE(std::string(tone) + scale);
            const auto icon = [&](const char* name) {
                return QImage(platform::joinPath(platform::resourcesPath(),
                                                 QStringLiteral("icons/%1%2%3.png").arg(name, tone, scale)));
            };
            const QImage flip = icon("flip");
            const QImage flop = icon("flop");
            ASSERT_FALSE(flip.isNull());
            ASSERT_FALSE(flop.isNull());
            const auto topCentre = [&](const QImage& i) { return inkIn(i, 11, 2, 2, 2); };
            const auto leftMiddle = [&](const QImage& i) { return inkIn(i, 2, 11, 2, 2); };
            EXPECT_GT(topCentre(flop), 0);
            EXPECT_EQ(leftMiddle(flop), 0);
            EXPECT_GT(leftMiddle(flip), 0);
            EXPECT_EQ(topCentre(flip), 0);
        }
    }
}

} // namespace
