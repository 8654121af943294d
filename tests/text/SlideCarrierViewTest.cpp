#include "text/SlideCarrierView.h"

#include <gtest/gtest.h>

#include <QFont>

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
