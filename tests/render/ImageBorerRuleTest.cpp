/*
 * Tests the nine-piece border rule. This covers scaling piece sizes from the texture's units with
 * exact ceilings, parsing "w/h" size texts, reading the eight size keys of a border step, and
 * composing a picture with a frame texture's corners and tiled edges. `frameTexture` paints each
 * piece its own colour and `picture` paints a colour derived from each position. A `Probe` then
 * checks either a frame colour within a tolerance or an exact picture pixel taken from a given
 * source position. That makes both misplaced pieces and shifted picture content visible.
 */
#include "render/ImageBorerRule.h"
#include "render/EffectStep.h"

#include <QPainter>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

// Each colour marks one piece of the texture, so a probe can tell which piece was drawn at a
// pixel.
const QRgb kRed = qRgb(255, 0, 0);       // top-left corner
const QRgb kGreen = qRgb(0, 255, 0);     // top edge
const QRgb kBlue = qRgb(0, 0, 255);      // top-right corner
// The left edge alternates yellow and olive in 15-row halves, so probes can tell where a cut tile
// begins.
const QRgb kYellow = qRgb(255, 255, 0);  // left edge, top half of its tile
const QRgb kOlive = qRgb(128, 128, 0);   // left edge, bottom half of its tile
const QRgb kCyan = qRgb(0, 255, 255);    // right edge
const QRgb kMagenta = qRgb(255, 0, 255); // bottom-left corner
const QRgb kOrange = qRgb(255, 128, 0);  // bottom edge
const QRgb kWhite = qRgb(255, 255, 255); // bottom-right corner

// A frame texture laid out for pieces of 30/30 in a 300-wide square, drawn `height` pixels tall (a
// height other than 300 makes a texture that must be stretched back to a square). The centre is clear.
QImage frameTexture(int height = 300)
{
    QImage image(300, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    // The layout is always drawn in 300-unit coordinates. With height 150 every row is halved, so
    // a 30-high piece becomes 15 pixels tall.
    p.scale(1, height / 300.0);
    p.fillRect(0, 0, 30, 30, kRed);
    p.fillRect(30, 0, 240, 30, kGreen);
    p.fillRect(270, 0, 30, 30, kBlue);
    // Olive fills the whole left edge first, then yellow covers the top 15 rows of each 30-row
    // tile from y 30 to 240.
    p.fillRect(0, 30, 30, 240, kOlive);
    for (int y = 30; y < 270; y += 30)
        p.fillRect(0, y, 30, 15, kYellow);
    p.fillRect(270, 30, 30, 240, kCyan);
    p.fillRect(0, 270, 30, 30, kMagenta);
    p.fillRect(30, 270, 240, 30, kOrange);
    p.fillRect(270, 270, 30, 30, kWhite);
    return image;
}

QRgb pictureColour(int x, int y)
{
    // The colour varies with position, e.g. x 450 gives a red of 3150 mod 256 = 78. A probe with a
    // source position off by a few pixels therefore fails.
    return qRgb((x * 7) % 256, (y * 3) % 256, 77);
}

QImage picture(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, pictureColour(x, y));
    }
    return image;
}

// Every one of the eight entries gets the same size.
NinePieceSizes allSizes(const QSize& size)
{
    NinePieceSizes sizes;
    sizes.fill(size);
    return sizes;
}

struct Probe {
    QPoint at;
    QRgb expected;
    int tolerance; // frame pieces are scaled smoothly; the picture is copied exactly
};

// Frame probes allow 40 per channel because pieces are scaled smoothly.
Probe frame(int x, int y, QRgb colour)
{
    return {{x, y}, colour, 40};
}

Probe shows(int x, int y, int pictureX, int pictureY)
{
    return {{x, y}, pictureColour(pictureX, pictureY), 0};
}

// Only red, green and blue are compared; alpha is ignored.
bool near(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

} // namespace

TEST(ImageBorerRule, PieceSizesAreExactCeilings)
{
    struct Case {
        QSize piece;
        int shorterSide;
        int frameWidth;
        QSize expected;
    };
    // Every case fits k = shorterSide / (3 × frameWidth), e.g. 600 / 900 = 2/3, so 30 becomes 20.
    // The third case gives 504 / 1800 × 50 = 14 exactly, so any result of 15 would show a
    // floating-point route.
    const Case cases[] = {
        {{30, 30}, 600, 300, {20, 20}}, // k = 2/3
        {{20, 10}, 675, 300, {15, 8}},  // k = 0.75: 15 x 7.5 rounds up
        {{50, 50}, 504, 600, {14, 14}}, // the real-number route gives 14.000000000000002, so 15
        {{0, 30}, 600, 300, {0, 20}},   // a zero side stays zero
        {{1, 1}, 1000, 300, {2, 2}},    // any part of a pixel is a whole one
    };
    for (const Case& c : cases)
        EXPECT_EQ(scaledPieceSize(c.piece, c.shorterSide, c.frameWidth), c.expected)
            << c.piece.width() << "/" << c.piece.height() << " m " << c.shorterSide << " F " << c.frameWidth;
}

TEST(ImageBorerRule, PieceSizeTexts)
{
    struct Case {
        const char* text;
        QSize expected;
    };
    // From these cases: a missing height is 0, a non-number is 0, a "px" suffix is ignored, three
    // parts use the first and last, and a negative or empty side is 0.
    const Case cases[] = {{"30/30", {30, 30}}, {"40/20", {40, 20}}, {"12", {12, 0}},  {"", {0, 0}},  {"a/b", {0, 0}},
                          {"7px/9px", {7, 9}}, {"1/2/3", {1, 3}},   {"-5/6", {0, 6}}, {"/8", {0, 8}}};
    for (const Case& c : cases)
        EXPECT_EQ(parsePieceSize(QString::fromLatin1(c.text)), c.expected) << c.text;
}

TEST(ImageBorerRule, ReadsTheEightSizesOfABorderStep)
{
    EffectStep border;
    border.setValue(effectkey::xmllefttopsize, QStringLiteral("1/2"));
    border.setValue(effectkey::xmltopsize, QStringLiteral("3/4"));
    border.setValue(effectkey::xmlrightbottomsize, QStringLiteral("15/16"));
    // Only three keys are set and the others read as 0/0. Index 0 holds the left-top size, 1 the
    // top and 7 the right-bottom.
    const NinePieceSizes sizes = pieceSizes(border);
    EXPECT_EQ(sizes[0], QSize(1, 2));
    EXPECT_EQ(sizes[1], QSize(3, 4));
    EXPECT_EQ(sizes[2], QSize(0, 0)); // absent
    EXPECT_EQ(sizes[7], QSize(15, 16));
}

TEST(ImageBorerRule, ComposesPiecesAlongTheSides)
{
    struct Case {
        const char* name;
        QSize picture;
        int textureHeight;
        NinePieceSizes sizes;
        bool trim;
        QSize expectedSize;
        std::vector<Probe> probes;
    };
    // The top edge gets a zero width while its corners keep 30/30.
    NinePieceSizes noTopTiles = allSizes({30, 30});
    noTopTiles[1] = QSize(0, 30);
    // Corners of 600 are far larger than the 90 × 60 picture, so that case only checks the output
    // size.
    const NinePieceSizes oversizedCorners{QSize(600, 600), QSize(30, 30),   QSize(600, 600), QSize(30, 30),
                                          QSize(30, 30),   QSize(600, 600), QSize(30, 30),   QSize(600, 600)};
    // 900 x 600 with 30/30 pieces of a 300 texture: 20-pixel pieces, 43 top tiles and 28 left tiles.
    const std::vector<Probe> whole900x600{frame(10, 10, kRed),       frame(30, 10, kGreen),    frame(870, 10, kGreen),
                                          frame(890, 10, kBlue),     frame(10, 565, kYellow),  frame(10, 575, kOlive),
                                          frame(10, 25, kYellow),    frame(10, 35, kOlive),    frame(890, 300, kCyan),
                                          frame(10, 590, kMagenta),  frame(450, 590, kOrange), frame(890, 590, kWhite),
                                          shows(450, 300, 450, 300), shows(20, 20, 20, 20)};
    // At 910 wide, (910 − 40) / 20 = 43.5, giving 43 whole tiles, a 10-pixel cut tile at 880 to
    // 890 and the corner at 890. Trimming instead drops 5 pixels from each side, so output x 450
    // shows source x 455. At 610 tall, the 10-row cut piece sits directly under the corner at 20
    // to 30 and shows the yellow top rows of a tile. A 150-tall texture must give the same probes
    // as a square one.
    const Case cases[] = {
        {"whole tiles only", {900, 600}, 300, allSizes({30, 30}), false, {900, 600}, whole900x600},
        {"the flag trims nothing when tiles fit", {900, 600}, 300, allSizes({30, 30}), true, {900, 600}, whole900x600},
        {"a 10-pixel cut tile at x 880",
         {910, 600},
         300,
         allSizes({30, 30}),
         false,
         {910, 600},
         {frame(870, 10, kGreen), frame(885, 10, kGreen), frame(900, 10, kBlue), shows(455, 300, 455, 300),
          shows(885, 300, 885, 300)}},
        {"trimmed 5 pixels each side",
         {910, 600},
         300,
         allSizes({30, 30}),
         true,
         {900, 600},
         {frame(870, 10, kGreen), frame(890, 10, kBlue), frame(10, 305, kYellow), shows(450, 300, 455, 300),
          shows(20, 20, 25, 20)}},
        {"a left cut piece shows the tile's top rows under the corner",
         {600, 610},
         300,
         allSizes({30, 30}),
         false,
         {600, 610},
         {frame(10, 10, kRed), frame(10, 25, kYellow), frame(10, 35, kYellow), frame(10, 45, kOlive),
          frame(10, 575, kYellow), frame(10, 585, kOlive), frame(10, 600, kMagenta), frame(590, 25, kCyan)}},
        {"a texture that is not square is stretched",
         {900, 600},
         150,
         allSizes({30, 30}),
         false,
         {900, 600},
         whole900x600},
        {"a zero tile size draws no edge and trims nothing",
         {910, 600},
         300,
         noTopTiles,
         true,
         {910, 600},
         {frame(10, 10, kRed), shows(455, 10, 455, 10), frame(900, 10, kBlue), frame(10, 300, kYellow)}},
        {"corners larger than the picture", {90, 60}, 300, oversizedCorners, true, {90, 60}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Arguments are the picture, the frame texture, the eight piece sizes and whether to trim
        // partial tiles.
        const QImage out = composeNinePieceBorder(picture(c.picture.width(), c.picture.height()),
                                                  frameTexture(c.textureHeight), c.sizes, c.trim);
        // Stops the case before probing, so no probe reads outside a wrongly sized result.
        ASSERT_EQ(out.size(), c.expectedSize);
        for (const Probe& probe : c.probes) {
            const QRgb got = out.pixel(probe.at);
            EXPECT_TRUE(near(got, probe.expected, probe.tolerance))
                << "at " << probe.at.x() << "," << probe.at.y() << " got " << std::hex << got << " expected "
                << probe.expected;
        }
    }
}

TEST(ImageBorerRule, WithoutAFrameThePictureComesBackUnchanged)
{
    const QImage in = picture(910, 600);
    // A null texture and a zero-size texture must both return the picture unchanged.
    for (const QImage& frame : {QImage(), QImage(0, 0, QImage::Format_ARGB32_Premultiplied)}) {
        const QImage out = composeNinePieceBorder(in, frame, allSizes({30, 30}), true);
        EXPECT_EQ(out, in);
    }
    // A null picture gives a null result even with a valid texture.
    EXPECT_TRUE(composeNinePieceBorder(QImage(), frameTexture(), allSizes({30, 30}), true).isNull());
}

TEST(ImageBorerRule, TheEntryPointReadsTheBorderStep)
{
    EffectStep border;
    for (QLatin1String key : {effectkey::xmllefttopsize, effectkey::xmltopsize, effectkey::xmlrighttopsize,
                              effectkey::xmlleftsize, effectkey::xmlrightsize, effectkey::xmlleftbottomsize,
                              effectkey::xmlbottomsize, effectkey::xmlrightbottomsize})
        border.setValue(key, QStringLiteral("30/30"));
    // With trim on, 910 wide comes back 900 as in the composing cases, which shows the entry point
    // read the eight 30/30 keys.
    const QImage out =
        doImageBorerRule(picture(910, 600), frameTexture(), border, 35, QStringLiteral("Oak"), 1.0, true);
    EXPECT_EQ(out.size(), QSize(900, 600));
    EXPECT_TRUE(near(out.pixel(10, 10), kRed, 40));
}
