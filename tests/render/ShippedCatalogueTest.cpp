// Checks the catalogue the program ships (resources/) with the program's own loaders.
#include "CatalogueLooks.h"
#include "modal/IMEffectModule.h"
#include "platform/services/ProgramPaths.h"
#include "render/EffectData.h"
#include "render/EffectKinds.h"
#include "render/ImageBorerRule.h"
#include "render/LayerStack.h"
#include "support/TestSupport.h"

#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QSet>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>

using namespace effectkey;

namespace {

// Codes 5 to 228 that carry a library operation, and the recipe ranges.
bool isKnownCode(int code)
{
    static const QSet<int> operations{
        5,   7,   8,   13,  16,  17,  18,  19,  20,  21,  22,  23,  32,  35,  36,  38,  44,  50,  52,  53,
        56,  57,  58,  59,  62,  63,  64,  65,  66,  67,  68,  69,  70,  71,  72,  73,  95,  98,  102, 103,
        106, 108, 110, 113, 114, 115, 116, 121, 122, 123, 125, 126, 130, 131, 133, 134, 135, 136, 137, 138,
        139, 146, 148, 149, 150, 152, 153, 156, 157, 160, 161, 171, 187, 193, 198, 199, 200, 201, 202, 203,
        204, 205, 206, 207, 208, 209, 210, 211, 214, 215, 216, 220, 223, 224, 225, 226, 227, 228};
    return operations.contains(code) || (code >= 251 && code <= 257) || (code >= 301 && code <= 310) ||
           (code >= 401 && code <= 418) || (code >= 501 && code <= 506);
}

QString resource(const QString& relative)
{
    return platform::resourcesPath() + relative;
}

bool loads(const QString& relative)
{
    QImageReader reader(resource(relative));
    return !reader.read().isNull();
}

QString stem(const QString& image)
{
    return image.left(image.lastIndexOf(QLatin1Char('.')));
}

// A catalogue name must stand alone as a file name (drag-out writes "<name>.tiff") and never be taken
// for the "Original" cell.
bool isSafeName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String("Original") && !name.contains(QLatin1Char('/')) &&
           !name.startsWith(QLatin1Char('.'));
}

using cataloguelooks::runEffect;

double meanLevel(const QImage& image)
{
    double sum = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            sum += qRed(p) + qGreen(p) + qBlue(p);
        }
    }
    return sum / (3.0 * image.width() * image.height());
}

// Whether any step of the effect runs on the engine's own pixel code: the vignette, modulate, sepia,
// the looks with a saturation step, emboss, motion blur, oil paint and the ink sketch's erosion. Every
// other effect takes the same path either way.
bool usesOwnPixelCode(const Effect& effect)
{
    static const QSet<int> codes{53,  110, 113, 114, 121, 157, 226, 253, 301, 302, 303, 304, 305, 306,
                                 307, 308, 309, 401, 402, 403, 404, 406, 407, 411, 415, 416, 417, 418};
    for (const EffectStepPtr& step : effect)
        if (codes.contains(step->effectFunction()))
            return true;
    return false;
}

// Mean difference per channel, the largest of the four.
double meanDifference(const QImage& a, const QImage& b)
{
    double sums[4] = {};
    for (int y = 0; y < a.height(); ++y) {
        const auto* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            for (int c = 0; c < 4; ++c)
                sums[c] += std::abs(int((pa[x] >> (8 * c)) & 0xffu) - int((pb[x] >> (8 * c)) & 0xffu));
    }
    return *std::max_element(sums, sums + 4) / (double(a.width()) * a.height());
}

class ShippedCatalogue : public ::testing::Test {
protected:
    void SetUp() override { platform::setResourcesOverride(QString()); }
    EffectData data_;
};

} // namespace

TEST_F(ShippedCatalogue, EffectsAreWellFormed)
{
    const auto& effects = data_.effectarray();
    ASSERT_GE(effects.size(), 60u);
    QSet<QString> names;
    for (std::size_t i = 0; i < effects.size(); ++i) {
        const Effect& effect = effects[i];
        ASSERT_FALSE(effect.empty());
        const QString name = effect.back()->type();
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(isSafeName(name));
        EXPECT_FALSE(names.contains(name)) << "duplicate";
        names.insert(name);
        for (const EffectStepPtr& step : effect) {
            EXPECT_EQ(step->type(), name) << "every step carries the effect's name";
            EXPECT_TRUE(isKnownCode(step->effectFunction())) << step->effectFunction();
            EXPECT_TRUE(step->contains(xmlimchannel));
            const int channel = step->intValue(xmlimchannel);
            EXPECT_TRUE(channel >= 0 && channel <= 19) << channel;
            EXPECT_FALSE(step->effectFunction() == 153 && step->flagValue(xmlimboolval1)) << "prints to stdout";
            EXPECT_TRUE(effectkinds::effectKinds().contains(step->kind())) << step->kind().toStdString();
            EXPECT_EQ(step->value(xmlselected), "NO");
        }
    }
}

TEST_F(ShippedCatalogue, EveryEffectRendersAndEffectOneDarkens)
{
    const auto& effects = data_.effectarray();
    ASSERT_GE(effects.size(), 2u);
    for (const Effect& effect : effects) {
        SCOPED_TRACE(effect.back()->type().toStdString());
        EXPECT_FALSE(runEffect(effect, testsupport::cornerImage(48, 36)).isNull());
    }
    QImage grey(64, 48, QImage::Format_ARGB32_Premultiplied);
    grey.fill(qRgb(128, 128, 128));
    const QImage dark = runEffect(effects[1], grey);
    ASSERT_FALSE(dark.isNull());
    EXPECT_LT(meanLevel(dark), meanLevel(grey) - 10);
}

// The looks of the library-agreement test, dealt out over the test program's shards.
class ShippedLooks : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { platform::setResourcesOverride(QString()); }
    EffectData data_;
};

INSTANTIATE_TEST_SUITE_P(Looks, ShippedLooks, ::testing::Range(0, cataloguelooks::kLookShards));

TEST_P(ShippedLooks, EveryEffectLooksAsThroughTheLibraryAlone)
{
    ASSERT_GT(data_.effectarray().size(), std::size_t(cataloguelooks::kLookShards));
    IMEffectModule& engine = IMEffectModule::sharedIMEffectModule();
    // A quarter of the canvas's sides: the picture's gradients fill only its first few dozen pixels and
    // it is flat beyond, so on the smaller picture they are more of it, a length or a strength our pixel
    // code gets wrong shows more than at canvas size, and the run takes a sixteenth of the pixels.
    const QImage picture = testsupport::colourImage(250, 175);
    for (const Effect* look : cataloguelooks::lookShare(data_, GetParam())) {
        const Effect& effect = *look;
        if (!usesOwnPixelCode(effect))
            continue;
        // Two runs of an effect that draws random numbers differ whatever computes them.
        std::vector<EffectStep> steps;
        for (const EffectStepPtr& step : effect)
            steps.push_back(*step);
        if (drawsRandomNumbers(steps))
            continue;
        SCOPED_TRACE(effect.back()->type().toStdString());
        engine.setUsesOwnPixelCode(false);
        const QImage library = runEffect(effect, picture);
        engine.setUsesOwnPixelCode(true);
        const QImage own = runEffect(effect, picture);
        ASSERT_FALSE(library.isNull());
        ASSERT_FALSE(own.isNull());
        EXPECT_LE(meanDifference(own, library), 0.5);
    }
}

TEST_F(ShippedCatalogue, LightsComeBeforeBordersAndTheirPicturesLoad)
{
    const auto& list = data_.lightandborderarray();
    QSet<QString> names;
    bool seenBorder = false;
    int lights = 0;
    int borders = 0;
    for (const EffectStepPtr& entry : list) {
        const QString name = entry->name();
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(isSafeName(name));
        EXPECT_FALSE(names.contains(name)) << "duplicate";
        names.insert(name);
        ASSERT_TRUE(entry->isLight() || entry->isBorder()) << entry->type().toStdString();
        const QString image = entry->effectImage();
        EXPECT_TRUE(image.startsWith(QLatin1Char('/'))) << image.toStdString();
        EXPECT_TRUE(loads(image)) << image.toStdString();
        EXPECT_EQ(entry->value(xmlselected), "NO");
        if (entry->isLight()) {
            EXPECT_FALSE(seenBorder) << "a light after a border";
            ++lights;
            EXPECT_TRUE(effectkinds::lightKinds().contains(entry->kind())) << entry->kind().toStdString();
            EXPECT_TRUE(QSet<int>({38, 40, 41, 45, 46}).contains(entry->intValue(xmlnenum)));
            EXPECT_TRUE(loads(stem(image) + QStringLiteral("_thumb.jpg")));
            continue;
        }
        seenBorder = true;
        ++borders;
        EXPECT_TRUE(effectkinds::borderKinds().contains(entry->kind())) << entry->kind().toStdString();
        EXPECT_TRUE(entry->contains(xmlframerule));
        if (entry->value(xmlframerule) == QLatin1String("0")) {
            EXPECT_TRUE(loads(stem(image) + QStringLiteral("_thumb.png")));
        }
    }
    EXPECT_GE(lights, 12);
    EXPECT_GE(borders, 16);
}

TEST_F(ShippedCatalogue, NinePiecesLieInsideTheirTextures)
{
    int ninePiece = 0;
    for (const EffectStepPtr& entry : data_.lightandborderarray()) {
        if (!entry->isBorder() || entry->value(xmlframerule) == QLatin1String("0"))
            continue;
        ++ninePiece;
        SCOPED_TRACE(entry->name().toStdString());
        const QImage texture(resource(entry->effectImage()));
        ASSERT_FALSE(texture.isNull());
        EXPECT_EQ(texture.width(), texture.height());
        const int s = texture.width();
        const NinePieceSizes p = pieceSizes(*entry);
        for (const QSize& size : p)
            EXPECT_TRUE(size.width() > 0 && size.height() > 0);
        const QRect pieces[] = {
            {0, 0, p[0].width(), p[0].height()},
            {p[0].width(), 0, p[1].width(), p[1].height()},
            {s - p[2].width(), 0, p[2].width(), p[2].height()},
            {0, p[0].height(), p[3].width(), p[3].height()},
            {s - p[4].width(), p[2].height(), p[4].width(), p[4].height()},
            {0, s - p[5].height(), p[5].width(), p[5].height()},
            {p[5].width(), s - p[6].height(), p[6].width(), p[6].height()},
            {s - p[7].width(), s - p[7].height(), p[7].width(), p[7].height()},
        };
        for (const QRect& piece : pieces)
            EXPECT_TRUE(QRect(0, 0, s, s).contains(piece)) << piece.x() << "," << piece.y();
    }
    EXPECT_GT(ninePiece, 0);
}

TEST_F(ShippedCatalogue, RecipeTexturesAndProgramPicturesExist)
{
    const char* files[] = {
        "/lighttexture01.jpg",    "/lighttexture03.jpg",    "/lighttexture04.jpg",    "/lighttexture06.jpg",
        "/lighttexture09.jpg",    "/lighttexture10.jpg",    "/FilterVintage2_bg.jpg", "/FilterVintage3_bg.jpg",
        "/FilterVintage4_bg.jpg", "/FilterVintage5_bg.jpg", "/FilterVintage6_bg.jpg", "/FilterVintage7_bg.jpg",
        "/FilterVintage8_bg.jpg", "/FilterVintage9_bg.jpg", "/IM_Golden_bg.jpg",      "/IM_Sunset_bg.jpg",
        "/IM_Memory_bg.jpg",      "/IM_Film_bg.jpg",        "/IM_Luna_bg.jpg",        "/IM_Lemon_bg.jpg",
        "/IM_Lavender_bg.jpg",    "/IM_Romantic_bg.jpg",    "/IM_Peony_bg_1.jpg",     "/IM_Peony_bg_2.jpg",
        "/IM_Khaki_bg.jpg",       "/IM_Violet_bg.jpg",      "/IM_Volcano_bg.jpg",     "/IM_Chocolate_bg.jpg",
        "/Original.png",          "/dragimage.png",
    };
    for (const char* file : files)
        EXPECT_TRUE(loads(QString::fromLatin1(file))) << file;
    EXPECT_EQ(QImage(resource(QStringLiteral("/Original.png"))).size(), QSize(120, 94));
}

// A browser category holding more than a quarter of the effects buries the rest.
TEST_F(ShippedCatalogue, NoCategoryHoldsMoreThanAQuarter)
{
    QHash<QString, int> counts;
    for (const Effect& effect : data_.effectarray())
        ++counts[effect.back()->kind()];
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        EXPECT_LE(4 * it.value(), int(data_.effectarray().size())) << it.key().toStdString() << " " << it.value();
}

// Every look must be told apart from the original and from every other look on the canvas, and not only
// by a change of overall tone: two grey looks a little brighter or darker than each other look alike
// however far apart their pixels are (a look whose very point is its tone, like a brightening, stands
// clear of the original by twice the plain bound). Averaging never increases a mean absolute
// difference, and the rounding of the averages adds at most one level, so a pair far enough apart after
// 4 x 4 area averaging is far enough apart at canvas size; only the others are compared pixel by pixel.
TEST_F(ShippedCatalogue, EveryLookDiffersFromTheOriginalAndFromEveryOtherOnTheCanvas)
{
    constexpr double kLeast = 8;
    constexpr double kToneOnly = 2 * kLeast;
    constexpr double kLeastBeyondTone = 3.5;
    const QImage photo = cataloguelooks::demoPhoto(cataloguelooks::kCanvasLongSide);
    ASSERT_FALSE(photo.isNull());
    std::vector<QString> names{QStringLiteral("Original")};
    std::vector<QImage> looks{photo};
    for (const Effect& effect : data_.effectarray()) {
        const QImage rendered = runEffect(effect, photo);
        ASSERT_FALSE(rendered.isNull()) << effect.back()->type().toStdString();
        names.push_back(effect.back()->type());
        looks.push_back(rendered);
    }
    std::vector<QImage> small;
    for (const QImage& look : looks)
        small.push_back(cataloguelooks::areaAverage(look, 4));
    for (std::size_t i = 0; i < looks.size(); ++i)
        for (std::size_t j = i + 1; j < looks.size(); ++j) {
            if (cataloguelooks::meanDifference(small[i], small[j]) >= kToneOnly + 1)
                continue;
            const double d = cataloguelooks::meanDifference(looks[i], looks[j]);
            const std::string pair = names[i].toStdString() + " / " + names[j].toStdString();
            if (d < kLeast)
                ADD_FAILURE() << pair << ": " << d;
            else if (d < kToneOnly && cataloguelooks::toneAndColourDifference(looks[i], looks[j]) < kLeastBeyondTone)
                ADD_FAILURE() << pair << " differ by little more than their tone: "
                              << cataloguelooks::toneAndColourDifference(looks[i], looks[j]);
        }
}
