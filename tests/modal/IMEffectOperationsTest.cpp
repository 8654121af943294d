/*
 * Runs every code that has an operation through the engine and checks the results. Every listed
 * code must succeed and keep the size, and every unlisted code must fail with one line. A set of
 * cases must give pixel-identical results to calling the library directly. apply resets the
 * parameters before each conversion and then applies the case's changes, so cases cannot leak into
 * each other. direct repeats the BGRA byte hand-off by hand as the reference. Further cases check
 * how grown and shrunk results come back at the source size, a few specific operation results,
 * noise bounds, and the clamping of float parameters to sizes and integers.
 */
#include "modal/IMEffectOperations.h"
#include "IMEffectEngineFixture.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <set>

namespace {

using Params = std::function<void(IMEffectModule&)>;

// Only the colour channels are listed, so loops over them skip alpha.
const std::array<int (*)(QRgb), 3> kColourChannels = {qRed, qGreen, qBlue};

// A 40 x 30 colour gradient with distinct corners, opaque.
QImage gradient()
{
    QImage image(40, 30, QImage::Format_ARGB32_Premultiplied);
    // Red ramps from 40 to 235, green from 30 to 233 and blue down from 200 to 200 - 117 - 58 =
    // 25, so no channel leaves 0 to 255.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            image.setPixel(x, y, qRgb(40 + 5 * x, 30 + 7 * y, 200 - 3 * x - 2 * y));
    // The corners are overwritten with distinct pure colours, so a flip or a crop shows where each
    // corner went.
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(39, 0, qRgb(0, 255, 0));
    image.setPixel(0, 29, qRgb(0, 0, 255));
    image.setPixel(39, 29, qRgb(255, 255, 255));
    return image;
}

QImage flat(int w, int h, QRgb colour)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

class IMEffectOperationsTest : public EngineFixture {
protected:
    // Runs a code from the default parameters with the changes of params.
    QImage apply(int code, const QImage& source, const Params& params = {}, const QImage& second = QImage())
    {
        // Reset comes first, so each case starts from the defaults and the first colours whatever
        // an earlier case set; an empty Params adds nothing.
        reset();
        if (params)
            params(engine);
        return convert(code, source, second);
    }
    // The same work with the library called directly: the original constitute hand-off, the call, the
    // read-back at the source's size.
    static QImage direct(const QImage& source, const std::function<MagickBooleanType(MagickWand*)>& call)
    {
        // A wand separate from the engine: the source's premultiplied bytes go in as BGRA chars,
        // call runs, and exactly the source's width and height are exported from the origin.
        MagickWand* wand = NewMagickWand();
        QImage result(source.size(), QImage::Format_ARGB32_Premultiplied);
        // The && chain stops at the first false, so a failing step skips the rest; the wand is
        // destroyed in every case and a failure gives a null picture.
        const bool done =
            MagickConstituteImage(wand, source.width(), source.height(), "BGRA", CharPixel, source.constBits()) &&
            call(wand) &&
            MagickExportImagePixels(wand, 0, 0, source.width(), source.height(), "BGRA", CharPixel, result.bits());
        DestroyMagickWand(wand);
        return done ? result : QImage();
    }
};

// Every code with an operation.
const std::vector<int> kListedCodes = {
    5,   7,   8,   13,  16,  17,  18,  19,  20,  21,  22,  23,  32,  35,  36,  38,  44,  50,  52,  53,
    56,  57,  58,  59,  62,  63,  64,  65,  66,  67,  68,  69,  70,  71,  72,  73,  95,  98,  102, 103,
    106, 108, 110, 113, 114, 115, 116, 121, 122, 123, 125, 126, 130, 131, 133, 134, 135, 136, 137, 138,
    139, 146, 148, 149, 150, 152, 153, 156, 157, 160, 161, 171, 187, 193, 198, 199, 200, 201, 202, 203,
    204, 205, 206, 207, 208, 209, 210, 211, 214, 215, 216, 220, 223, 224, 225, 226, 227, 228};

// Codes that only set a property of the picture leave its pixels alone.
const std::set<int> kPropertyCodes = {160, 161, 171, 193};

// Where the defaults show no effect on the gradient, these parameters do.
Params paramsFor(int code)
{
    // An empty function means the defaults already change the gradient; apply checks for an empty
    // Params before calling it.
    switch (code) {
    case 35:
    case 36:
        return [](IMEffectModule& e) { e.setNenum(40); }; // over; 1 is "no composite"
    case 58:
    case 59:
        return [](IMEffectModule& e) { e.setRadius(3000); }; // 6 of 65535 vanishes in 8 bits
    case 126:
        return [](IMEffectModule& e) { e.setRadius(0); }; // alpha 6 clamps to opaque
    case 187:
        return [](IMEffectModule& e) { e.setRadius(0.5f); };
    case 224:
    case 225:
        return [](IMEffectModule& e) { e.setContrast(0); }; // a threshold of 2 passes nothing
    default:
        return {};
    }
}

TEST_F(IMEffectOperationsTest, EveryListedCodeRunsAndKeepsTheSize)
{
    const QImage source = gradient();
    const QImage second = flat(20, 20, qRgba(60, 30, 10, 200));
    // The list must hold exactly the 98 codes counted as operation rows in the lengths test.
    ASSERT_EQ(kListedCodes.size(), 98u);
    for (const int code : kListedCodes) {
        testing::internal::CaptureStdout(); // 153 prints its cluster statistics
        const QImage result = apply(code, source, paramsFor(code), second);
        testing::internal::GetCapturedStdout();
        ASSERT_FALSE(result.isNull()) << code;
        EXPECT_EQ(result.size(), source.size()) << code;
        // Property codes must return identical pixels, and every other code must change at least
        // one pixel.
        EXPECT_EQ(result != source, !kPropertyCodes.count(code)) << code;
    }
}

TEST_F(IMEffectOperationsTest, UnlistedCodesFailWithTheLineAndNoPicture)
{
    const std::set<int> listed(kListedCodes.begin(), kListedCodes.end());
    const QImage source = gradient();
    const QRegularExpression line(QStringLiteral("^\\S*IMEffectModule\\.cpp ConvertImageEffects [0-9]+ \\n$"));
    // Every code from 5 to 228 that is not listed must fail, even with a second picture supplied.
    for (int code = 5; code <= 228; ++code) {
        if (listed.count(code))
            continue;
        testing::internal::CaptureStderr();
        EXPECT_TRUE(apply(code, source, {}, source).isNull()) << code;
        const QString text = QString::fromStdString(testing::internal::GetCapturedStderr());
        EXPECT_TRUE(line.match(text).hasMatch()) << code << ": " << text.toStdString();
    }
}

TEST_F(IMEffectOperationsTest, CompositingCodesWithoutSecondPictureFail)
{
    // These codes need a second picture; without one each must fail and write something to stderr,
    // even with composite operator 40 set.
    for (const int code : {35, 36, 95}) {
        testing::internal::CaptureStderr();
        EXPECT_TRUE(apply(code, gradient(), [](IMEffectModule& e) { e.setNenum(40); }).isNull()) << code;
        EXPECT_FALSE(testing::internal::GetCapturedStderr().empty()) << code;
    }
}

TEST_F(IMEffectOperationsTest, OperationFailureNamesTheCall)
{
    // A border wider than the library's width limit fails inside the library.
    testing::internal::CaptureStderr();
    EXPECT_TRUE(apply(20, gradient(), [](IMEffectModule& e) { e.setRadius(40000); }).isNull());
    const QString text = QString::fromStdString(testing::internal::GetCapturedStderr());
    // Unlike the ConvertImageEffects lines, this line must carry more text after the number, so
    // the pattern demands a non-space character there.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\S*IMEffectModule\\.cpp MagickBorderImage [0-9]+ \\S.*\\n$"))
                    .match(text)
                    .hasMatch())
        << text.toStdString();
}

TEST_F(IMEffectOperationsTest, SameAsTheDirectCalls)
{
    const QImage source = gradient();
    const QImage second = flat(12, 9, qRgb(30, 200, 90));
    struct Case {
        const char* name;
        int code;
        Params params;
        std::function<MagickBooleanType(MagickWand*)> call;
    };
    const Case cases[] = {
        {"level on blue", 103,
         [](IMEffectModule& e) {
             // The expected levels equal radius × 256 − 1 and brightness × 256 − 1: 10 gives 2559,
             // 200 gives 51199, and sigma 1.25 is passed as the gamma.
             e.setImchannel(4);
             e.setRadius(10);
             e.setSigma(1.25f);
             e.setBrightness(200);
         },
         [](MagickWand* w) { return MagickLevelImageChannel(w, BlueChannel, 2559, 1.25, 51199); }},
        {"blur on green", 19,
         [](IMEffectModule& e) {
             e.setImchannel(2);
             e.setRadius(2);
             e.setSigma(1.5f);
         },
         [](MagickWand* w) { return MagickBlurImageChannel(w, GreenChannel, 2, 1.5); }},
        {"overlay at an offset", 35,
         [](IMEffectModule& e) {
             // Radius 3.9 and sigma −2.2 must become the offsets 3 and −2, truncated toward zero
             // as effectInt does below.
             e.setNenum(41);
             e.setRadius(3.9f);
             e.setSigma(-2.2f);
         },
         [&second](MagickWand* w) {
             MagickWand* s = NewMagickWand();
             MagickConstituteImage(s, 12, 9, "BGRA", CharPixel, second.constBits());
             const MagickBooleanType done = MagickCompositeImage(w, s, OverlayCompositeOp, 3, -2);
             DestroyMagickWand(s);
             return done;
         }},
        {"diamond convolution", 63, [](IMEffectModule& e) { e.setImchannel(7); },
         [](MagickWand* w) {
             KernelInfo* kernel = AcquireKernelInfo("Diamond:4");
             // The engine's mask 7 must reach the library as the channel value itself.
             const MagickBooleanType done = MagickFilterImageChannel(w, ChannelType(7), kernel);
             DestroyKernelInfo(kernel);
             return done;
         }},
        {"scale-rotate-translate distortion", 50,
         [](IMEffectModule& e) {
             // In the call below, each argument is a parameter plus an offset summed in float,
             // contrast 9 gives 10, and imboolval1 false becomes the final MagickFalse.
             e.setNenum(ScaleRotateTranslateDistortion);
             e.setRadius(0.1f);
             e.setSigma(-1.7f);
             e.setBrightness(0.3f);
             e.setContrast(9);
             e.setImboolval1(false);
         },
         [](MagickWand* w) {
             // The list is summed in single precision.
             const double args[4] = {double(0.1f + 2.0f), double(-1.7f + 3.0f), double(0.3f + 2.0f), 10};
             return MagickDistortImage(w, ScaleRotateTranslateDistortion, 4, args, MagickFalse);
         }},
        {"barycentric sparse colour", 208,
         [](IMEffectModule& e) {
             e.setNenum(0);
             e.setRadius(1);
             e.setSigma(1);
             e.setBrightness(30);
             e.setContrast(20);
         },
         [](MagickWand* w) {
             const double args[6] = {3, 3, -157.62032765799472, -0.4975379836532773, 30, 20};
             return MagickSparseColorImage(w, RedChannel, BarycentricColorInterpolate, 6, args);
         }},
        {"median", 211,
         [](IMEffectModule& e) {
             // Radius 3.99 truncates to a width of 3; the mask set here must reach the call as
             // DefaultChannels.
             e.setNenum(MedianStatistic);
             e.setImchannel(134217719);
             e.setRadius(3.99f);
             e.setSigma(3);
         },
         [](MagickWand* w) { return MagickStatisticImageChannel(w, DefaultChannels, MedianStatistic, 3, 3); }},
    };
    for (const Case& c : cases) {
        const QImage expected = direct(source, c.call);
        ASSERT_FALSE(expected.isNull()) << c.name;
        // The direct result must differ from the source, so a case whose call does nothing cannot
        // pass by accident.
        EXPECT_NE(expected, source) << c.name;
        EXPECT_EQ(apply(c.code, source, c.params, second), expected) << c.name;
    }
}

TEST_F(IMEffectOperationsTest, EnlargedResultsKeepTheirTopLeftPart)
{
    const QImage source = gradient();
    // Border 6 x 5 in colour 1.
    const QImage border = apply(20, source);
    // Red is colour 1 after reset; with a 6 x 5 border the source starts at (6, 5), and the 52 x
    // 40 result is cut back to its top-left 40 x 30, ending at source pixel (33, 24).
    EXPECT_EQ(border.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(border.pixel(6, 5), source.pixel(0, 0));
    EXPECT_EQ(border.pixel(39, 29), source.pixel(33, 24));
    // Splice a 6 x 5 gap at (2, 2).
    const QImage splice = apply(209, source);
    EXPECT_EQ(splice.pixel(0, 0), source.pixel(0, 0));
    EXPECT_EQ(splice.pixel(39, 29), source.pixel(33, 24));
    // Always 100 x 100: the picture grows and only its top-left part comes back.
    const QImage resized = apply(148, source);
    EXPECT_EQ(resized.size(), source.size());
    EXPECT_EQ(qRed(resized.pixel(0, 0)), 255);
    EXPECT_GT(qRed(resized.pixel(39, 0)), qRed(source.pixel(20, 1)) - 30);
    EXPECT_LT(qRed(resized.pixel(39, 0)), qRed(source.pixel(30, 1)));
}

TEST_F(IMEffectOperationsTest, ShrunkResultsAreFilledFromTheirEdges)
{
    const QImage source = gradient();
    struct Case {
        int code;
        QSize shrunk;
    };
    // Code 202 shrinks to 28 x 20 and code 108 to 20 x 15; every pixel beyond that area must
    // repeat the nearest edge pixel of the shrunk part.
    for (const Case& c : {Case{202, QSize(28, 20)}, Case{108, QSize(20, 15)}}) {
        const QImage result = apply(c.code, source);
        ASSERT_EQ(result.size(), source.size()) << c.code;
        const int right = c.shrunk.width() - 1;
        const int bottom = c.shrunk.height() - 1;
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 40; ++x) {
                if (x > right || y > bottom) {
                    // ASSERT stops at the first mismatch instead of reporting up to about a
                    // thousand failures.
                    ASSERT_EQ(result.pixel(x, y), result.pixel(std::min(x, right), std::min(y, bottom)))
                        << c.code << " at " << x << "," << y;
                }
            }
        }
    }
}

TEST_F(IMEffectOperationsTest, DocumentedSemantics)
{
    const QImage source = gradient();
    // Overlay of a black 10 x 8 picture at the top-left corner: inside it darkens, outside nothing moves.
    const QImage overlay = apply(
        35, source,
        [](IMEffectModule& e) {
            e.setNenum(41);
            e.setRadius(0);
            e.setSigma(0);
        },
        flat(10, 8, qRgb(0, 0, 0)));
    // Radius and sigma 0 put the 10 x 8 black picture at the origin, so only that block may
    // darken.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            if (x < 10 && y < 8) {
                EXPECT_LE(qGray(overlay.pixel(x, y)), qGray(source.pixel(x, y)));
            } else {
                EXPECT_EQ(overlay.pixel(x, y), source.pixel(x, y)) << x << "," << y;
            }
        }
    // At least one covered pixel must really change, or a no-op overlay would pass the loop above.
    EXPECT_NE(overlay.pixel(5, 5), source.pixel(5, 5));

    // Level from -1 to 65279: every value stays or rises by one step.
    const QImage level = apply(102, source, [](IMEffectModule& e) {
        e.setRadius(0);
        e.setSigma(1);
        e.setBrightness(255);
    });
    bool brighter = false;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const QRgb in = source.pixel(x, y);
            const QRgb out = level.pixel(x, y);
            for (const auto channel : kColourChannels) {
                EXPECT_GE(channel(out), channel(in));
                EXPECT_LE(channel(out), channel(in) + 1);
                brighter = brighter || channel(out) > channel(in);
            }
        }
    // At least one channel must rise, so an unchanged picture fails.
    EXPECT_TRUE(brighter);

    // The vignette ignores the channel mask.
    const QImage red = apply(226, source, [](IMEffectModule& e) { e.setImchannel(1); });
    // Mask 1 and the full mask must give the same picture.
    EXPECT_EQ(apply(226, source, [](IMEffectModule& e) { e.setImchannel(134217727); }), red);

    // The Unity kernel made from 6, 45, r, s, b is one cell of six.
    const QImage six = apply(62, flat(3, 3, qRgb(13, 20, 40)));
    EXPECT_EQ(six.pixel(1, 1), qRgb(78, 120, 240));
}

TEST_F(IMEffectOperationsTest, NoiseAttenuation)
{
    QImage source = gradient();
    source.setPixel(5, 5, qRgba(40, 20, 10, 128));
    // An attenuation of 0 must leave every pixel unchanged, the half-transparent one included.
    EXPECT_EQ(apply(7, source, [](IMEffectModule& e) { e.setRadius(0); }), source);

    // Uniform noise (type 0 behaves as 1) stays within twice the attenuation on 8 bits.
    for (const int noiseType : {0, 1}) {
        const QImage noisy = apply(7, source, [noiseType](IMEffectModule& e) {
            e.setRadius(10);
            e.setNenum(noiseType);
        });
        int changed = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) {
                const QRgb in = source.pixel(x, y);
                const QRgb out = noisy.pixel(x, y);
                // Noise must never touch alpha.
                ASSERT_EQ(qAlpha(out), qAlpha(in));
                for (const auto channel : kColourChannels) {
                    EXPECT_LE(std::abs(channel(out) - channel(in)), 20) << noiseType;
                    changed += channel(out) != channel(in);
                }
            }
        // More than 1200 of the 3600 colour values must change, so the noise spreads over the
        // picture instead of a few pixels.
        EXPECT_GT(changed, 30 * 40) << noiseType;
    }
}

TEST_F(IMEffectOperationsTest, SizesAndOffsetsAreClamped)
{
    constexpr auto top = std::numeric_limits<std::int32_t>::max();
    constexpr auto bottom = std::numeric_limits<std::int32_t>::min();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float value;
        size_t size;
        ssize_t integer;
    };
    for (const Case& c :
         {Case{3.7f, 3, 3}, Case{-3.7f, 0, -3}, Case{-0.5f, 0, 0}, Case{nan, 0, 0}, Case{1e30f, size_t(top), top},
          Case{-1e30f, 0, bottom}, Case{inf, size_t(top), top}, Case{-inf, 0, bottom}, Case{3e9f, size_t(top), top}}) {
        // effectSize truncates and sends negatives and NaN to 0 and anything above the int32
        // maximum, 3e9 and infinity included, to that maximum; effectInt truncates and clamps to
        // both int32 ends, with NaN giving 0.
        EXPECT_EQ(effectSize(c.value), c.size) << c.value;
        EXPECT_EQ(effectInt(c.value), c.integer) << c.value;
    }

    const QImage source = gradient();
    // With every parameter set to −5, NaN or 1e30, these size-changing codes may fail, but must
    // never return a picture of another size.
    for (const int code : {20, 152, 202, 209})
        for (const float value : {-5.0f, nan, 1e30f}) {
            testing::internal::CaptureStderr();
            const QImage result = apply(code, source, [value](IMEffectModule& e) {
                e.setRadius(value);
                e.setSigma(value);
                e.setBrightness(value);
                e.setContrast(value);
            });
            testing::internal::GetCapturedStderr();
            EXPECT_TRUE(result.isNull() || result.size() == source.size()) << code << " " << value;
        }
}

} // namespace
