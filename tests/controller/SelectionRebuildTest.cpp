/*
 * Tests the thumbnail-base helper on its own, then the three browser lists the controller builds
 * when a picture loads, and the category filter applied to them. The two free helpers draw a black
 * stripe on white and find it again, so each case can check where scaling and cutting moved it.
 * RebuildTest and FilterTest use SelectionFixture's catalogue. In that catalogue the effects list
 * is Original followed by Alpha, Dark and Gamma, and the lights and borders lists each start with
 * Original as well.
 */
#include "SelectionFixture.h"

#include "platform/ui/Button.h"
#include "platform/ui/MenuItem.h"
#include "render/BrowserLists.h"
#include "render/EffectKinds.h"

#include <QPainter>

namespace {

// White with one black line five pixels wide centred on `at`: a column when `column` is set, else a
// row.
QImage stripe(int w, int h, int at, bool column)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    // The band runs from at - 2 to at + 2, so its centre is at itself.
    p.fillRect(column ? QRect(at - 2, 0, 5, h) : QRect(0, at - 2, w, 5), Qt::black);
    return image;
}

// Where the line landed: the darkest column of the middle row, or the darkest row of the middle
// column.
int darkest(const QImage& image, bool column)
{
    // 256 is above any gray value, so the first pixel always becomes the best; because the
    // comparison is strict, a tie keeps the earliest index and a uniform image gives 0.
    int best = -1;
    int bestValue = 256;
    const int n = column ? image.width() : image.height();
    for (int i = 0; i < n; ++i) {
        // Samples only along the middle row (columns) or the middle column (rows), so the stripe
        // must cross that line.
        const int v = qGray(column ? image.pixel(i, image.height() / 2) : image.pixel(image.width() / 2, i));
        if (v < bestValue) {
            bestValue = v;
            best = i;
        }
    }
    return best;
}

// A picture size, where its stripe is and which way it runs, and where the stripe's centre should
// land in the 120 by 94 base.
struct BaseCase {
    const char* name;
    int w, h, at;
    bool column;
    double expected;
};

} // namespace

TEST(ThumbnailBaseTest, CoversTheThumbnailAndCutsTheMiddle)
{
    // Each expected value is where the stripe centre lands once the picture is scaled to cover 120
    // by 94 and the overflow is cut equally from both sides.
    const BaseCase cases[] = {
        // 125.33 x 94, the cut 2.67 px from the left: 100 -> 31.33 - 2.67.
        {"wider", 400, 300, 100, true, 100 * 94.0 / 300 - (400 * 94.0 / 300 - 120) / 2},
        // 120 x 160, 33 rows cut from the top: 100 -> 40 - 33.
        {"taller", 300, 400, 100, false, 7},
        // Exactly 120:94: scaled, not cut; a line at the top stays at the top.
        {"same proportions", 240, 188, 2, false, 1},
        {"same proportions, column", 240, 188, 100, true, 50},
    };
    for (const BaseCase& c : cases) {
        const QImage base = browserlists::thumbnailBase(stripe(c.w, c.h, c.at, c.column), 120, 94);
        ASSERT_EQ(base.size(), QSize(120, 94)) << c.name;
        // The one-pixel tolerance absorbs fractional targets such as the wider case's 28.67.
        EXPECT_NEAR(darkest(base, c.column), c.expected, 1.0) << c.name;
        // Opaque corners show that the scaled picture fills the whole base, leaving no transparent
        // border.
        EXPECT_EQ(qAlpha(base.pixel(0, 0)), 255) << c.name << ": the base covers the thumbnail";
        EXPECT_EQ(qAlpha(base.pixel(119, 93)), 255) << c.name;
    }
}

TEST(ThumbnailBaseTest, ZeroSizesGiveNoBase)
{
    // A null picture, a zero width or a zero height each gives a null image.
    EXPECT_TRUE(browserlists::thumbnailBase(QImage(), 120, 94).isNull());
    EXPECT_TRUE(browserlists::thumbnailBase(stripe(40, 30, 1, true), 0, 94).isNull());
    EXPECT_TRUE(browserlists::thumbnailBase(stripe(40, 30, 1, true), 120, 0).isNull());
}

class RebuildTest : public SelectionFixture {};

TEST_F(RebuildTest, BuildsThreeListsOnTheWorkerAndShowsTheEffectsTab)
{
    // Set before loading so that the later expectation can show that a load resets it.
    controller->setIsChanges(true);
    load(testsupport::cornerImage(400, 300));

    auto names = [](const BrowserItems& items) {
        QStringList list;
        for (const BrowserItem& item : items)
            list << item.browse_name + "/" + item.browse_index + "/" + item.xmlkind;
        return list;
    };
    EXPECT_EQ(names(evc().effectimages()),
              QStringList({"Original/0/Original", "Alpha/0/K1", "Dark/1/K2", "Gamma/2/K1"}));
    EXPECT_EQ(names(evc().lightimages()), QStringList({"Original/0/Original", "L03/35/Glow", "L07/35/Glow"}));
    // The border indices 2 and 3 are their positions among the shared lights-and-borders records,
    // after the two lights.
    EXPECT_EQ(names(evc().borderimages()), QStringList({"Original/0/Original", "Plain/2/Simple", "Nine/3/Film"}));

    // The effects tab, its category "All", the first item of every menu on.
    EXPECT_EQ(controller->nmodel(), 0);
    EXPECT_EQ(evc().neffectype(), 0);
    EXPECT_EQ(shownNames(), QStringList({"Original", "Alpha", "Dark", "Gamma"}));
    EXPECT_FALSE(evc().view()->isHidden());
    // The current tab's button is expected in state 0 and the other two in state 1.
    EXPECT_EQ(browser->btneffects()->state(), 0);
    EXPECT_EQ(browser->btnlights()->state(), 1);
    EXPECT_EQ(browser->btnborders()->state(), 1);
    for (int tab = 0; tab < 3; ++tab) {
        // Only the effects tab's category button is visible.
        EXPECT_EQ(kindButtons[tab]->isHidden(), tab != 0) << tab;
        EXPECT_EQ(kindButtons[tab]->stritemname(), "All") << tab;
        platform::Menu* menu = kindButtons[tab]->menu();
        ASSERT_GE(menu->numberOfItems(), 2) << tab;
        for (int i = 0; i < menu->numberOfItems(); ++i)
            EXPECT_EQ(menu->itemAtIndex(i)->state(), i == 0 ? 1 : 0) << tab << " " << i;
    }
    EXPECT_EQ(kindButtons[0]->menu()->itemAtIndex(1)->title(), "K1");
    EXPECT_FALSE(controller->isChanges()) << "a new picture starts unchanged";
    EXPECT_TRUE(markedCells().empty());
}

TEST_F(RebuildTest, ThumbnailsComeFromThePictureAndTheFiles)
{
    load(testsupport::cornerImage(400, 300));
    const BrowserItems& effects = evc().effectimages();
    EXPECT_EQ(effects[0].browse_image.size(), QSize(40, 30)) << "Original.png";
    for (std::size_t i = 1; i < effects.size(); ++i)
        EXPECT_EQ(effects[i].browse_image.size(), QSize(120, 94)) << i;
    // Alpha's second step fails: the thumbnail is the first step's result, not nothing.
    const QImage base = browserlists::thumbnailBase(carrier->currentimage(), 120, 94);
    const QRgb negated = effects[1].browse_image.pixel(60, 47);
    EXPECT_NEAR(qRed(negated), 255 - qRed(base.pixel(60, 47)), 2);

    const BrowserItems& lights = evc().lightimages();
    // L03's thumbnail file is filled with 250, 250, 0, so high red and low blue show that the file
    // was used rather than the 200, 180, 40 texture.
    EXPECT_GT(qRed(lights[1].browse_image.pixel(5, 5)), 240) << "L03's thumbnail file";
    EXPECT_LT(qBlue(lights[1].browse_image.pixel(5, 5)), 15);
    EXPECT_TRUE(lights[2].browse_image.isNull()) << "L07's thumbnail file is missing";
    EXPECT_EQ(lights[2].browse_name, "L07");

    const BrowserItems& borders = evc().borderimages();
    // Full green can only come from frame0_thumb; frame0 itself is red.
    EXPECT_EQ(qGreen(borders[1].browse_image.pixel(5, 5)), 255) << "rule 0: the frame's thumbnail file";
    EXPECT_EQ(borders[2].browse_image.size(), QSize(120, 94)) << "nine-piece: the frame scaled";
    EXPECT_EQ(qBlue(borders[2].browse_image.pixel(60, 47)), 255);
}

TEST_F(RebuildTest, ASecondLoadRebuildsEveryListFromTheNewPicture)
{
    load(testsupport::cornerImage(400, 300));
    const BrowserItems before = evc().effectimages();
    const BrowserItems lightsBefore = evc().lightimages();
    // Switching to lights before the second load lets the last expectation show that a load
    // returns to the effects tab.
    controller->clickBtnLight();
    // A colour picture with swapped proportions, so every effect thumbnail must differ from the
    // first load's.
    load(testsupport::colourImage(300, 400));

    const BrowserItems& after = evc().effectimages();
    ASSERT_EQ(after.size(), before.size());
    // Index 0 is skipped: Original comes from Original.png both times.
    for (std::size_t i = 1; i < after.size(); ++i)
        EXPECT_NE(after[i].browse_image, before[i].browse_image) << i;
    ASSERT_EQ(evc().lightimages().size(), lightsBefore.size());
    EXPECT_EQ(evc().borderimages().size(), 3u);
    // The thumbnail files are not decoded again: the very same pictures come back.
    EXPECT_EQ(evc().lightimages()[1].browse_image.cacheKey(), lightsBefore[1].browse_image.cacheKey());
    EXPECT_EQ(shownNames(), QStringList({"Original", "Alpha", "Dark", "Gamma"}));
}

TEST_F(RebuildTest, ATinyPictureStillGivesEveryCell)
{
    // A one-pixel picture must still give Original plus the three effects.
    load(QImage(1, 1, QImage::Format_ARGB32_Premultiplied));
    EXPECT_EQ(evc().effectimages().size(), 4u);
}

class FilterTest : public SelectionFixture {};

TEST_F(FilterTest, AnUnknownCategoryShowsOnlyOriginal)
{
    load(testsupport::cornerImage(400, 300));
    // A title that matches no kind.
    platform::MenuItem chosen("Nothing like it");
    controller->popupAction(&chosen);
    EXPECT_EQ(shownNames(), QStringList({"Original"}));
    EXPECT_EQ(kindButtons[0]->stritemname(), "Nothing like it");
}

TEST_F(FilterTest, ASelectionOutsideTheCategoryStaysAppliedUnmarked)
{
    load(testsupport::cornerImage(400, 300));
    click(2); // Dark, category K2
    // Cell 2 is Dark, which is effect index 1.
    ASSERT_EQ(controller->neffectselectedindex(), 1);

    // The menu shown is a copy, so the choice is known by its title alone.
    platform::MenuItem chosen("K1");
    controller->popupAction(&chosen);
    // K1 leaves Alpha and Gamma after Original; Dark's cell is gone, so nothing is marked even
    // though Dark stays selected and applied.
    EXPECT_EQ(shownNames(), QStringList({"Original", "Alpha", "Gamma"}));
    EXPECT_TRUE(markedCells().empty());
    EXPECT_EQ(controller->neffectselectedindex(), 1);
    EXPECT_EQ(selectedEffects(), std::vector<int>{1});
    platform::Menu* menu = kindButtons[0]->menu();
    // All is switched off and K1 on.
    EXPECT_EQ(menu->itemAtIndex(0)->state(), 0);
    EXPECT_EQ(menu->itemAtIndex(1)->state(), 1);

    platform::MenuItem all("All");
    controller->popupAction(&all);
    EXPECT_EQ(shownNames().size(), 4);
    // Back on All, Dark's cell 2 is marked again.
    EXPECT_EQ(markedCells(), std::vector<int>{2});
}

TEST_F(FilterTest, EachTabKeepsItsCategoryAndSelection)
{
    load(testsupport::cornerImage(400, 300));
    controller->clickBtnBorder();
    EXPECT_EQ(browser->btnborders()->state(), 0);
    EXPECT_FALSE(kindButtons[2]->isHidden());
    EXPECT_TRUE(kindButtons[0]->isHidden());
    platform::MenuItem film("Film");
    controller->popupAction(&film);
    // Under Film, cell 1 is Nine, which is record index 3.
    click(1); // Nine
    EXPECT_EQ(controller->nborderselectedindex(), 3);

    controller->clickBtnEffect();
    // The effects tab still uses All.
    EXPECT_EQ(shownNames().size(), 4);
    controller->clickBtnBorder();
    // The borders tab keeps its Film filter and its mark on Nine.
    EXPECT_EQ(shownNames(), QStringList({"Original", "Nine"}));
    EXPECT_EQ(markedCells(), std::vector<int>{1});
    EXPECT_EQ(kindButtons[2]->stritemname(), "Film");
}
