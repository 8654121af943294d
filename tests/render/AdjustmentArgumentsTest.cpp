/*
 * Tests the adjustment record and the three copies of it that the editing state keeps.
 * AdjustmentArguments holds the slider, vignette and tilt-shift values and hands each out as a
 * QVariant under its key. AdjustmentState keeps a working copy, a committed copy and a default
 * copy: commit copies working into committed, cancel copies committed back into working, and reset
 * returns the six slider values to neutral in all three while keeping vignette and tilt-shift.
 */
#include "render/AdjustmentArguments.h"
#include "render/AdjustmentState.h"

#include <gtest/gtest.h>

namespace k = adjustmentkey;

TEST(AdjustmentArguments, DefaultsUnderTheirKeys)
{
    const AdjustmentArguments arguments;
    struct Case {
        QLatin1String key;
        QVariant value;
    };
    // Each default is compared by type as well as value: noise and the vignette flag come back as
    // int, the tilt-shift flag as bool, the vignette colour as opaque black and the vignette
    // radius as -1.
    const Case cases[] = {
        {k::argbright, 0.0},
        {k::argcontrast, 1.0},
        {k::argsaturation, 1.0},
        {k::argexposure, 0.0},
        {k::argsharpen, 0.0},
        {k::argnoise, 0},
        {k::argvignette, -1.0},
        {k::enableargvignette, 0},
        {k::vignettecolor, QColor::fromRgbF(0.0f, 0.0f, 0.0f, 1.0f)},
        {k::tiltshiftblur, 3.0},
        {k::enabletiltshiftblur, false},
    };
    for (const Case& c : cases) {
        const QVariant value = arguments.value(c.key);
        EXPECT_EQ(value.metaType(), c.value.metaType()) << c.key.data();
        EXPECT_EQ(value, c.value) << c.key.data();
    }
    EXPECT_EQ(arguments.vignettecolor.alphaF(), 1.0f);
    // A key the record does not know gives an invalid QVariant.
    EXPECT_FALSE(arguments.value(QStringLiteral("argunknown")).isValid());

    AdjustmentArguments on;
    on.enableargvignette = true;
    // The vignette flag is read out as the int 1, not as a bool.
    EXPECT_EQ(on.value(k::enableargvignette), QVariant(1));
}

TEST(AdjustmentState, OkCancelAndTheVignetteRadius)
{
    AdjustmentState state;
    EXPECT_EQ(state.dicnewargument, AdjustmentArguments{});
    EXPECT_EQ(state.dicnewokargument, AdjustmentArguments{});

    state.dicnewargument.argcontrast = 1.2;
    // With nothing committed yet, cancel returns the working copy to the default contrast of 1.0.
    state.cancel();
    EXPECT_EQ(state.dicnewargument.argcontrast, 1.0);

    state.dicnewargument.argcontrast = 1.2;
    state.commit();
    state.dicnewargument.argcontrast = 1.4;
    // commit copies the values, so a later change to the working copy leaves the committed 1.2 in
    // place.
    EXPECT_EQ(state.dicnewokargument.argcontrast, 1.2); // a copy, not a shared record
    state.cancel();
    EXPECT_EQ(state.dicnewargument.argcontrast, 1.2);

    // The radius goes into the working and committed copies together, while the defaults keep -1.
    state.setVignetteRadius(384.0);
    EXPECT_EQ(state.dicnewargument.argvignette, 384.0);
    EXPECT_EQ(state.dicnewokargument.argvignette, 384.0);
    EXPECT_EQ(state.dicdefargument.argvignette, -1.0);
}

// After a committed vignette, a reset returns the six slider values to neutral and keeps the vignette
// and tilt-shift settings, in all three copies.
TEST(AdjustmentState, ResetKeepsVignetteAndTiltShift)
{
    AdjustmentState state;
    AdjustmentArguments& working = state.dicnewargument;
    working.argbright = 0.1;
    working.argcontrast = 1.3;
    working.argsaturation = 0.2;
    working.argexposure = -1.0;
    working.argsharpen = 0.7;
    working.argnoise = 12;
    working.argvignette = 300.0;
    working.enableargvignette = true;
    working.vignettecolor = QColor(200, 30, 10);
    working.tiltshiftblur = 5.0;
    working.enabletiltshiftblur = true;
    state.commit();

    // The defaults are rewritten too, so a later cancel or reset keeps the committed vignette and
    // tilt-shift.
    state.reset();
    AdjustmentArguments expected;
    expected.argvignette = 300.0;
    expected.enableargvignette = true;
    expected.vignettecolor = QColor(200, 30, 10);
    expected.tiltshiftblur = 5.0;
    expected.enabletiltshiftblur = true;
    EXPECT_EQ(state.dicdefargument, expected);
    EXPECT_EQ(state.dicnewargument, expected);
    EXPECT_EQ(state.dicnewokargument, expected);
}
