#include "render/TextObjects.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// An object whose text is one 100 x 40 rectangle filled with `colour`, at `origin` in a container,
// turned by `degrees`.
TextObjectSnapshot object(QRgb colour, platform::Point origin, double degrees)
{
    TextObjectSnapshot o;
    o.origin = origin;
    o.frameRotation = degrees;
    o.art.style.isShadowOrGlow_t = false;
    o.art.style.isStroke_t = false;
    o.art.style.noGradientColor_t =
        TextArtColor::rgb(qRed(colour) / 255.0, qGreen(colour) / 255.0, qBlue(colour) / 255.0);
    o.art.letters.addRect(0, 0, 100, 40);
    o.art.boundRect = platform::Rect(0, 0, 125, 65);
    o.boundSize = o.art.boundRect.size;
    return o;
}

// The centre of the pixels of one colour, y up, and how many there are.
QPointF centreOf(const QImage& image, QRgb colour, int* count = nullptr)
{
    double n = 0, sx = 0, sy = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qAlpha(p) > 250 && std::abs(qRed(p) - qRed(colour)) < 8 && std::abs(qGreen(p) - qGreen(colour)) < 8 &&
                std::abs(qBlue(p) - qBlue(colour)) < 8) {
                ++n;
                sx += x + 0.5;
                sy += image.height() - y - 0.5;
            }
        }
    }
    if (count)
        *count = int(n);
    return n > 0 ? QPointF(sx / n, sy / n) : QPointF(-1, -1);
}

// Where the middle of an object's rectangle lands: (15 + 50, 20 + 20) in the object, turned about its
// origin, in container points.
QPointF expectedCentre(const TextObjectSnapshot& o)
{
    const double a = o.frameRotation * M_PI / 180;
    const double x = 65, y = 40;
    return {o.origin.x + x * std::cos(a) - y * std::sin(a), o.origin.y + x * std::sin(a) + y * std::cos(a)};
}

QImage picture(int w, int h)
{
    QImage p(w, h, QImage::Format_ARGB32_Premultiplied);
    p.fill(Qt::white);
    return p;
}

constexpr QRgb kRed = 0xffff0000;
constexpr QRgb kBlue = 0xff0000ff;

} // namespace

// A sharp blue shadow carried well past the object's rectangle by its offset lands whole in the
// picture, in every direction and at every scale, as far from the text as the offset says.
TEST(TextObjects, AShadowCarriedPastTheObjectIsDrawnWhole)
{
    for (const platform::Point offset : {platform::Point{150, 0}, platform::Point{-120, 0}, platform::Point{0, 80},
                                         platform::Point{0, -70}, platform::Point{-60, 45}}) {
        for (const double scale : {1.0, 2.0}) {
            SCOPED_TRACE(testing::Message() << offset.x << "," << offset.y << " at " << scale);
            TextObjectSnapshot o = object(kRed, {200, 100}, 0);
            o.art.style.isShadowOrGlow_t = true;
            o.art.style.isShadow_t = true;
            o.art.style.shadowColor_t = TextArtColor::rgb(0, 0, 1);
            o.art.style.blur_t = 0;
            o.art.style.xOffset_t = float(offset.x);
            o.art.style.yOffset_t = float(offset.y);
            TextObjectsSnapshot objects;
            objects.frameWidth = 600;
            objects.nodes = {o};
            QImage p = picture(int(600 * scale), int(350 * scale));
            ASSERT_TRUE(drawTextObjects(p, objects, scale));
            int count = 0;
            const QPointF centre = centreOf(p, kBlue, &count);
            // The shadow of the 100 x 40 rectangle, its one-point outline included, and none of it cut.
            EXPECT_GE(count, int(100 * 40 * scale * scale));
            const QPointF text = expectedCentre(o);
            EXPECT_NEAR(centre.x(), (text.x() + offset.x) * scale, scale);
            EXPECT_NEAR(centre.y(), (text.y() + offset.y) * scale, scale);
            EXPECT_GE(centreOf(p, kRed).x(), 0) << "the text itself still shows";
        }
    }
}

TEST(TextObjects, PlacesObjectsAtTheExportScale)
{
    TextObjectsSnapshot objects;
    objects.frameWidth = 400;
    objects.nodes = {object(kRed, {10, 20}, 0), object(kBlue, {200, 60}, 30)};
    // The original size (800 x 600: 2 px a point) and half of it, asked as a custom size.
    for (const QSize size : {QSize(800, 600), QSize(400, 300)}) {
        const bool custom = size.width() != 800;
        const double scale = textObjectsScale(objects, custom, size, 800);
        EXPECT_DOUBLE_EQ(scale, size.width() / 400.0);
        QImage p = picture(size.width(), size.height());
        ASSERT_TRUE(drawTextObjects(p, objects, scale));
        for (const TextObjectSnapshot& o : objects.nodes) {
            const QRgb colour = o.art.style.noGradientColor_t.blue() > 0.5 ? kBlue : kRed;
            int count = 0;
            const QPointF c = centreOf(p, colour, &count);
            const QPointF expected = expectedCentre(o) * scale;
            EXPECT_NEAR(c.x(), expected.x(), 0.6) << size.width();
            EXPECT_NEAR(c.y(), expected.y(), 0.6) << size.width();
            // The full rectangle at the scale: its area grows with the square.
            EXPECT_NEAR(count, 100 * 40 * scale * scale, 100 * 40 * scale * scale * 0.05) << size.width();
        }
    }
}

TEST(TextObjects, SkipsOtherKindsAndEmptyTexts)
{
    TextObjectsSnapshot objects;
    objects.frameWidth = 200;
    TextObjectSnapshot image = object(kRed, {0, 0}, 0);
    image.nphototype = 2;
    TextObjectSnapshot empty = object(kBlue, {50, 50}, 0);
    empty.art.letters = QPainterPath();
    objects.nodes = {image, empty};
    QImage p = picture(200, 150);
    const QImage before = p;
    EXPECT_TRUE(drawTextObjects(p, objects, 1));
    EXPECT_EQ(p, before);
    EXPECT_EQ(textObjectsScale(TextObjectsSnapshot{}, false, {}, 200), 0);
}

TEST(TextObjects, AnObjectTooLargeForOneBitmapLandsInPlaceSofter)
{
    TextObjectsSnapshot objects;
    objects.frameWidth = 200;
    objects.nodes = {object(kRed, {20, 10}, 0)};
    QImage full = picture(400, 300);
    ASSERT_TRUE(drawTextObjects(full, objects, 2));
    // 250 x 130 px is over a limit of 100 px a side: rendered smaller, drawn at the same size and place.
    QImage limited = picture(400, 300);
    ASSERT_TRUE(drawTextObjects(limited, objects, 2, TextBitmapLimit{100, 10000}));
    int fullCount = 0, limitedCount = 0;
    const QPointF a = centreOf(full, kRed, &fullCount);
    const QPointF b = centreOf(limited, kRed, &limitedCount);
    EXPECT_NEAR(a.x(), b.x(), 1.0);
    EXPECT_NEAR(a.y(), b.y(), 1.0);
    EXPECT_NEAR(limitedCount, fullCount, fullCount * 0.1);
    // No bitmap at all: the render reports it instead of dropping the object.
    QImage none = picture(400, 300);
    EXPECT_FALSE(drawTextObjects(none, objects, 2, TextBitmapLimit{0, 0}));
}
