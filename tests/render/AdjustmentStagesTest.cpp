#include "render/AdjustmentStages.h"

#include "support/PixelChecks.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using render::runAdjustmentStages;
using render::VignetteUse;

namespace {

// Everything switched on but neutral: the vignette on with no gradient reaching in, would it run.
AdjustmentArguments fullRedVignette()
{
    AdjustmentArguments arguments;
    arguments.enableargvignette = true;
    arguments.argvignette = 1000.0; // beyond 1.6 x the larger side: the colour everywhere
    arguments.vignettecolor = QColor(255, 0, 0);
    return arguments;
}

} // namespace

TEST(AdjustmentStages, DefaultsGiveTheSourceBytes)
{
    for (const QImage& source : {testsupport::solidImage(8, 8, QColor(128, 128, 128)), testsupport::colourImage(8, 8),
                                 testsupport::semiTransparentImage(8, 8)}) {
        const QImage out = runAdjustmentStages(source, AdjustmentArguments{}, VignetteUse{});
        EXPECT_EQ(out, source);
    }
}

// The colour graph runs before the vignette: a red vignette over a desaturated picture stays red.
TEST(AdjustmentStages, VignetteFollowsTheColourGraphWhenAllowedAndOn)
{
    const QImage source = testsupport::colourImage(10, 6);
    AdjustmentArguments arguments = fullRedVignette();
    arguments.argsaturation = 0.0;
    const QImage out = runAdjustmentStages(source, arguments, VignetteUse{});
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 10; ++x) {
            ASSERT_EQ(qGreen(out.pixel(x, y)), 0);
            ASSERT_EQ(qBlue(out.pixel(x, y)), 0);
        }

    const QImage withoutVignette = runAdjustmentStages(source, arguments, VignetteUse{false, std::nullopt});
    EXPECT_EQ(qRed(withoutVignette.pixel(3, 3)), qGreen(withoutVignette.pixel(3, 3)));
    arguments.enableargvignette = false;
    EXPECT_EQ(runAdjustmentStages(source, arguments, VignetteUse{}), withoutVignette);

    // A full-size render scales the radius by the display width it is given, none without one.
    arguments.enableargvignette = true;
    arguments.argvignette = 1.0;
    const QImage scaled = runAdjustmentStages(source, arguments, VignetteUse{true, 0.01}); // radius 1000
    EXPECT_EQ(qGreen(scaled.pixel(5, 3)), 0);
    EXPECT_EQ(runAdjustmentStages(source, arguments, VignetteUse{true, 0.0}), withoutVignette);
}

TEST(AdjustmentStages, NullOrEmptyGivesNull)
{
    AdjustmentArguments arguments = fullRedVignette();
    arguments.argcontrast = 1.2;
    arguments.argnoise = 5;
    EXPECT_TRUE(runAdjustmentStages(QImage(), arguments, VignetteUse{}).isNull());
    EXPECT_TRUE(
        runAdjustmentStages(QImage(0, 0, QImage::Format_ARGB32_Premultiplied), arguments, VignetteUse{}).isNull());
    EXPECT_TRUE(runAdjustmentStages(QImage(), AdjustmentArguments{}, VignetteUse{}).isNull());
}
