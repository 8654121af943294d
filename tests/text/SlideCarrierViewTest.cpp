#include "text/SlideCarrierView.h"

#include "platform/io/BitmapContext.h"
#include "platform/ui/Graphics.h"
#include "render/TextLayout.h"

#include <gtest/gtest.h>

#include <QFont>
#include <algorithm>
#include <cstdlib>
#include <functional>

namespace {

std::unique_ptr<SlideCarrierView> woken()
{
    auto view = std::make_unique<SlideCarrierView>();
    view->awakeFromNib();
    return view;
}

QFont dejaVu(double points)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(points);
    return f;
}

// What the view draws for a paint of its whole frame, and what a fresh render of its present state
// draws in the same place.
QImage drawn(SlideCarrierView& view)
{
    const platform::Size size = view.frame().size;
    auto context = platform::BitmapContext::create(int(size.width), int(size.height));
    view.draw(context->graphics(), view.bounds());
    return context->finish();
}

QImage rendered(const SlideCarrierView& view)
{
    const platform::Size size = view.frame().size;
    auto context = platform::BitmapContext::create(int(size.width), int(size.height));
    context->graphics().drawImage(view.boundRect_t(), view.createImage(1, 1));
    return context->finish();
}

// The largest difference of any channel between two pictures of one size: the art on screen is drawn in
// bands, whose blurred edges round a little differently from one whole picture.
int largestDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return 256;
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            for (int shift : {0, 8, 16, 24})
                worst = std::max(worst,
                                 std::abs(int((a.pixel(x, y) >> shift) & 0xff) - int((b.pixel(x, y) >> shift) & 0xff)));
    return worst;
}

} // namespace

TEST(SlideCarrierView, FitsTheTextIntoAFrame)
{
    auto view = woken();
    view->setFont_t(dejaVu(36));
    view->setvRect(platform::Rect(10, 20, 220, 80));
    EXPECT_EQ(view->frame(), platform::Rect(10, 20, 220, 80));
    EXPECT_EQ(view->boundRect_t().size, platform::Size(220, 80));
    EXPECT_FLOAT_EQ(view->fontSize_t(), 36 * view->yScale_t());

    // The natural size plus the margins gives scales of 1.
    const platform::Rect natural = view->calulateBoundRect();
    view->setvRect(platform::Rect(0, 0, natural.size.width + 25, natural.size.height + 25));
    EXPECT_NEAR(view->xScale_t(), 1, 1e-6);
    EXPECT_NEAR(view->yScale_t(), 1, 1e-6);
}

TEST(SlideCarrierView, ScaleSettersKeepAMinimumAndResize)
{
    auto view = woken();
    view->setvRect(platform::Rect(0, 0, 220, 80));
    const double naturalWidth = (220 - 25) / view->xScale_t();
    for (float v : {0.0f, -3.0f, 0.05f, NAN}) {
        view->setXScale_t(v);
        EXPECT_FLOAT_EQ(view->xScale_t(), 0.05f) << v;
    }
    view->setXScale_t(2);
    EXPECT_NEAR(view->boundRect_t().size.width, naturalWidth * 2 + 25, 1e-3);
    EXPECT_EQ(view->frame().size, view->boundRect_t().size);
    view->setYScale_t(0.5f);
    EXPECT_FLOAT_EQ(view->fontSize_t(), 36 * 0.5f);
}

TEST(SlideCarrierView, EmptyTextKeepsTheSizeAndResetsTheScales)
{
    auto view = woken();
    view->setvRect(platform::Rect(0, 0, 300, 120));
    view->setString_t(QString());
    EXPECT_EQ(view->textstring(), "");
    EXPECT_EQ(view->frame().size, platform::Size(300, 120));
    EXPECT_EQ(view->xScale_t(), 1);
    EXPECT_EQ(view->yScale_t(), 1);
    EXPECT_TRUE(view->letters_t().isEmpty());
    view->setNphototype(3);
    EXPECT_TRUE(view->createImage(1, 1).isNull());
}

TEST(SlideCarrierView, TextFontAndAlignmentKeepTheScales)
{
    auto view = woken();
    view->setvRect(platform::Rect(0, 0, 400, 200));
    const float xs = view->xScale_t();
    const float ys = view->yScale_t();
    view->setString_t("one\ntwo");
    EXPECT_EQ(view->numberofLines(), 2);
    EXPECT_EQ(view->xScale_t(), xs);
    EXPECT_EQ(view->yScale_t(), ys);
    view->setFont_t(dejaVu(20.7));
    EXPECT_EQ(view->nfontsize(), 20);
    EXPECT_EQ(view->fontname(), "DejaVu Sans");
    EXPECT_FLOAT_EQ(view->fontSize_t(), 20 * ys);
    view->setAlign_t(2);
    EXPECT_EQ(view->align_t(), 2);
    EXPECT_EQ(view->frame().size, view->boundRect_t().size);
}

// The view lays its text out again only when the text, font or alignment changed: after every change
// below its outlines and size are those of a fresh layout, and a setter given what the view already has
// leaves both as they were.
TEST(SlideCarrierView, EveryRealChangeOfTextFontOrAlignmentIsLaidOutAgain)
{
    auto view = woken();
    view->setFont_t(dejaVu(36));
    view->setString_t("one\ntwo");
    QFont bold = dejaVu(36);
    bold.setBold(true);
    QFont italic = dejaVu(36);
    italic.setItalic(true);
    const struct {
        const char* what;
        std::function<void(SlideCarrierView&)> change;
    } changes[] = {
        {"a letter, same length", [](SlideCarrierView& v) { v.setString_t("one\ntwp"); }},
        {"the line break moved", [](SlideCarrierView& v) { v.setString_t("onet\nwp"); }},
        {"alignment centre", [](SlideCarrierView& v) { v.setAlign_t(1); }},
        {"alignment right", [](SlideCarrierView& v) { v.setAlign_t(2); }},
        {"bold, same family and size", [&](SlideCarrierView& v) { v.setFont_t(bold); }},
        {"italic instead", [&](SlideCarrierView& v) { v.setFont_t(italic); }},
        {"another size", [](SlideCarrierView& v) { v.setFont_t(dejaVu(20)); }},
        {"the first text again", [](SlideCarrierView& v) { v.setString_t("one\ntwo"); }},
    };
    for (const auto& c : changes) {
        const QPainterPath before = view->letters_t();
        c.change(*view);
        const std::optional<TextLayoutResult> fresh = layoutText(view->textstring(), view->font_t(), view->align_t());
        ASSERT_TRUE(fresh) << c.what;
        EXPECT_NE(view->letters_t(), before) << c.what;
        EXPECT_EQ(view->letters_t(), fresh->letters) << c.what;
        EXPECT_EQ(view->numberofLines(), fresh->numberofLines) << c.what;
        EXPECT_NEAR(view->boundRect_t().size.width, fresh->bound.size.width * view->xScale_t() + 25, 1e-3) << c.what;
        EXPECT_NEAR(view->boundRect_t().size.height, fresh->bound.size.height * view->yScale_t() + 25, 1e-3) << c.what;

        // The same values again change nothing.
        const QPainterPath letters = view->letters_t();
        const platform::Rect frame = view->frame();
        view->setString_t(view->textstring());
        view->setFont_t(view->font_t());
        view->setAlign_t(view->align_t());
        EXPECT_EQ(view->letters_t(), letters) << c.what;
        EXPECT_EQ(view->frame(), frame) << c.what;
    }
}

// A paint reuses the art it drew last only while nothing it is drawn from changed: after each change
// the view draws what a fresh render of its state gives.
TEST(SlideCarrierView, ThePaintedArtFollowsEveryChange)
{
    auto view = woken();
    view->setNphototype(3);
    view->setFont_t(dejaVu(30));
    view->setString_t("Art");
    view->setIsStroke_t(true);
    QImage last = drawn(*view);
    ASSERT_EQ(last, rendered(*view));
    EXPECT_EQ(drawn(*view), last);
    const struct {
        const char* what;
        std::function<void(SlideCarrierView&)> change;
    } changes[] = {
        {"text", [](SlideCarrierView& v) { v.setString_t("Arc"); }},
        {"stroke colour", [](SlideCarrierView& v) { v.setStrokeColor_t(TextArtColor::rgb(1, 0, 0)); }},
        {"stroke width", [](SlideCarrierView& v) { v.setStrokeWidth_t(6); }},
        {"fill colour", [](SlideCarrierView& v) { v.setNoGradientColor_t(TextArtColor::rgb(0, 0, 1)); }},
        {"alignment",
         [](SlideCarrierView& v) {
             v.setString_t("Arc\nA");
             v.setAlign_t(2);
         }},
        {"font", [](SlideCarrierView& v) { v.setFont_t(dejaVu(24)); }},
        {"width scale", [](SlideCarrierView& v) { v.setXScale_t(1.5f); }},
        {"frame", [](SlideCarrierView& v) { v.setvRect(platform::Rect(0, 0, 260, 140)); }},
    };
    for (const auto& c : changes) {
        c.change(*view);
        const QImage now = drawn(*view);
        EXPECT_NE(now, last) << c.what;
        EXPECT_LE(largestDifference(now, rendered(*view)), 3) << c.what;
        last = now;
    }
}

// On screen too a shadow carried far by its offset shows whole beside the object, past the object's
// own rectangle, whichever way it goes.
TEST(SlideCarrierView, AShadowCarriedFarByItsOffsetIsPaintedWhole)
{
    const auto count = [](const QImage& image, auto pick) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += pick(QColor(image.pixel(x, y)));
        return n;
    };
    for (const platform::Point offset :
         {platform::Point{150, 0}, platform::Point{-150, 0}, platform::Point{0, 90}, platform::Point{0, -90}}) {
        SCOPED_TRACE(testing::Message() << offset.x << "," << offset.y);
        platform::View picture(platform::Rect(0, 0, 700, 500));
        auto view = woken();
        view->setNphototype(3);
        view->setFont_t(dejaVu(30));
        view->setString_t("Art");
        view->setvRect(platform::Rect(250, 200, 200, 100));
        picture.addSubview(view.get());
        view->setIsStroke_t(false);
        view->setNoGradientColor_t(TextArtColor::rgb(1, 0, 0));
        view->setShadowColor_t(TextArtColor::rgb(0, 0, 1));
        view->setBlur_t(0);
        view->setXOffset_t(float(offset.x));
        view->setYOffset_t(float(offset.y));
        view->setNeedsDisplay();
        auto context = platform::BitmapContext::create(700, 500);
        picture.paintTree(context->graphics());
        const QImage painted = context->finish();
        const int red = count(painted, [](const QColor& c) { return c.red() > 200 && c.blue() < 60; });
        const int blue = count(painted, [](const QColor& c) { return c.blue() > 200 && c.red() < 60; });
        ASSERT_GT(red, 500);
        // The shadow copies the glyphs with a one-point outline: not less than the glyphs themselves.
        EXPECT_GE(blue, red);
        view->removeFromSuperview();
    }
}

TEST(SlideCarrierView, ALongTextWrapsWithinThePictureWidth)
{
    // Tall enough that no scale here has to shrink the text to fit the picture's height.
    platform::View picture(platform::Rect(0, 0, 400, 1000));
    auto view = woken();
    picture.addSubview(view.get());
    view->setFont_t(dejaVu(36));
    const QString text = QStringLiteral("a long line of words that would run far past the right edge of the picture");
    for (float scale : {1.0f, 2.0f, 0.5f}) {
        view->setXScale_t(scale);
        view->setString_t(text);
        EXPECT_LE(view->frame().size.width, 400) << scale;
        EXPECT_GT(view->numberofLines(), 1) << scale;
        EXPECT_LE(view->letters_t().boundingRect().right() * scale + 15, 400) << scale;
    }
    // A resize scales the lines as they are.
    const int lines = view->numberofLines();
    for (double width : {150.0, 390.0}) {
        view->setvRect(platform::Rect(0, 0, width, 300));
        EXPECT_EQ(view->numberofLines(), lines) << width;
    }
    // Without a picture, a line runs on.
    view->removeFromSuperview();
    view->setXScale_t(1);
    view->setString_t(text + " ");
    EXPECT_EQ(view->numberofLines(), 1);
    EXPECT_GT(view->frame().size.width, 400);
}

// Handles drawn past the picture's edge cannot be reached: a text that outgrows the picture shrinks
// to fit it and moves back within it, and takes back the size it had once it is short again.
TEST(SlideCarrierView, ATextThatOutgrowsThePictureStaysWithinIt)
{
    const QString line = QStringLiteral("words that run on past the lower edge of the picture ");
    const struct {
        const char* what;
        float scale;          // the scale the user chose
        platform::Point from; // where the object lies
        int repeats;          // copies of `line` typed at most, doubling from one
    } cases[] = {
        {"a few lines too many", 1, {20, 40}, 8},
        {"a whole page", 1, {0, 0}, 64},
        {"grown by a handle first", 2, {100, 200}, 16},
        {"near the top right", 0.5f, {330, 280}, 32},
    };
    for (const auto& c : cases) {
        platform::View picture(platform::Rect(0, 0, 400, 300));
        auto view = woken();
        picture.addSubview(view.get());
        view->setFont_t(dejaVu(36));
        view->setXScale_t(c.scale);
        view->setYScale_t(c.scale);
        view->setString_t("Short");
        view->setFrameOrigin(c.from);
        const platform::Size shortSize = view->frame().size;
        for (int i = 1; i <= c.repeats; i *= 2) {
            view->setString_t(line.repeated(i));
            const platform::Rect f = view->frame();
            ASSERT_GE(f.origin.x, 0) << c.what << ' ' << i;
            ASSERT_GE(f.origin.y, 0) << c.what << ' ' << i;
            ASSERT_LE(f.origin.x + f.size.width, 400.001) << c.what << ' ' << i;
            ASSERT_LE(f.origin.y + f.size.height, 300.001) << c.what << ' ' << i;
            // One factor for both scales: the letters keep their shape.
            ASSERT_FLOAT_EQ(view->xScale_t(), view->yScale_t()) << c.what << ' ' << i;
            ASSERT_LE(view->letters_t().boundingRect().right() * view->xScale_t() + 15, f.size.width + 0.001)
                << c.what << ' ' << i;
        }
        EXPECT_LT(view->xScale_t(), c.scale) << c.what;
        EXPECT_FLOAT_EQ(view->fontSize_t(), view->nfontsize() * view->yScale_t()) << c.what;
        view->setString_t("Short");
        EXPECT_FLOAT_EQ(view->xScale_t(), c.scale) << c.what;
        EXPECT_FLOAT_EQ(view->yScale_t(), c.scale) << c.what;
        EXPECT_EQ(view->frame().size, shortSize) << c.what;
        view->removeFromSuperview();
    }
}
