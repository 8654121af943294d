/*
 * Checks BitmapContext and the Graphics wrapper around QPainter by drawing into small contexts and
 * comparing snapshot pixels. Graphics draws y-up with the origin bottom-left, while the snapshot
 * is a QImage read y-down, so y-up row r shows as image row height - 1 - r. Other tests cover how
 * restore undoes state set after save, how transparency layers gather drawing and compose it once,
 * and that a Graphics built on an outside painter leaves that painter as it found it.
 */
#include "platform/ui/Graphics.h"
#include "platform/io/BitmapContext.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace platform;

namespace {

const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlue = qRgb(0, 0, 255);
// Zero is fully transparent black, the value of every pixel nothing has drawn on.
const QRgb kClear = 0;

// w x h, the top row red and every other row blue.
QImage redTopRow(int w, int h)
{
    // Premultiplied, to match the snapshot's format so whole images can compare equal.
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(kBlue);
    for (int x = 0; x < w; ++x)
        image.setPixel(x, 0, kRed);
    return image;
}

std::unique_ptr<BitmapContext> context(int w, int h)
{
    auto c = BitmapContext::create(w, h);
    // EXPECT rather than ASSERT, because ASSERT_* needs a function returning void; on failure the
    // caller gets the null pointer.
    EXPECT_TRUE(c);
    return c;
}

} // namespace

TEST(BitmapContext, StartsTransparentWithPackedRows)
{
    auto c = context(3, 2);
    EXPECT_EQ(c->width(), 3);
    EXPECT_EQ(c->height(), 2);
    // Three pixels of four bytes each make 12, with no padding after a row.
    EXPECT_EQ(c->bytesPerRow(), 12);
    const QImage shot = c->snapshot();
    EXPECT_EQ(shot.format(), QImage::Format_ARGB32_Premultiplied);
    for (int i = 0; i < 12 * 2; ++i)
        EXPECT_EQ(c->data()[i], 0) << i;
}

TEST(BitmapContext, RefusesBadSizes)
{
    struct Case {
        int w, h;
        BitmapContext::CreateError error;
    };
    // A zero side gives ZeroSize only when the other side is positive: {0, -3} gives NoMemory, so
    // the negative check comes first. 70000 · 70000 · 4 bytes is about 19.6 GB.
    const Case cases[] = {
        {0, 4, BitmapContext::CreateError::ZeroSize},         {4, 0, BitmapContext::CreateError::ZeroSize},
        {-1, 4, BitmapContext::CreateError::NoMemory},        {4, -3, BitmapContext::CreateError::NoMemory},
        {0, -3, BitmapContext::CreateError::NoMemory},        {INT_MAX, INT_MAX, BitmapContext::CreateError::NoMemory},
        {70000, 70000, BitmapContext::CreateError::NoMemory},
    };
    for (const auto& c : cases) {
        BitmapContext::CreateError error = BitmapContext::CreateError::None;
        EXPECT_FALSE(BitmapContext::create(c.w, c.h, &error)) << c.w << "x" << c.h;
        EXPECT_EQ(error, c.error) << c.w << "x" << c.h;
    }
}

TEST(Graphics, OriginIsBottomLeft)
{
    auto c = context(4, 3);
    c->graphics().fillRect(Rect(0, 0, 4, 1), Qt::red);
    const QImage shot = c->snapshot();
    for (int x = 0; x < 4; ++x) {
        // y-up row 0 of a 3-row context is image row 2.
        EXPECT_EQ(shot.pixel(x, 2), kRed);
        EXPECT_EQ(shot.pixel(x, 0), kClear);
    }
}

TEST(Graphics, PicturesStayUpright)
{
    const QImage picture = redTopRow(4, 3);
    {
        auto c = context(4, 3);
        c->graphics().drawImage(Rect(0, 0, 4, 3), picture);
        // Drawn at its own size the snapshot equals the picture exactly, so drawImage undoes the
        // y-flip.
        EXPECT_EQ(c->snapshot(), picture);
    }
    {
        // Twice the size: the two top rows red, the bottom row blue.
        auto c = context(8, 6);
        c->graphics().drawImage(Rect(0, 0, 8, 6), picture);
        const QImage shot = c->snapshot();
        // At double size the picture's red top row covers image rows 0 and 1.
        EXPECT_EQ(qRed(shot.pixel(3, 0)), 255);
        EXPECT_EQ(qBlue(shot.pixel(3, 0)), 0);
        EXPECT_EQ(shot.pixel(3, 5), kBlue);
    }
    {
        // Only the picture's top row (its own y-down pixel coordinates), spread over the target.
        auto c = context(4, 3);
        // The source rectangle is the picture's top row, stretched over the whole target, so every
        // pixel is red.
        c->graphics().drawImage(Rect(0, 0, 4, 3), picture, QRectF(0, 0, 4, 1));
        const QImage shot = c->snapshot();
        EXPECT_EQ(shot.pixel(0, 0), kRed);
        EXPECT_EQ(shot.pixel(3, 2), kRed);
    }
    {
        // A negative height still means the same rectangle.
        auto c = context(4, 3);
        // Rect(0, 3, 4, -3) standardises to (0, 0, 4, 3), the same target as the first case.
        c->graphics().drawImage(Rect(0, 3, 4, -3), picture);
        EXPECT_EQ(c->snapshot(), picture);
    }
}

TEST(Graphics, RotationIsAnticlockwise)
{
    auto c = context(4, 4);
    Graphics& g = c->graphics();
    g.translate(2, 2);
    g.rotate(90);
    g.fillRect(Rect(0, 0, 2, 1), Qt::red); // to the right of the centre before turning
    const QImage shot = c->snapshot();
    // Turned a quarter anticlockwise, it stands above the centre: column 1, the two top rows.
    EXPECT_EQ(shot.pixel(1, 0), kRed);
    // A quarter turn maps (x, y) to (-y, x): the rectangle x 0..2, y 0..1 becomes x -1..0, y 0..2,
    // then the translation moves it to x 1..2, y 2..4.
    EXPECT_EQ(shot.pixel(1, 1), kRed);
    EXPECT_EQ(shot.pixel(2, 2), kClear);
    EXPECT_EQ(shot.pixel(1, 3), kClear);
    // Unturned, the rectangle would cover columns 2 to 3 in image row 1, so (3, 1) must stay
    // clear.
    EXPECT_EQ(shot.pixel(3, 1), kClear);
}

TEST(Graphics, ClipAlphaSaveAndRestore)
{
    auto c = context(4, 2);
    Graphics& g = c->graphics();
    g.save();
    g.clipToRect(Rect(0, 0, 2, 2));
    g.setAlpha(0.5);
    EXPECT_DOUBLE_EQ(g.alpha(), 0.5);
    g.fillRect(Rect(0, 0, 4, 2), Qt::red);
    // restore drops both the clip and the half alpha set since save.
    g.restore();
    EXPECT_DOUBLE_EQ(g.alpha(), 1.0);
    g.fillRect(Rect(3, 0, 1, 1), Qt::blue); // no clip any more
    const QImage shot = c->snapshot();
    EXPECT_NEAR(qAlpha(shot.pixel(0, 0)), 128, 1);
    EXPECT_NEAR(qRed(shot.pixel(1, 1)), 128, 1);
    // Column 2 lies outside the clip from 0 to 2, so the first fill left it clear.
    EXPECT_EQ(shot.pixel(2, 0), kClear);
    EXPECT_EQ(shot.pixel(3, 1), kBlue);
}

TEST(Graphics, PathsAndStrokesAreYUp)
{
    auto c = context(6, 6);
    Graphics& g = c->graphics();
    QPainterPath triangle;
    triangle.moveTo(0, 0);
    triangle.lineTo(6, 0);
    triangle.lineTo(0, 6);
    triangle.closeSubpath();
    g.fillPath(triangle, Qt::red);
    // A width-1 line at y 5.5 covers y-up 5 to 6, which is image row 0.
    g.strokeLine({0, 5.5}, {6, 5.5}, Qt::blue, 1.0);
    const QImage shot = c->snapshot();
    EXPECT_EQ(shot.pixel(0, 5), kRed);   // the right angle sits bottom-left
    EXPECT_EQ(shot.pixel(5, 4), kClear); // the far corner is empty
    EXPECT_EQ(shot.pixel(3, 0), kBlue);  // the line runs along the top
}

TEST(Graphics, GradientsRunInYUpSpace)
{
    auto c = context(10, 10);
    Graphics& g = c->graphics();
    QPainterPath all;
    all.addRect(0, 0, 10, 10);
    // The gradient runs from y-up 0 to 10, so its start colour shows at the bottom of the image.
    g.fillLinearGradient(all, {0, 0}, {0, 10}, {{0.0, Qt::red}, {1.0, Qt::blue}});
    QImage shot = c->snapshot();
    EXPECT_GT(qRed(shot.pixel(5, 9)), 200);  // bottom: the start colour
    EXPECT_GT(qBlue(shot.pixel(5, 0)), 200); // top: the end colour

    auto r = context(10, 10);
    r->graphics().fillRadialGradient(all, {5, 5}, 5, {{0.0, Qt::white}, {1.0, Qt::black}});
    shot = r->snapshot();
    EXPECT_GT(qGray(shot.pixel(5, 5)), 200);
    // The corner lies beyond radius 5 from the centre and takes the end colour.
    EXPECT_LT(qGray(shot.pixel(0, 0)), 10);
}

TEST(Graphics, PatternTilesStandUpright)
{
    auto c = context(4, 4);
    QPainterPath all;
    all.addRect(0, 0, 4, 4);
    // The 2x2 tile repeats every 2 pixels, so image rows 0 and 2 get its red row and rows 1 and 3
    // its blue row.
    c->graphics().fillPattern(all, redTopRow(2, 2), {2, 2});
    const QImage shot = c->snapshot();
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(shot.pixel(x, 0), kRed);
        EXPECT_EQ(shot.pixel(x, 1), kBlue);
        EXPECT_EQ(shot.pixel(x, 2), kRed);
        EXPECT_EQ(shot.pixel(x, 3), kBlue);
    }
}

TEST(Graphics, ShadowsFallUnderTheShape)
{
    auto c = context(8, 8);
    Graphics& g = c->graphics();
    g.save();
    // In y-up space, offset {1, -1} moves the shadow one pixel right and one down.
    g.setShadow({1, -1}, 0, Qt::black); // right and down
    EXPECT_TRUE(g.hasShadow());
    g.fillRect(Rect(1, 4, 2, 2), Qt::red);
    g.restore();
    EXPECT_FALSE(g.hasShadow());
    g.fillRect(Rect(6, 0, 1, 1), Qt::blue); // no shadow after restore
    QImage shot = c->snapshot();
    // The square covers columns 1-2 and rows 2-3, its shadow columns 2-3 and rows 3-4.
    EXPECT_EQ(shot.pixel(1, 2), kRed);
    EXPECT_EQ(shot.pixel(2, 3), kRed);          // the shape over its shadow
    EXPECT_EQ(shot.pixel(3, 4), qRgb(0, 0, 0)); // the shadow alone
    EXPECT_EQ(shot.pixel(3, 3), qRgb(0, 0, 0));
    EXPECT_EQ(shot.pixel(3, 2), kClear);
    EXPECT_EQ(shot.pixel(4, 5), kClear);
    EXPECT_EQ(shot.pixel(0, 0), kClear);
    EXPECT_EQ(shot.pixel(7, 6), kClear); // none under the blue square

    auto blurred = context(20, 20);
    // Blur 6 with no offset spreads the shadow evenly around the square.
    blurred->graphics().setShadow({0, 0}, 6, Qt::black);
    blurred->graphics().fillRect(Rect(8, 8, 4, 4), Qt::white);
    shot = blurred->snapshot();
    EXPECT_EQ(shot.pixel(10, 10), qRgb(255, 255, 255));
    // Image row 6 is y-up 13, just above the square's top edge at 12, where the blurred shadow is
    // partly opaque.
    const int edge = qAlpha(shot.pixel(10, 6));
    EXPECT_GT(edge, 0);
    EXPECT_LT(edge, 255);
    // Row 3 is y-up 16, farther out, so its shadow must be fainter.
    EXPECT_GT(edge, qAlpha(shot.pixel(10, 3)));
}

TEST(Graphics, TransparencyLayerComposesOnce)
{
    auto c = context(4, 1);
    Graphics& g = c->graphics();
    g.setAlpha(0.5);
    g.beginTransparencyLayer();
    // Inside the layer, alpha starts again at 1; the outer 0.5 is applied when the layer is laid
    // down.
    EXPECT_DOUBLE_EQ(g.alpha(), 1.0);
    g.fillRect(Rect(0, 0, 3, 1), Qt::red);
    g.fillRect(Rect(1, 0, 3, 1), Qt::blue);
    g.endTransparencyLayer();
    EXPECT_DOUBLE_EQ(g.alpha(), 0.5);
    const QImage shot = c->snapshot();
    // Overlaps show only the top colour, the whole layer at half alpha.
    EXPECT_NEAR(qAlpha(shot.pixel(1, 0)), 128, 1);
    // Within the layer blue covers red, so the overlap has no red once the layer is composed at
    // half alpha.
    EXPECT_EQ(qRed(shot.pixel(1, 0)), 0);
    EXPECT_NEAR(qRed(shot.pixel(0, 0)), 128, 1);
    EXPECT_NEAR(qBlue(shot.pixel(3, 0)), 128, 1);
}

TEST(Graphics, LayerCastsOneShadow)
{
    auto c = context(8, 4);
    Graphics& g = c->graphics();
    g.setShadow({0, -2}, 0, Qt::black);
    g.beginTransparencyLayer();
    // The shadow is held back while drawing inside the layer and comes back for the layer as a
    // whole.
    EXPECT_FALSE(g.hasShadow());
    g.fillRect(Rect(0, 2, 4, 2), Qt::red);
    g.fillRect(Rect(4, 2, 4, 2), Qt::blue);
    g.endTransparencyLayer();
    EXPECT_TRUE(g.hasShadow());
    const QImage shot = c->snapshot();
    EXPECT_EQ(shot.pixel(1, 0), kRed);
    EXPECT_EQ(shot.pixel(6, 1), kBlue);
    // The layer covers y-up 2 to 4 (image rows 0 and 1), and offset -2 casts its shadow onto image
    // rows 2 and 3.
    EXPECT_EQ(shot.pixel(1, 3), qRgb(0, 0, 0));
    EXPECT_EQ(shot.pixel(6, 2), qRgb(0, 0, 0));
}

TEST(Graphics, LeavesThePainterAsItFoundIt)
{
    QImage device(5, 5, QImage::Format_ARGB32_Premultiplied);
    device.fill(0);
    QPainter painter(&device);
    painter.translate(1, 0);
    const QTransform before = painter.worldTransform();
    {
        // With 5, the y-up unit square at the origin maps to device row 4, shifted one pixel right
        // by the painter's own translation.
        Graphics g(painter, 5);
        EXPECT_EQ(&g.painter(), &painter);
        EXPECT_EQ(g.toDevice(Rect(0, 0, 1, 1)), QRectF(1, 4, 1, 1));
        g.beginTransparencyLayer();
        // While a layer is open, painter() gives a separate painter drawing into the layer.
        EXPECT_NE(&g.painter(), &painter);
        g.fillRect(Rect(0, 0, 1, 1), Qt::red);
        // Destroyed with the layer still open: it is laid down.
    }
    // Destroying the Graphics must restore the painter's transform and lay down the still-open
    // layer at device pixel (1, 4).
    EXPECT_EQ(painter.worldTransform(), before);
    painter.end();
    EXPECT_EQ(device.pixel(1, 4), kRed);
}
