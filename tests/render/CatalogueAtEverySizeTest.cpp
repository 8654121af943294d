// Each shipped look rendered at the canvas size, at four times that with four times the pixel scale
// and at the browser's thumbnail size must look the same once brought to one size.
#include "CatalogueLooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

using namespace cataloguelooks;

namespace {

constexpr QSize kCanvas(1000, 700);
constexpr int kFullScale = 4;
constexpr QSize kThumbnail(120, 84);
// The full-size comparison keeps the relation of 1000 x 700 at scale 1 against 4000 x 2800 at scale 4
// on pictures a sixteenth of the pixels: both sides at a quarter of the canvas, with the scale that
// quarter gives. Lengths that cannot go below a pixel make this a harder test than the real sizes.
constexpr QSize kSmallCanvas(250, 175);
constexpr double kSmallScale = double(kSmallCanvas.width()) / kCanvas.width();

// Looks made of per-pixel randomness or a per-pixel pattern: their pixels cannot agree across sizes,
// only their tones can.
bool isGrainy(const Effect& effect)
{
    for (const EffectStepPtr& step : effect)
        if (QList<int>{7, 8, 125, 138, 139, 210}.contains(step->effectFunction()))
            return true;
    return false;
}

// The largest difference of a channel's mean or spread between two pictures of one size.
double toneDifference(const QImage& a, const QImage& b)
{
    const auto stats = [](const QImage& image, int (*channel)(QRgb)) {
        double sum = 0, squares = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const double v = channel(image.pixel(x, y));
                sum += v;
                squares += v * v;
            }
        const double n = double(image.width()) * image.height();
        const double mean = sum / n;
        return std::pair{mean, std::sqrt(std::max(0.0, squares / n - mean * mean))};
    };
    double worst = 0;
    using Channel = int (*)(QRgb);
    for (const Channel channel : {Channel(qRed), Channel(qGreen), Channel(qBlue)}) {
        const auto [meanA, spreadA] = stats(a, channel);
        const auto [meanB, spreadB] = stats(b, channel);
        worst = std::max({worst, std::abs(meanA - meanB), std::abs(spreadA - spreadB)});
    }
    return worst;
}

double compare(const Effect& effect, const QImage& a, const QImage& b)
{
    return isGrainy(effect) ? toneDifference(a, b) : meanDifference(a, b);
}

// The demo photograph (1600 px wide) stretched to `size`: the full-size picture is an enlargement,
// which is fair, since its lengths are what is being compared.
QImage photoAt(QSize size)
{
    return demoPhoto(1600)
        .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

class CatalogueAtEverySize : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { platform::setResourcesOverride(QString()); }
    EffectData data_;
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Looks, CatalogueAtEverySize, ::testing::Range(0, kLookShards));

TEST_P(CatalogueAtEverySize, AFullSizeRenderShrunkToTheCanvasMatchesTheCanvasRender)
{
    const QImage canvas = photoAt(kSmallCanvas);
    const QImage full = photoAt(kSmallCanvas * kFullScale);
    ASSERT_FALSE(canvas.isNull());
    ASSERT_GT(data_.effectarray().size(), std::size_t(kLookShards));
    for (const Effect* look : lookShare(data_, GetParam())) {
        const Effect& effect = *look;
        const QString name = effect.back()->type();
        const QImage small = runEffect(effect, canvas, kSmallScale);
        const QImage large = runEffect(effect, full, kSmallScale * kFullScale);
        ASSERT_FALSE(small.isNull() || large.isNull()) << name.toStdString();
        const double d = compare(effect, areaAverage(large, kFullScale), small.convertToFormat(QImage::Format_RGB32));
        std::printf("full size %-16s %.2f\n", qPrintable(name), d);
        EXPECT_LE(d, 4.0) << name.toStdString();
    }
}

TEST_P(CatalogueAtEverySize, AThumbnailMatchesTheCanvasRenderShrunkToIt)
{
    const QImage canvas = photoAt(kCanvas);
    const QImage thumbnail = photoAt(kThumbnail);
    ASSERT_FALSE(canvas.isNull());
    const double scale = double(kThumbnail.width()) / kCanvas.width();
    ASSERT_GT(data_.effectarray().size(), std::size_t(kLookShards));
    for (const Effect* look : lookShare(data_, GetParam())) {
        const Effect& effect = *look;
        const QString name = effect.back()->type();
        const QImage small = runEffect(effect, thumbnail, scale);
        const QImage large = runEffect(effect, canvas, 1.0);
        ASSERT_FALSE(small.isNull() || large.isNull()) << name.toStdString();
        const QImage shrunk = large.scaled(kThumbnail, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                  .convertToFormat(QImage::Format_RGB32);
        const double d = compare(effect, shrunk, small.convertToFormat(QImage::Format_RGB32));
        std::printf("thumbnail %-16s %.2f\n", qPrintable(name), d);
        EXPECT_LE(d, 8.0) << name.toStdString();
    }
}
