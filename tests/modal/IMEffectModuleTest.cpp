/*
 * Tests the engine's conversion entry through EngineFixture, which holds the engine lock and
 * restores the default parameters and both first colours around each test. The cases cover the
 * hand-off into and out of the library: byte order, orientation, other formats, padded rows and
 * colour clamped to alpha. They also check that a failure gives a null picture and exactly one
 * stderr line, and how resource limits behave. Further cases cover the channel-mask table, the
 * defaults, run with EngineParams and with chains, two threads, and a double shutdown. A test that
 * changes a library resource limit puts it back before asserting, so later tests see the old
 * limit.
 */
#include "IMEffectEngineFixture.h"

#include "modal/EngineParams.h"
#include "support/TestSupport.h"

#include <wand/MagickWand.h>

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <thread>
#include <vector>

namespace {

using IMEffectModuleTest = EngineFixture;

// Twelve distinct pixels, a third of them half transparent, a quarter fully transparent (premultiplied).
QImage distinctPixels()
{
    // The 4 x 3 picture gives indexes i from 0 to 11, row by row.
    QImage image(4, 3, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) {
            const int i = y * 4 + x;
            // Indexes 3, 7 and 11 are fully transparent, the other multiples of three (0, 6, 9)
            // get alpha 128, and the rest are opaque; for example i = 6 gives 128 and i = 5 gives
            // 255.
            const int a = i % 4 == 3 ? 0 : (i % 3 == 0 ? 128 : 255);
            // Each channel is taken modulo a + 1, so it never exceeds alpha and the pixel stays
            // valid premultiplied; for example i = 6 with a = 128 gives 222 % 129 = 93, 426 % 129
            // = 39 and 78.
            image.setPixel(x, y, qRgba((i * 37) % (a + 1), (i * 71) % (a + 1), (i * 13) % (a + 1), a));
        }
    return image;
}

QString failureLine(const char* operation)
{
    // The whole capture must be this one line: a path without spaces ending in
    // src/modal/IMEffectModule.cpp, the operation name, a decimal number, one space and a newline,
    // with nothing after it.
    return QStringLiteral("^\\S*src/modal/IMEffectModule\\.cpp %1 [0-9]+ \\n$").arg(QLatin1String(operation));
}

TEST_F(IMEffectModuleTest, HandOffKeepsBytesAndOrientation)
{
    const QImage source = distinctPixels();
    // Code 193 only sets the scene number: a round trip through the library.
    EXPECT_EQ(convert(193, source), source);
    // mirrored(horizontal, vertical): code 64 must equal the top-bottom flip and code 66 the
    // left-right flip, so rows handed over in reverse order would show up here.
    EXPECT_EQ(convert(64, source), source.mirrored(false, true));
    EXPECT_EQ(convert(66, source), source.mirrored(true, false));

    // The corner picture's top-left must come back red and its bottom-left blue, which pins the
    // vertical orientation independently of the flip codes.
    const QImage corners = testsupport::cornerImage(5, 4);
    const QImage result = convert(193, corners);
    EXPECT_EQ(result.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(result.pixel(0, 3), qRgb(0, 0, 255));
    // Whatever the operation does, the result comes back as premultiplied ARGB at a device pixel
    // ratio of 1.
    EXPECT_EQ(result.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(result.devicePixelRatio(), 1.0);
    // Conversions leave the library running; only the engine's shutdown stops it.
    EXPECT_EQ(IsMagickWandInstantiated(), MagickTrue);
}

TEST_F(IMEffectModuleTest, OtherFormatsGoInAsPremultiplied)
{
    const QImage premultiplied = distinctPixels();
    // ARGB32 and RGBA8888 hold unpremultiplied colour and RGB32 has no alpha; each must give the
    // same pixels as Qt's own conversion of the input to premultiplied ARGB.
    for (const auto format : {QImage::Format_ARGB32, QImage::Format_RGBA8888, QImage::Format_RGB32}) {
        const QImage source = premultiplied.convertToFormat(format);
        EXPECT_EQ(convert(193, source), source.convertToFormat(QImage::Format_ARGB32_Premultiplied)) << format;
    }
    // A picture whose rows are padded goes in row by row all the same.
    std::vector<uchar> storage(3 * 24, 0);
    for (int y = 0; y < 3; ++y)
        std::memcpy(storage.data() + y * 24, premultiplied.constScanLine(y), 16);
    // Each row of storage is 24 bytes, but 4 pixels use only 16, so 8 bytes of padding follow each
    // row; the result equals the unpadded picture only if every row is read from its own stride.
    const QImage strided(storage.data(), 4, 3, 24, QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(convert(193, strided), premultiplied);
}

TEST_F(IMEffectModuleTest, ColourAboveAlphaIsClampedOnTheWayBack)
{
    QImage source(3, 1, QImage::Format_ARGB32_Premultiplied);
    source.setPixel(0, 0, qRgba(100, 20, 60, 128));
    source.setPixel(1, 0, qRgba(255, 255, 255, 255));
    source.setPixel(2, 0, qRgba(0, 0, 0, 0));
    // Code 62 multiplies every channel by six; code 187 sets the opacity under unchanged colours.
    for (const int code : {62, 187}) {
        engine.setRadius(0.25f);
        const QImage result = convert(code, source);
        ASSERT_FALSE(result.isNull()) << code;
        for (int x = 0; x < 3; ++x) {
            const QRgb p = result.pixel(x, 0);
            // A premultiplied channel above alpha is invalid; every pixel, the fully transparent
            // one at x = 2 included, must come back with each colour at or below its alpha.
            EXPECT_LE(std::max({qRed(p), qGreen(p), qBlue(p)}), qAlpha(p)) << code << " at " << x;
        }
    }
}

TEST_F(IMEffectModuleTest, FailuresReturnNullWithOneLine)
{
    const QImage source = testsupport::cornerImage(6, 4);
    struct Case {
        int code;
        QImage picture;
    };
    for (const Case& c : {Case{0, source}, Case{6, source}, Case{1000, source}, Case{-5, source}, Case{64, QImage()}}) {
        ::testing::internal::CaptureStderr();
        // Codes 0, 6, 1000 and -5 have no operation, and a null picture fails even with the listed
        // code 64; each must give a null result.
        EXPECT_TRUE(convert(c.code, c.picture).isNull()) << c.code;
        const QString line = QString::fromStdString(::testing::internal::GetCapturedStderr());
        // Every one of these failures is reported against ConvertImageEffects, never against a
        // library call.
        EXPECT_TRUE(QRegularExpression(failureLine("ConvertImageEffects")).match(line).hasMatch())
            << c.code << ": " << line.toStdString();
        // The failure must not leave the engine's magick_wand_local1 set, so nothing carries over
        // into the next conversion.
        EXPECT_EQ(engine.magick_wand_local1(), nullptr);
    }
}

TEST_F(IMEffectModuleTest, PictureBeyondTheLimitsFailsCleanly)
{
    // A picture 70000 pixels wide must fail while the local wand is being set up, as the line
    // naming initMagick_Wand_Local shows.
    const QImage wide(70000, 1, QImage::Format_ARGB32_Premultiplied);
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(convert(64, wide).isNull());
    EXPECT_TRUE(QRegularExpression(failureLine("initMagick_Wand_Local"))
                    .match(QString::fromStdString(::testing::internal::GetCapturedStderr()))
                    .hasMatch());

    // The width limit is saved and lowered to 64, so the 100-pixel corner picture is over it; the
    // old limit goes back before the check, and the stderr text is captured only to keep it out of
    // the output.
    const MagickSizeType width = MagickGetResourceLimit(WidthResource);
    MagickSetResourceLimit(WidthResource, 64);
    ::testing::internal::CaptureStderr();
    const QImage result = convert(64, testsupport::cornerImage(100, 3));
    ::testing::internal::GetCapturedStderr();
    MagickSetResourceLimit(WidthResource, width);
    EXPECT_TRUE(result.isNull());

    // A pixel cache that cannot be had (no memory, map or disk left to the library) is no abort either.
    const ResourceType kinds[] = {MemoryResource, MapResource, DiskResource};
    MagickSizeType limits[3];
    // Memory, map and disk are each capped at 1 << 20 bytes (1 MiB), far below what a 1500 x 1000
    // pixel cache needs, so the cache cannot be placed anywhere.
    for (int i = 0; i < 3; ++i) {
        limits[i] = MagickGetResourceLimit(kinds[i]);
        MagickSetResourceLimit(kinds[i], 1 << 20);
    }
    ::testing::internal::CaptureStderr();
    const QImage starved = convert(64, testsupport::cornerImage(1500, 1000));
    const std::string line = ::testing::internal::GetCapturedStderr();
    for (int i = 0; i < 3; ++i)
        MagickSetResourceLimit(kinds[i], limits[i]);
    EXPECT_TRUE(starved.isNull());
    // The line must name MagickSetImageExtent, the call where the cache allocation is refused.
    EXPECT_NE(line.find("MagickSetImageExtent"), std::string::npos) << line;
}

TEST_F(IMEffectModuleTest, LargePicturesGoThrough)
{
    // One picture is very wide and one has 54 million pixels; code 66 mirrors left-right, so the
    // red pixel at (0, 0) must reach the top-right corner while the bottom-left keeps the fill.
    for (const QSize size : {QSize(20000, 20), QSize(9000, 6000)}) {
        QImage source(size, QImage::Format_ARGB32_Premultiplied);
        source.fill(qRgb(10, 20, 30));
        source.setPixel(0, 0, qRgb(255, 0, 0));
        const QImage result = convert(66, source);
        ASSERT_EQ(result.size(), size);
        EXPECT_EQ(result.pixel(size.width() - 1, 0), qRgb(255, 0, 0));
        EXPECT_EQ(result.pixel(0, size.height() - 1), qRgb(10, 20, 30));
    }
}

TEST_F(IMEffectModuleTest, ChannelTableAndKeepRule)
{
    // Expected masks for indexes 0 to 19; the fallback 999 is never returned for an index inside
    // this range.
    const int masks[20] = {0, 1, 1, 1, 2, 2, 4, 4, 8, 8, 8, 32, 32, 47, 134217727, 64, 128, 128, 256, 134217719};
    for (int index = 0; index < 20; ++index)
        EXPECT_EQ(IMEffectModule::channelMaskForIndex(index, 999), masks[index]) << index;
    // Indexes below 0 or from 20 up return the second argument unchanged, here 4.
    for (const int index : {-1, 20, 25})
        EXPECT_EQ(IMEffectModule::channelMaskForIndex(index, 4), 4) << index;
}

TEST_F(IMEffectModuleTest, ColoursAndDefaults)
{
    // The colour wands hold 16-bit values; the engine keeps the doubles as given.
    constexpr double step = 1.0 / 65535;
    // The wand stores 16-bit values, so 0.5 and 0.6 are read back within one step, while color2()
    // must return the double exactly.
    engine.setColor2(RGBAd{0.2, 0.4, 0.6, 0.5});
    EXPECT_EQ(engine.color2().a, 0.5);
    EXPECT_NEAR(PixelGetAlpha(engine.pw2()), 0.5, step);
    EXPECT_NEAR(PixelGetBlue(engine.pw2()), 0.6, step);
    EXPECT_EQ(engine.color1().a, 1.0);
    EXPECT_DOUBLE_EQ(PixelGetAlpha(engine.pw1()), 1.0);
    EXPECT_DOUBLE_EQ(PixelGetRed(engine.pw1()), 1.0);

    // std::nullopt clears colour 1: its wand reads zero in red and alpha, and color1() keeps alpha
    // 0 even after the reset below.
    engine.setColor1(std::nullopt);
    EXPECT_DOUBLE_EQ(PixelGetRed(engine.pw1()), 0.0);
    EXPECT_DOUBLE_EQ(PixelGetAlpha(engine.pw1()), 0.0);

    engine.setRadius(1);
    engine.setSigma(1);
    engine.setBrightness(1);
    engine.setContrast(1);
    engine.setImchannel(4);
    engine.setNeffectfunction(64);
    engine.setImboolval1(false);
    engine.setImboolval2(true);
    engine.setNenum(9);
    // setDefaultValue restores every scalar parameter set above but leaves both colours alone, as
    // the last two checks show.
    engine.setDefaultValue();
    EXPECT_EQ(engine.imchannel(), 1);
    EXPECT_EQ(engine.radius(), 6.0f);
    EXPECT_EQ(engine.sigma(), 5.0f);
    EXPECT_EQ(engine.brightness(), 2.0f);
    EXPECT_EQ(engine.contrast(), 2.0f);
    EXPECT_EQ(engine.neffectfunction(), 0);
    EXPECT_TRUE(engine.imboolval1());
    EXPECT_FALSE(engine.imboolval2());
    EXPECT_EQ(engine.nenum(), 1);
    EXPECT_EQ(engine.color2().a, 0.5);
    EXPECT_EQ(engine.color1().a, 0.0);
}

TEST_F(IMEffectModuleTest, ParametersSurviveConversions)
{
    engine.setRadius(3);
    engine.setImchannel(2);
    // Neither a success nor a failure resets parameters; code 6 is still stored afterwards because
    // convert sets it before converting.
    convert(64, testsupport::cornerImage(4, 4));
    ::testing::internal::CaptureStderr();
    convert(6, testsupport::cornerImage(4, 4));
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(engine.radius(), 3.0f);
    EXPECT_EQ(engine.imchannel(), 2);
    EXPECT_EQ(engine.neffectfunction(), 6);
}

TEST_F(IMEffectModuleTest, SecondPictureUnusedByTheCodeChangesNothing)
{
    const QImage source = testsupport::cornerImage(8, 6);
    const QImage second = testsupport::cornerImage(3, 9).mirrored(true, true);
    // These codes use no second picture, so passing one must not change their result.
    for (const int code : {64, 157, 18})
        EXPECT_EQ(convert(code, source, second), convert(code, source)) << code;
}

TEST_F(IMEffectModuleTest, RunSetsWhatItIsGivenAndKeepsTheRest)
{
    // Parameters that params leaves unset, here channel 4 and brightness 9, must survive run.
    engine.setImchannel(4);
    engine.setBrightness(9);
    EngineParams params;
    params.neffectfunction = 64;
    params.radius = 2.5f;
    params.color1 = RGBAd{0, 1, 0, 1};
    const QImage source = testsupport::cornerImage(6, 4);
    EXPECT_EQ(engine.run(params, source), source.mirrored(false, true));
    EXPECT_EQ(engine.neffectfunction(), 64);
    EXPECT_EQ(engine.radius(), 2.5f);
    EXPECT_EQ(engine.color1().g, 1.0);
    EXPECT_EQ(engine.brightness(), 9.0f);
    EXPECT_EQ(engine.imchannel(), 4); // no channel index: the mask of the step before
    // Index 25 is outside the table, so the mask becomes channelBefore, 2, by the fallback rule;
    // index 3 takes the table's entry with 2 as the fallback.
    params.channelIndex = 25;
    params.channelBefore = 2;
    engine.run(params, source);
    EXPECT_EQ(engine.imchannel(), 2);
    params.channelIndex = 3;
    engine.run(params, source);
    EXPECT_EQ(engine.imchannel(), IMEffectModule::channelMaskForIndex(3, 2));
}

TEST_F(IMEffectModuleTest, AChainEndsAtItsFirstFailingStep)
{
    const QImage source = testsupport::cornerImage(6, 4);
    EngineParams flip, unlisted, flop;
    flip.neffectfunction = 64;
    unlisted.neffectfunction = 99999;
    flop.neffectfunction = 66;
    EXPECT_EQ(engine.run({flip, flop}, source), source.mirrored(true, true));
    ::testing::internal::CaptureStderr();
    // The unlisted step fails, so the result is the output of the flip before it and flop never
    // runs; the engine still holds the failing code 99999.
    EXPECT_EQ(engine.run({flip, unlisted, flop}, source), source.mirrored(false, true));
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(engine.neffectfunction(), 99999);
}

// No caller holds the lock: the entry takes it for the parameters and the conversion together.
TEST_F(IMEffectModuleTest, TwoThreadsThroughTheEntry)
{
    // The fixture's guard is released so the threads contend only through run's own locking; it is
    // taken again before TearDown resets under it.
    guard.unlock();
    const QImage source = testsupport::cornerImage(7, 5);
    const QImage flipped = source.mirrored(false, true);
    const QImage flopped = source.mirrored(true, false);
    int wrong[2] = {0, 0};
    auto run = [&](int code, const QImage& expected, int& errors) {
        EngineParams params;
        params.neffectfunction = code;
        for (int i = 0; i < 50; ++i) {
            // Yielding encourages the two threads to interleave their calls.
            std::this_thread::yield();
            if (engine.run(params, source) != expected)
                ++errors;
        }
    };
    // Each thread counts the runs whose output differs from its own expected mirror, which would
    // happen if parameters from one call reached the other's conversion.
    std::thread first(run, 64, std::cref(flipped), std::ref(wrong[0]));
    std::thread second(run, 66, std::cref(flopped), std::ref(wrong[1]));
    first.join();
    second.join();
    guard.lock();
    EXPECT_EQ(wrong[0], 0);
    EXPECT_EQ(wrong[1], 0);
}

using IMEffectModuleDeathTest = IMEffectModuleTest;

TEST_F(IMEffectModuleDeathTest, ShutdownTwiceThenConversionsFail)
{
    // The threadsafe style re-runs the test binary for the child, and shutting down inside that
    // child leaves this process's engine running for later tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child exits with 0 only if two shutdowns in a row do not crash and a conversion
    // afterwards returns a null picture.
    EXPECT_EXIT(
        {
            IMEffectModule::shutdown();
            IMEffectModule::shutdown();
            ::testing::internal::CaptureStderr();
            const bool failed = convert(64, testsupport::cornerImage(4, 4)).isNull();
            ::testing::internal::GetCapturedStderr();
            std::exit(failed ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
