#pragma once

#include "modal/EngineParams.h"
#include "modal/IMEffectModule.h"
#include "platform/services/ProgramPaths.h"
#include "render/EffectData.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

// Renders the shipped looks the way the program does and compares pictures by their mean absolute
// difference over the colour channels, in 8-bit steps.
namespace cataloguelooks {

// A test over every look is dealt out over this many cases (a TEST_P over 0 to kLookShards - 1), so
// the test program's shards share its looks.
inline constexpr int kLookShards = 8;

// One case's share of the looks: every kLookShards-th, from the one at index `shard`.
inline std::vector<const Effect*> lookShare(const EffectData& data, int shard)
{
    std::vector<const Effect*> share;
    const auto& all = data.effectarray();
    for (std::size_t i = std::size_t(shard); i < all.size(); i += kLookShards)
        share.push_back(&all[i]);
    return share;
}

// The long side of the picture the user judges a look on.
inline constexpr int kCanvasLongSide = 1000;

// The committed demo photograph (the resources folder sits beside docs/ in the source tree).
inline QImage demoPhoto(int longSide)
{
    const QString path =
        QFileInfo(platform::resourcesPath()).canonicalFilePath() + QStringLiteral("/../docs/demo-photo.jpg");
    QImageReader reader(path);
    const QImage photo = reader.read();
    if (photo.isNull())
        return {};
    return photo.scaled(longSide, longSide, Qt::KeepAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// An effect's steps through the engine at a pixel scale, one conversion per step; null on a failure.
inline QImage runEffect(const Effect& effect, QImage picture, double pixelScale = 1.0)
{
    IMEffectModule& engine = IMEffectModule::sharedIMEffectModule();
    // Held across the chain: each step starts from the parameters the step before left.
    std::lock_guard lock(IMEffectModule::engineLock());
    engine.setDefaultValue();
    for (const EffectStepPtr& step : effect) {
        EngineParams params = engineParams(*step);
        params.pixelScale = pixelScale;
        picture = engine.run(params, picture);
        if (picture.isNull())
            break;
    }
    return picture;
}

// Each `factor` x `factor` block averaged into one pixel (a remainder at the edges is left out).
inline QImage areaAverage(const QImage& image, int factor)
{
    QImage out(image.width() / factor, image.height() / factor, QImage::Format_RGB32);
    const double n = double(factor) * factor;
    for (int y = 0; y < out.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            double r = 0, g = 0, b = 0;
            for (int j = 0; j < factor; ++j) {
                const auto* src = reinterpret_cast<const QRgb*>(image.constScanLine(y * factor + j)) + x * factor;
                for (int i = 0; i < factor; ++i) {
                    r += qRed(src[i]);
                    g += qGreen(src[i]);
                    b += qBlue(src[i]);
                }
            }
            row[x] = qRgb(int(std::lround(r / n)), int(std::lround(g / n)), int(std::lround(b / n)));
        }
    }
    return out;
}

inline double meanDifference(const QImage& a, const QImage& b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            sum += std::abs(qRed(p[x]) - qRed(q[x])) + std::abs(qGreen(p[x]) - qGreen(q[x])) +
                   std::abs(qBlue(p[x]) - qBlue(q[x]));
    }
    return sum / (3.0 * a.width() * a.height());
}

// How far apart two pictures look once each one's overall brightness and contrast are set aside: the
// mean difference of their lumas, each measured from its own mean in units of its own spread (48 levels
// to a spread, about a photograph's), plus the mean difference of their colour (red and blue less luma).
// Two looks that differ only by a tone curve (a grey look and the same grey a little brighter) come out
// close here however far apart their plain mean difference puts them.
inline double toneAndColourDifference(const QImage& a, const QImage& b)
{
    struct Tone {
        double mean = 0, spread = 1;
    };
    const auto luma = [](QRgb p) { return 0.299 * qRed(p) + 0.587 * qGreen(p) + 0.114 * qBlue(p); };
    const double n = double(a.width()) * a.height();
    const auto toneOf = [&](const QImage& image) {
        double sum = 0, squares = 0;
        for (int y = 0; y < image.height(); ++y) {
            const auto* p = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const double l = luma(p[x]);
                sum += l;
                squares += l * l;
            }
        }
        const double mean = sum / n;
        return Tone{mean, std::max(1.0, std::sqrt(std::max(0.0, squares / n - mean * mean)))};
    };
    const Tone ta = toneOf(a), tb = toneOf(b);
    constexpr double kSpread = 48;
    double tone = 0, colour = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const double la = luma(p[x]), lb = luma(q[x]);
            tone += std::abs((la - ta.mean) / ta.spread - (lb - tb.mean) / tb.spread) * kSpread;
            colour +=
                (std::abs((qRed(p[x]) - la) - (qRed(q[x]) - lb)) + std::abs((qBlue(p[x]) - la) - (qBlue(q[x]) - lb))) /
                2;
        }
    }
    return (tone + colour) / n;
}

} // namespace cataloguelooks
