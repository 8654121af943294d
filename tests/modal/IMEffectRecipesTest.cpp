// The built-in recipes through the engine's public entry, with stand-in textures in a resources folder of
// the test's own.
#include "modal/IMEffectModule.h"
#include "platform/services/ProgramPaths.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace {

// Builds the recipe codes once on first call: the inclusive ranges 251–257, 301–310, 401–418 and
// 501–506, 41 codes in all, in ascending order.
const std::vector<int>& allRecipeCodes()
{
    static const std::vector<int> codes = [] {
        std::vector<int> all;
        for (const auto& [first, last] : {std::pair{251, 257}, {301, 310}, {401, 418}, {501, 506}})
            for (int code = first; code <= last; ++code)
                all.push_back(code);
        return all;
    }();
    return codes;
}

// Every texture name the recipes may load; the helpers below write one flat image under each name,
// and the missing-texture test leaves out one name at a time.
const QStringList kTextureFiles = {
    "lighttexture01.jpg",    "lighttexture03.jpg",    "lighttexture04.jpg",    "lighttexture06.jpg",
    "lighttexture09.jpg",    "lighttexture10.jpg",    "FilterVintage2_bg.jpg", "FilterVintage3_bg.jpg",
    "FilterVintage4_bg.jpg", "FilterVintage5_bg.jpg", "FilterVintage6_bg.jpg", "FilterVintage7_bg.jpg",
    "FilterVintage8_bg.jpg", "FilterVintage9_bg.jpg", "IM_Golden_bg.jpg",      "IM_Sunset_bg.jpg",
    "IM_Memory_bg.jpg",      "IM_Film_bg.jpg",        "IM_Luna_bg.jpg",        "IM_Lemon_bg.jpg",
    "IM_Lavender_bg.jpg",    "IM_Romantic_bg.jpg",    "IM_Peony_bg_1.jpg",     "IM_Peony_bg_2.jpg",
    "IM_Khaki_bg.jpg",       "IM_Violet_bg.jpg",      "IM_Volcano_bg.jpg",     "IM_Chocolate_bg.jpg",
};

// Stops at the first pixel that fails the check; an image with zero width or height has no pixels,
// so it passes.
template <typename Check> bool everyPixel(const QImage& image, Check check)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!check(image.pixel(x, y)))
                return false;
    return true;
}

// Needs exact equality of red, green and blue; a pixel of (100, 100, 101) fails.
bool isGrey(const QImage& image)
{
    return everyPixel(image, [](QRgb p) { return qRed(p) == qGreen(p) && qGreen(p) == qBlue(p); });
}

bool isOpaque(const QImage& image)
{
    return everyPixel(image, [](QRgb p) { return qAlpha(p) == 255; });
}

// A 40 by 30 source, so the points (39, 0) and (39, 29) used below are its corners.
QImage picture()
{
    return testsupport::colourImage(40, 30);
}

// The engine's eight step parameters as one value; the defaulted == compares them field by field,
// so a single EXPECT_EQ checks all of them.
struct Params {
    int imchannel;
    float radius, sigma, brightness, contrast;
    int nenum;
    bool flag1, flag2;
    bool operator==(const Params&) const = default;
};

// The engine is one shared instance, so each test holds its lock for the fixture's whole life,
// from construction to destruction, and starts from default values with resources pointed at an
// empty folder.
class RecipeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Clears whatever parameters an earlier test left in the shared engine.
        engine.setDefaultValue();
        // Points lookups at the empty temporary folder; tests that need textures point it at a
        // subfolder with useTextures.
        platform::setResourcesOverride(resources.path());
    }
    // Runs before the members are destroyed, so the override is replaced while the temporary
    // folder and the lock are still held.
    void TearDown() override { platform::setResourcesOverride(QString()); }

    // A flat texture under each name, in a folder of its own (textures are cached by path).
    void writeTextures(const QString& folder, const QStringList& names, QColor colour, QSize size = {16, 12})
    {
        // Creates any missing parent folders and succeeds if the folder already exists.
        QDir().mkpath(folder);
        QImage texture(size, QImage::Format_RGB32);
        texture.fill(colour);
        for (const QString& name : names)
            ASSERT_TRUE(texture.save(platform::joinPath(folder, name), "JPEG", 100)) << name.toStdString();
    }
    void useTextures(const QString& folder) { platform::setResourcesOverride(folder); }
    // Flat grey 128 keeps overlay and soft light close to neutral.
    void useGreyTextures()
    {
        // Grey textures get their own subfolder, so they never share a cached path with textures
        // of another colour.
        writeTextures(subfolder("grey"), kTextureFiles, QColor(128, 128, 128));
        useTextures(subfolder("grey"));
    }
    QString subfolder(const QString& name) const { return platform::joinPath(resources.path(), name); }

    // The default argument builds a fresh picture on each call; a code that is not a recipe, or a
    // recipe whose texture is missing, gives a null image.
    QImage run(int code, const QImage& source = picture())
    {
        engine.setNeffectfunction(code);
        return engine.ConvertImageEffects(source);
    }

    Params params() const
    {
        // The brace order must follow Params' field order: imboolval1 goes to flag1 and imboolval2
        // to flag2.
        return {engine.imchannel(), engine.radius(), engine.sigma(),      engine.brightness(),
                engine.contrast(),  engine.nenum(),  engine.imboolval1(), engine.imboolval2()};
    }

    IMEffectModule& engine = IMEffectModule::sharedIMEffectModule();
    // Taken when the fixture is built, before SetUp; a recursive mutex, so locking it again on
    // this thread does not block.
    std::unique_lock<std::recursive_mutex> lock{IMEffectModule::engineLock()};
    // Declared last, so it is destroyed first: the folder and its textures are removed while the
    // lock is still held.
    QTemporaryDir resources;
};

TEST_F(RecipeTest, EveryRecipeChangesThePictureTheSameWayEachTime)
{
    useGreyTextures();
    const QImage source = picture();
    for (int code : allRecipeCodes()) {
        SCOPED_TRACE(code);
        // Resets before each run, so parameters written by the previous recipe (301, for one, sets
        // radius 55) cannot feed the next run.
        engine.setDefaultValue();
        const QImage first = run(code, source);
        engine.setDefaultValue();
        const QImage second = run(code, source);
        ASSERT_FALSE(first.isNull());
        EXPECT_EQ(first.size(), source.size());
        // QImage comparison looks at pixel data, so a recipe that leaves the picture as it was
        // fails here.
        EXPECT_NE(first, source);
        // Two runs from the same defaults must give identical pixels.
        EXPECT_EQ(first, second);
    }
}

TEST_F(RecipeTest, CodesBesideTheRecipeRangesAreNotRecipes)
{
    // The codes one below and one above each range in allRecipeCodes.
    for (int code : {250, 258, 300, 311, 400, 419, 500, 507}) {
        SCOPED_TRACE(code);
        EXPECT_TRUE(run(code).isNull());
    }
}

TEST_F(RecipeTest, LevelsFromParametersLeaveThemInTheEngine)
{
    useGreyTextures();
    struct Case {
        int code;
        float radius, sigma, brightness;
    };
    for (const Case& c :
         {Case{301, 55, 1.36f, 239}, Case{303, 47, 1.73f, 231}, Case{305, 21, 1, 230}, Case{401, 22, 1, 255}}) {
        SCOPED_TRACE(c.code);
        engine.setDefaultValue();
        ASSERT_FALSE(run(c.code).isNull());
        // All four recipes write channel 4; each case lists the levels it writes.
        EXPECT_EQ(engine.imchannel(), 4);
        // EXPECT_EQ on floats, so the engine must hold exactly the float the literal gives, e.g.
        // 1.36f for 301's sigma.
        EXPECT_EQ(engine.radius(), c.radius);
        EXPECT_EQ(engine.sigma(), c.sigma);
        EXPECT_EQ(engine.brightness(), c.brightness);
    }
}

// A step whose channel index is out of range keeps the blue mask a recipe left behind.
TEST_F(RecipeTest, StepAfterALevelRecipeWithoutChannelRunsOnBlue)
{
    useGreyTextures();
    const QImage source = picture();
    for (int code : {301, 401}) {
        SCOPED_TRACE(code);
        engine.setDefaultValue();
        const QImage recipe = run(code, source);
        ASSERT_FALSE(recipe.isNull());
        // After 301 or 401 the mask is 4; index 25 keeps it, so 116 with imboolval1 false negates
        // blue alone: a blue of 100 becomes 155 while red and green stay.
        engine.setImchannel(IMEffectModule::channelMaskForIndex(25, engine.imchannel()));
        engine.setImboolval1(false);
        const QImage negated = run(116, recipe);
        ASSERT_FALSE(negated.isNull());
        // Three corners and one inner point of the 40 by 30 recipe output.
        for (QPoint p : {QPoint(0, 0), QPoint(39, 0), QPoint(17, 11), QPoint(39, 29)}) {
            const QRgb before = recipe.pixel(p);
            const QRgb after = negated.pixel(p);
            EXPECT_EQ(qRed(after), qRed(before));
            EXPECT_EQ(qGreen(after), qGreen(before));
            EXPECT_EQ(qBlue(after), 255 - qBlue(before));
        }
    }
}

TEST_F(RecipeTest, TintRecipeKeepsItsColoursWithTheCallersAlphas)
{
    // The alphas 0.5 and 0.25 must come back unchanged, while recipe 310 replaces red, green and
    // blue.
    engine.setColor1(RGBAd{0.1, 0.2, 0.3, 0.5});
    engine.setColor2(RGBAd{0.4, 0.5, 0.6, 0.25});
    ASSERT_FALSE(run(310).isNull());
    const RGBAd one = engine.color1();
    const RGBAd two = engine.color2();
    // Wrapped in std::vector so the commas do not split the macro's arguments; doubles are
    // compared exactly, so the engine must produce these exact values.
    EXPECT_EQ((std::vector{one.r, one.g, one.b, one.a}), (std::vector{0.47677, 0.820279, 1.0, 0.5}));
    EXPECT_EQ((std::vector{two.r, two.g, two.b, two.a}), (std::vector{0.948302, 0.964066, 0.696362, 0.25}));
}

TEST_F(RecipeTest, OtherRecipesLeaveEveryParameterAsItWas)
{
    useGreyTextures();
    for (int code : allRecipeCodes()) {
        // Skips 301–309 and 401, the recipes that write parameters; 310 is still checked, since it
        // changes only the colours.
        if ((code >= 301 && code <= 309) || code == 401)
            continue;
        SCOPED_TRACE(code);
        // Set again before each run, because each run must leave every one of them untouched.
        const Params set{2, 3.5f, 0.25f, 7, 9, 5, false, true};
        engine.setImchannel(set.imchannel);
        engine.setRadius(set.radius);
        engine.setSigma(set.sigma);
        engine.setBrightness(set.brightness);
        engine.setContrast(set.contrast);
        engine.setNenum(set.nenum);
        engine.setImboolval1(set.flag1);
        engine.setImboolval2(set.flag2);
        ASSERT_FALSE(run(code).isNull());
        EXPECT_EQ(params(), set);
    }
}

TEST_F(RecipeTest, MissingTextureFailsTheRecipeWithOneErrorLine)
{
    struct Case {
        int code;
        QString missing;
    };
    // 414 appears twice so that leaving out either of its two Peony textures fails it.
    const std::vector<Case> cases = {{302, "FilterVintage2_bg.jpg"},
                                     {401, "IM_Golden_bg.jpg"},
                                     {501, "lighttexture01.jpg"},
                                     {414, "IM_Peony_bg_1.jpg"},
                                     {414, "IM_Peony_bg_2.jpg"}};
    const QImage source = picture();
    // A deep copy, so the final check catches a change made to the source's own pixels.
    const QImage kept = source.copy();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing.toStdString());
        QStringList present = kTextureFiles;
        present.removeAll(c.missing);
        // One folder per case, e.g. "without-IM_Golden_bg.jpg", since textures are cached by path
        // and an earlier folder's files must not be reused.
        const QString folder = subfolder("without-" + c.missing);
        writeTextures(folder, present, QColor(128, 128, 128));
        useTextures(folder);
        testing::internal::CaptureStderr();
        const QImage result = run(c.code, source);
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(result.isNull());
        // Counts newline characters in everything written to stderr during the run; exactly one is
        // expected.
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
        EXPECT_EQ(source, kept);
    }
}

// Parameters a failing recipe wrote before its texture stay written.
TEST_F(RecipeTest, FailedRecipeKeepsTheParametersItWrote)
{
    // The fixture's resources folder holds no texture.
    ASSERT_TRUE(run(302).isNull());
    // 302 writes channel 4, radius 13, sigma 1 and brightness 255, and these stay after it fails
    // for want of FilterVintage2_bg.jpg.
    EXPECT_EQ(engine.imchannel(), 4);
    EXPECT_EQ(engine.radius(), 13.0f);
    EXPECT_EQ(engine.sigma(), 1.0f);
    EXPECT_EQ(engine.brightness(), 255.0f);
}

TEST_F(RecipeTest, LooksWithoutTexturesNeedNoResources)
{
    // Runs with the empty folder from SetUp, so 405–409 must succeed without loading any file.
    for (int code = 405; code <= 409; ++code) {
        SCOPED_TRACE(code);
        EXPECT_FALSE(run(code).isNull());
    }
}

TEST_F(RecipeTest, InkwellLookIsGrey)
{
    const QImage result = run(407);
    ASSERT_FALSE(result.isNull());
    EXPECT_TRUE(isGrey(result));
}

// The last sketch greys a copy only: the photo under the strokes keeps its colours.
TEST_F(RecipeTest, SketchesAreGreyAndOpaqueExceptTheColouredOne)
{
    // Checks sketches 251–255 only; 255 must not be grey, and the others must be both grey and
    // opaque.
    for (int code = 251; code <= 255; ++code) {
        SCOPED_TRACE(code);
        const QImage result = run(code);
        ASSERT_FALSE(result.isNull());
        EXPECT_EQ(isGrey(result), code != 255);
        if (code != 255) {
            EXPECT_TRUE(isOpaque(result));
        }
    }
}

TEST_F(RecipeTest, LineThicknessAndGreyFormulaSetTheSketchesApart)
{
    const QImage luma = run(251);
    const QImage thick = run(252);
    const QImage added = run(253);
    ASSERT_FALSE(luma.isNull());
    // Only the neighbouring pairs 251/252 and 252/253 are compared; 251 and 253 are not.
    EXPECT_NE(luma, thick);
    EXPECT_NE(thick, added);
}

TEST_F(RecipeTest, FirstVintageLevelFollowsTheStepsChannel)
{
    useGreyTextures();
    engine.setImchannel(IMEffectModule::channelMaskForIndex(6, engine.imchannel()));
    const QImage blue = run(303);
    // Clears the channel 4 that 303 leaves behind, so the second run starts from index 0 rather
    // than from the first run's result.
    engine.setDefaultValue();
    engine.setImchannel(IMEffectModule::channelMaskForIndex(0, engine.imchannel()));
    const QImage none = run(303);
    ASSERT_FALSE(blue.isNull());
    ASSERT_FALSE(none.isNull());
    EXPECT_NE(blue, none);
}

TEST_F(RecipeTest, VintageLooksDifferOnlyInTheirTexture)
{
    // One flat colour under every name, so 501 and 504 receive identical textures and must give
    // identical pictures.
    writeTextures(subfolder("same"), kTextureFiles, QColor(90, 140, 200));
    useTextures(subfolder("same"));
    const QImage first = run(501);
    const QImage fourth = run(504);
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first, fourth);

    // The same name in another resources folder is another texture.
    writeTextures(subfolder("other"), {"lighttexture01.jpg"}, QColor(230, 60, 60));
    // This folder holds only lighttexture01.jpg, the one that 501 loads.
    useTextures(subfolder("other"));
    const QImage other = run(501);
    ASSERT_FALSE(other.isNull());
    EXPECT_NE(other, first);
}

// A black texture multiplied over the picture blacks out all of it only when it is stretched to the
// picture's size.
TEST_F(RecipeTest, TextureIsStretchedOverTheWholePicture)
{
    // A 4 by 3 black texture; multiplying by black gives 0 wherever it covers, so a single
    // non-black pixel would show it was not stretched.
    writeTextures(subfolder("black"), {"IM_Film_bg.jpg"}, Qt::black, {4, 3});
    useTextures(subfolder("black"));
    const QImage result = run(404);
    ASSERT_FALSE(result.isNull());
    // qRgb carries alpha 255, so the result must also be fully opaque.
    EXPECT_TRUE(everyPixel(result, [](QRgb p) { return p == qRgb(0, 0, 0); }));
}

} // namespace
