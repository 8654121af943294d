/*
 * Runs small pictures through renderColorGraph and checks each result against values recomputed
 * here in linear light with toLinear and toByte, usually within one byte. The helpers build a
 * one-pixel picture or a graph with only its three controls set; everything else keeps the
 * ColorGraph defaults. The tests cover the neutral shortcut, null input, the luma weights and
 * contrast pivot, the order of the controls, exposure, the sharpening's exact blur, alpha, other
 * input formats, banding and threads, and sharpening at scale.
 */
#include "pixels/ColorGraph.h"
#include "pixels/LinearLight.h"

#include "support/PixelChecks.h"
#include "support/TestSupport.h"

#include <QThreadPool>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

using namespace pixels;
using testsupport::toByte;
using testsupport::toLinear;

namespace {

// The colour is opaque, so the premultiplied pixel holds the same bytes as the straight one.
QImage onePixel(QRgb pixel)
{
    QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
    image.setPixel(0, 0, pixel);
    return image;
}

// Sets brightness, contrast and saturation in that order; exposure and sharpness stay at their
// defaults.
ColorGraph controls(double brightness, double contrast, double saturation)
{
    ColorGraph graph;
    graph.controls = {brightness, contrast, saturation};
    return graph;
}

// The premultiplied 32-bit form that the graph is expected to read other formats as.
QImage bytesOf(const QImage& image)
{
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

// Decoding any byte and encoding it again must return the same byte, and each table entry must
// match toLinear. Out-of-range input clamps: below 0 gives 0, above 1 gives 255, and NaN gives 0.
TEST(LinearLight, EveryByteSurvivesARoundTrip)
{
    const auto& decode = linearlight::decodeTable();
    const auto& encode = linearlight::encodeTable();
    for (int v = 0; v < 256; ++v) {
        EXPECT_EQ(linearlight::encode(decode[std::size_t(v)], encode), v) << v;
        EXPECT_NEAR(decode[std::size_t(v)], toLinear(v), 1e-6) << v;
    }
    EXPECT_EQ(linearlight::encode(-0.5f, encode), 0);
    EXPECT_EQ(linearlight::encode(7.0f, encode), 255);
    EXPECT_EQ(linearlight::encode(std::nanf(""), encode), 0);
}

TEST(ColorGraph, NeutralGivesTheSourceBytes)
{
    for (const QImage& source :
         {testsupport::colourImage(8, 8), testsupport::semiTransparentImage(8, 8), onePixel(qRgb(128, 128, 128))}) {
        const QImage result = renderColorGraph(source, ColorGraph{});
        EXPECT_EQ(result, source);
        // Equal data pointers mean the source's pixels are shared, not copied.
        EXPECT_EQ(result.constBits(), source.constBits()); // not even copied
    }
}

TEST(ColorGraph, NullOrEmptyGivesNull)
{
    const ColorGraph graph = controls(0.1, 1.2, 0.5);
    EXPECT_TRUE(renderColorGraph(QImage(), graph).isNull());
    EXPECT_TRUE(renderColorGraph(QImage(0, 5, QImage::Format_ARGB32_Premultiplied), graph).isNull());
    EXPECT_TRUE(renderColorGraph(QImage(), ColorGraph{}).isNull());
}

TEST(ColorGraph, SaturationZeroGivesTheLumaGrey)
{
    for (const QRgb colour : {qRgb(200, 100, 50), qRgb(10, 240, 90), qRgb(0, 0, 255)}) {
        const QRgb out = renderColorGraph(onePixel(colour), controls(0, 1, 0)).pixel(0, 0);
        // The luma weights apply to linear values, not to the bytes, and the grey is that luma
        // encoded.
        const double luma =
            0.2125 * toLinear(qRed(colour)) + 0.7154 * toLinear(qGreen(colour)) + 0.0721 * toLinear(qBlue(colour));
        EXPECT_EQ(qRed(out), qGreen(out));
        EXPECT_EQ(qGreen(out), qBlue(out));
        EXPECT_NEAR(qRed(out), toByte(luma), 1) << std::hex << colour;
    }
}

// Contrast pivots at linear 0.5, which is sRGB 188, not at the middle byte: mid-tones darken above 1.
TEST(ColorGraph, ContrastPivotsAtLinearHalf)
{
    // The 1.5001 bound lets the accumulated steps still reach 1.5. A pixel at the pivot stays at
    // 188 for every contrast.
    for (double contrast = 0.5; contrast <= 1.5001; contrast += 0.1) {
        const QRgb out = renderColorGraph(onePixel(qRgb(188, 188, 188)), controls(0, contrast, 1)).pixel(0, 0);
        EXPECT_EQ(qRed(out), 188) << contrast;
    }
    // Byte 128 is about 0.216 linear, below the pivot: (0.216 - 0.5) * 1.3 + 0.5 ≈ 0.13, so it
    // darkens.
    const QRgb mid = renderColorGraph(onePixel(qRgb(128, 128, 128)), controls(0, 1.3, 1)).pixel(0, 0);
    EXPECT_LT(qRed(mid), 128);
}

// Saturation about the luma first, then brightness, then contrast, all before one encode.
TEST(ColorGraph, ControlsRunInTheirOrder)
{
    const QRgb colour = qRgb(200, 60, 30);
    const double b = 0.1, k = 1.4, s = 0.5;
    double c[3] = {toLinear(200), toLinear(60), toLinear(30)};
    const double y = 0.2125 * c[0] + 0.7154 * c[1] + 0.0721 * c[2];
    double ours[3], contrastFirst[3];
    for (int i = 0; i < 3; ++i) {
        // Saturation pulls each channel toward the luma y by s, brightness adds b, then contrast
        // scales about 0.5. Adding b after contrast instead differs by b * (k - 1) = 0.04 linear
        // here.
        ours[i] = ((y + s * (c[i] - y)) + b - 0.5) * k + 0.5;
        contrastFirst[i] = ((y + s * (c[i] - y)) - 0.5) * k + 0.5 + b;
    }
    const QRgb out = renderColorGraph(onePixel(colour), controls(b, k, s)).pixel(0, 0);
    const int got[3] = {qRed(out), qGreen(out), qBlue(out)};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(got[i], toByte(ours[i]), 1) << i;
        // The other order is far enough off that this test tells them apart.
        ASSERT_GT(std::abs(toByte(ours[i]) - toByte(contrastFirst[i])), 3) << i;
    }
}

TEST(ColorGraph, ExposureDoublesLinearLightPerStop)
{
    ColorGraph graph;
    graph.exposure = 1.0;
    // Byte 100 is about 0.127 linear; one stop doubles it to 0.254, which encodes as 138. Minus
    // one stop halves it back to 100.
    EXPECT_EQ(renderColorGraph(onePixel(qRgb(100, 100, 100)), graph).pixel(0, 0), qRgb(138, 138, 138));
    graph.exposure = -1.0;
    EXPECT_EQ(qRed(renderColorGraph(onePixel(qRgb(138, 0, 0)), graph).pixel(0, 0)), 100);
}

TEST(ColorGraph, SharpeningLeavesFlatPicturesAlone)
{
    QImage flat(8, 8, QImage::Format_ARGB32_Premultiplied);
    flat.fill(qRgb(90, 150, 210));
    ColorGraph graph;
    graph.sharpness = 2.0;
    // In a flat picture the luma equals its blur everywhere, repeated edges included, so the
    // detail is zero.
    EXPECT_EQ(renderColorGraph(flat, graph), flat);
}

// Across a step the dark side darkens and the light side lightens, by the same linear amount on every
// channel (only the luma is sharpened), and every row alike.
TEST(ColorGraph, SharpeningSteepensAStepEquallyPerChannel)
{
    QImage step(8, 8, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            step.setPixel(x, y, x < 4 ? qRgb(80, 100, 120) : qRgb(140, 160, 180));
    ColorGraph graph;
    graph.sharpness = 1.0;
    const QImage out = renderColorGraph(step, graph);
    // The step runs down whole columns and edges are repeated vertically, so every row must come
    // out identical.
    for (int y = 1; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(out.pixel(x, y), out.pixel(x, 0));

    // Columns 3 and 4 sit on either side of the step.
    for (const int x : {3, 4}) {
        const QRgb before = step.pixel(x, 0);
        const QRgb after = out.pixel(x, 0);
        const double dr = toLinear(qRed(after)) - toLinear(qRed(before));
        const double dg = toLinear(qGreen(after)) - toLinear(qGreen(before));
        const double db = toLinear(qBlue(after)) - toLinear(qBlue(before));
        if (x == 3)
            EXPECT_LT(dr, -0.005);
        else
            EXPECT_GT(dr, 0.005);
        // Equal within what one byte step means at these levels.
        EXPECT_NEAR(dg, dr, 0.004);
        EXPECT_NEAR(db, dr, 0.004);
    }
}

// The blur behind the sharpening: a normalised Gaussian of sigma 1.69 over 6 pixels either way, edges
// repeated, on the luma after the controls and the exposure.
TEST(ColorGraph, SharpeningMatchesItsDefinition)
{
    // Only 19 x 14 pixels, so the 6-pixel reach runs into the repeated edges at most pixels.
    const int w = 19, h = 14;
    QImage source(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            source.setPixel(x, y, qRgb((x * 71 + y * 13) % 256, (x * x * 7 + y * 29) % 256, (x * y * 17) % 256));
    ColorGraph graph;
    graph.exposure = 0.4;
    graph.sharpness = 1.5;
    const QImage out = renderColorGraph(source, graph);

    // 0.4 stops multiplies linear light by 2^0.4, about 1.32.
    const double gain = std::exp2(0.4);
    std::vector<double> colour(std::size_t(w * h * 3)), luma(std::size_t(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QRgb p = source.pixel(x, y);
            double* c = &colour[std::size_t((y * w + x) * 3)];
            c[0] = toLinear(qRed(p)) * gain;
            c[1] = toLinear(qGreen(p)) * gain;
            c[2] = toLinear(qBlue(p)) * gain;
            luma[std::size_t(y * w + x)] = 0.2125 * c[0] + 0.7154 * c[1] + 0.0721 * c[2];
        }
    // Thirteen taps for k from -6 to 6. The 2D kernel is the product of two of these, so it is
    // divided by total squared.
    double weights[13], total = 0;
    for (int k = -6; k <= 6; ++k)
        total += weights[k + 6] = std::exp(-k * k / (2 * 1.69 * 1.69));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double blurred = 0;
            for (int j = -6; j <= 6; ++j)
                for (int i = -6; i <= 6; ++i)
                    blurred += weights[j + 6] * weights[i + 6] / (total * total) *
                               luma[std::size_t(std::clamp(y + j, 0, h - 1) * w + std::clamp(x + i, 0, w - 1))];
            // The detail is sharpness times luma minus its blur, added equally to all three
            // channels before encoding.
            const double detail = 1.5 * (luma[std::size_t(y * w + x)] - blurred);
            const double* c = &colour[std::size_t((y * w + x) * 3)];
            const QRgb p = out.pixel(x, y);
            ASSERT_NEAR(qRed(p), toByte(c[0] + detail), 1) << x << "," << y;
            ASSERT_NEAR(qGreen(p), toByte(c[1] + detail), 1) << x << "," << y;
            ASSERT_NEAR(qBlue(p), toByte(c[2] + detail), 1) << x << "," << y;
        }
}

TEST(ColorGraph, AlphaIsKept)
{
    const QImage source = testsupport::semiTransparentImage(8, 8);
    ColorGraph graph = controls(0.05, 1.2, 1.5);
    graph.exposure = 0.5;
    graph.sharpness = 0.8;
    // Exposure and sharpness are set too, so alpha is checked through the whole graph, not just
    // the controls.
    EXPECT_TRUE(testsupport::keepsAlpha(renderColorGraph(source, graph), source));
}

// Other formats are read as premultiplied 32-bit pixels.
TEST(ColorGraph, ReadsOtherFormats)
{
    const QImage rgb = testsupport::colourImage(6, 5).convertToFormat(QImage::Format_RGB888);
    const ColorGraph graph = controls(0.02, 1.1, 1.3);
    // Rendering RGB888 directly must equal rendering its premultiplied conversion.
    EXPECT_EQ(renderColorGraph(rgb, graph), renderColorGraph(bytesOf(rgb), graph));
}

// Bands work on their own with a halo of rows: a picture repeating every 7 rows gives rows that repeat
// every 7 rows too, band seams included, and concurrent calls agree with a lone one.
TEST(ColorGraph, BandsAndThreadsDoNotShowInTheResult)
{
    // 600 rows of a pattern with period 7. Rows within 6 of the top or bottom see repeated edges,
    // so the loop below compares only rows at least 6 from either end.
    const int w = 24, h = 600;
    QImage source(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            source.setPixel(x, y, qRgb((y % 7) * 35, (x * 10 + (y % 7) * 20) & 255, 255 - (y % 7) * 30));
    ColorGraph graph = controls(0.03, 1.2, 1.4);
    graph.exposure = 0.3;
    graph.sharpness = 2.0;
    const QImage alone = renderColorGraph(source, graph);
    for (int y = 6; y + 7 < h - 6; ++y)
        ASSERT_EQ(0, std::memcmp(alone.constScanLine(y), alone.constScanLine(y + 7), std::size_t(w) * 4)) << y;

    std::vector<QImage> results(4);
    std::vector<std::thread> threads;
    for (QImage& result : results)
        threads.emplace_back([&] { result = renderColorGraph(source, graph); });
    for (std::thread& thread : threads)
        thread.join();
    for (const QImage& result : results)
        EXPECT_EQ(result, alone);

    // From the pool's own threads, every one of them busy: nothing waits on a band nobody runs.
    QThreadPool* pool = QThreadPool::globalInstance();
    // One more task than the pool has threads, so every pool thread is busy running a render while
    // another waits. The render must still finish when called from inside the pool.
    std::vector<QImage> inPool(std::size_t(pool->maxThreadCount() + 1));
    for (QImage& result : inPool)
        pool->start([&] { result = renderColorGraph(source, graph); });
    pool->waitForDone();
    for (const QImage& result : inPool)
        EXPECT_EQ(result, alone);
}

// A picture s times larger, sharpened at scale s and brought back to size, looks like the smaller one
// sharpened at 1: the sharpening reaches s times as far. At scale 1 it would barely show.
TEST(ColorGraph, ScaledSharpeningLooksLikeTheSmallerPicture)
{
    // The sine and cosine wavelengths grow with scale, so soft(s) is soft(1) magnified s times.
    const auto soft = [](int scale) {
        QImage image(64 * scale, 48 * scale, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const double t = 0.5 + 0.5 * std::sin((x + 0.5) / (2.5 * scale)) * std::cos((y + 0.5) / (3.0 * scale));
                image.setPixel(x, y, qRgb(int(30 + 190 * t), int(90 + 100 * t), 140));
            }
        return image;
    };
    // Each scale x scale block of a channel averaged.
    const auto reduced = [](const QImage& image, int scale, int x, int y, int shift) {
        double sum = 0;
        for (int j = 0; j < scale; ++j)
            for (int i = 0; i < scale; ++i)
                sum += (image.pixel(x * scale + i, y * scale + j) >> shift) & 0xff;
        return sum / (scale * scale);
    };
    // The mean absolute difference over the blue, green and red bytes between each block average
    // and the matching small pixel.
    const auto meanDifference = [&](const QImage& large, int scale, const QImage& small) {
        double sum = 0;
        for (int y = 0; y < small.height(); ++y)
            for (int x = 0; x < small.width(); ++x)
                for (int shift : {0, 8, 16})
                    sum += std::abs(reduced(large, scale, x, y, shift) - ((small.pixel(x, y) >> shift) & 0xff));
        return sum / (3.0 * small.width() * small.height());
    };
    pixels::ColorGraph graph;
    graph.sharpness = 2;
    // The reference picture, sharpened with the graph's default sharpenScale.
    const QImage small = pixels::renderColorGraph(soft(1), graph);
    for (const int scale : {2, 4}) {
        graph.sharpenScale = 1;
        const double unscaled = meanDifference(pixels::renderColorGraph(soft(scale), graph), scale, small);
        graph.sharpenScale = scale;
        const double scaled = meanDifference(pixels::renderColorGraph(soft(scale), graph), scale, small);
        // Scaled sharpening must come within 1.5 bytes on average, and unscaled sharpening must
        // differ more than three times as much.
        EXPECT_LT(scaled, 1.5) << scale;
        EXPECT_GT(unscaled, 3 * scaled) << scale;
    }
}
