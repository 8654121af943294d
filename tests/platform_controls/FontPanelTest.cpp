/*
 * Tests a font manager that turns the user's latest choice of family, size or face into a
 * conversion of any receiver's font, and the panel that mirrors the selected font and feeds the
 * user's picks back into that manager. After each choice the manager calls a target callback,
 * which asks convertFont to rebuild the receiver's font. The tests check that only the most recent
 * choice is applied. A target is registered under an owner address, and clearTarget removes it
 * only for that same address. Tests that compare real family or face names skip when the DejaVu
 * fonts are absent.
 */
#include "platform/ui/FontPanel.h"
#include "platform/ui/FontManager.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QListWidget>
#include <gtest/gtest.h>

using platform::FontManager;
using platform::FontPanel;

namespace {

// DejaVu is installed with the program's dependencies; its faces carry these names.
const QString kSans = QStringLiteral("DejaVu Sans");
const QString kSerif = QStringLiteral("DejaVu Serif");

// Every receiver font starts as DejaVu Sans at the given size, so a conversion's effect is
// measured against that family and that size.
QFont sans(double size)
{
    QFont f(kSans);
    f.setPointSizeF(size);
    return f;
}

} // namespace

TEST(FontManager, ConvertsAFontByTheLastChoiceOnly)
{
    // Without a real Serif family and a Bold Sans face, the family and bold checks would be
    // comparing substituted fonts.
    if (!QFontDatabase::families().contains(kSerif) || !QFontDatabase::styles(kSans).contains("Bold"))
        GTEST_SKIP() << "DejaVu fonts are not installed";
    FontManager manager;
    int sent = 0;
    QFont received;
    const int owner = 0;
    // The callback converts a fresh 30 pt Sans font on every send, so each result shows only what
    // the latest choice changes.
    manager.setTarget(&owner, [&](FontManager& m) {
        ++sent;
        received = m.convertFont(sans(30));
    });

    manager.chooseFamily(kSerif);
    EXPECT_EQ(sent, 1);
    EXPECT_EQ(QFontInfo(received).family(), kSerif);
    EXPECT_DOUBLE_EQ(received.pointSizeF(), 30) << "a family change keeps the receiver's size";

    manager.chooseSize(48);
    // The family is back to Sans here: the Serif choice from above no longer applies once a size
    // has been chosen.
    EXPECT_EQ(QFontInfo(received).family(), kSans) << "a size change keeps the receiver's family";
    EXPECT_DOUBLE_EQ(received.pointSizeF(), 48);

    manager.chooseFace(QStringLiteral("Bold"));
    EXPECT_EQ(QFontInfo(received).family(), kSans);
    EXPECT_TRUE(QFontInfo(received).bold());
    // The size is 30 again because the choice of 48 was replaced by the face choice.
    EXPECT_DOUBLE_EQ(received.pointSizeF(), 30);

    // The sends so far are 41, 46 and 50, so sent is 3. This mismatched clear keeps the target,
    // and the size choice below makes it 4. Clearing with &owner then stops the send at 59.
    manager.clearTarget(&sent); // not the owner: stays
    manager.chooseSize(12);
    EXPECT_EQ(sent, 4);
    manager.clearTarget(&owner);
    manager.chooseSize(14);
    EXPECT_EQ(sent, 4);
}

// An unknown family and a missing face each leave the receiver's font exactly equal to before. A
// size of -3 leaves its 20 pt size as it was.
TEST(FontManager, AFamilyThatCannotBeOpenedOrAMissingFaceKeepsTheFont)
{
    FontManager manager;
    const QFont before = sans(20);
    manager.chooseFamily(QStringLiteral("No Such Family Anywhere 1234"));
    EXPECT_EQ(manager.convertFont(before), before);
    manager.chooseFace(QStringLiteral("No Such Face"));
    EXPECT_EQ(manager.convertFont(before), before);
    manager.chooseSize(-3);
    EXPECT_EQ(manager.convertFont(before).pointSizeF(), 20);
}

TEST(FontPanel, FollowsTheSelectedFontAndSendsTheUsersChoices)
{
    if (!QFontDatabase::families().contains(kSerif))
        GTEST_SKIP() << "DejaVu fonts are not installed";
    FontManager manager;
    FontPanel panel(manager);
    // Setting the selected font drives the panel: the family and size lists select the matching
    // rows, with the size shown as the text "24", and the face list fills with that family's
    // faces.
    manager.setSelectedFont(sans(24), false);
    ASSERT_NE(panel.familyList()->currentItem(), nullptr);
    EXPECT_EQ(panel.familyList()->currentItem()->text(), kSans);
    ASSERT_NE(panel.sizeList()->currentItem(), nullptr);
    EXPECT_EQ(panel.sizeList()->currentItem()->text(), "24");
    EXPECT_GT(panel.faceList()->count(), 0);

    QString family;
    const int owner = 0;
    manager.setTarget(&owner, [&](FontManager& m) { family = QFontInfo(m.convertFont(sans(24))).family(); });
    // Selecting a row from code acts as a user pick: the manager sends to the target and its
    // selected font follows. Qt::MatchFixedString is an exact, case-insensitive match, and the
    // skip above guarantees the Serif row exists for first().
    panel.familyList()->setCurrentItem(panel.familyList()->findItems(kSerif, Qt::MatchFixedString).first());
    EXPECT_EQ(family, kSerif);
    EXPECT_EQ(QFontInfo(manager.selectedFont()).family(), kSerif);
}

TEST(FontPanel, FaceAndCollectionModeHidesTheSizes)
{
    FontManager manager;
    FontPanel panel(manager);
    // Mode flags combine with |. Without SizeMode the size list is hidden, and restoring SizeMode
    // shows it again. The panel must be shown first, because a child widget counts as visible only
    // while its window is shown.
    panel.setValidModes(FontPanel::FaceMode | FontPanel::CollectionMode);
    panel.makeKeyAndOrderFront();
    EXPECT_TRUE(panel.isVisible());
    EXPECT_FALSE(panel.sizeList()->isVisible());
    panel.setValidModes(FontPanel::FaceMode | FontPanel::SizeMode);
    EXPECT_TRUE(panel.sizeList()->isVisible());
    panel.orderOut();
    EXPECT_FALSE(panel.isVisible());
}
