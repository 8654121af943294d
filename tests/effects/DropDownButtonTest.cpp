/*
 * Tests a drop-down button that pops up a copy of its owner's menu headed by a hidden title item
 * with no action, and takes the chosen item's title as its stritemname. RatioMenu supplies the
 * owner's menu, and its actions record who sent them. ScriptedPopUp stands in for the real pop-up:
 * it records what was shown and triggers the item the test picked. The other tests cover when a
 * press pops the menu and when it acts as a plain button, where the image is drawn, and where the
 * title is drawn.
 */
#include "effects/DropDownButton.h"

#include "platform/ui/Event.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Menu.h"

#include <QAction>
#include <QFontInfo>
#include <QPainter>
#include <gtest/gtest.h>

#include <vector>

using platform::EventType;
using platform::Menu;
using platform::MenuItem;
using platform::Rect;

namespace {

// A menu like the ratio menu: two ratios around a separator, each action noting its sender.
struct RatioMenu {
    Menu menu;
    std::vector<const MenuItem*> senders;

    RatioMenu()
    {
        // Each action stores its sender as a MenuItem, so a test can tell whether the owner's item
        // fired or the copy's.
        const MenuItem::Action note = [this](QObject* sender) {
            senders.push_back(qobject_cast<const MenuItem*>(sender));
        };
        menu.addItem(QStringLiteral("Own"), note)->setTag(0);
        // The separator takes index 1, so "Free" is at 2 and "4:3" at 3 here; in the popped-up
        // copy the title item in front moves each of them up by one.
        menu.addItem(MenuItem::separatorItem());
        menu.addItem(QStringLiteral("Free"), note)->setTag(1);
        menu.addItem(QStringLiteral("4:3"), note)->setTag(4);
    }
};

// Pop-ups that choose the item at `choice` of the menu shown (or dismiss it for -1) and keep what
// they were shown.
struct ScriptedPopUp {
    // Stays -1 unless a test sets it, so by default the script dismisses the menu.
    int choice = -1;
    int runs = 0;
    std::vector<QString> titles;
    bool titleItemHidden = false;
    // Starts true so a test expecting false also fails if the pop-up never ran.
    bool titleItemActs = true;

    DropDownButton::PopUp popUp()
    {
        // Each run clears and records the shown titles and the state of index 0, so only the last
        // menu shown is kept. It then fires the chosen item's QAction as a real selection would.
        return [this](Menu& shown, platform::View&) -> MenuItem* {
            ++runs;
            titles.clear();
            for (const MenuItem* item : shown.itemArray())
                titles.push_back(item->title());
            titleItemHidden = shown.itemAtIndex(0)->isHidden();
            titleItemActs = shown.itemAtIndex(0)->hasAction();
            // When no item comes back, nothing is triggered and null is returned, as for a
            // dismissal.
            MenuItem* item = shown.itemAtIndex(choice);
            if (item)
                item->qAction()->trigger();
            return item;
        };
    }
};

platform::Event mouse(EventType type)
{
    return platform::Event::mouse(type, {10, 10});
}

// The button's drawing on a grey ground, in Qt's y-down pixels.
QImage paint(DropDownButton& button)
{
    const platform::Size size = button.frame().size;
    QImage out(int(size.width), int(size.height), QImage::Format_ARGB32_Premultiplied);
    out.fill(QColor(40, 40, 40));
    QPainter painter(&out);
    // Graphics is given the image height; the tests below rely on it to map y-up points to the
    // image's y-down rows.
    platform::Graphics g(painter, size.height);
    button.paintTree(g);
    return out;
}

QImage filled(int w, int h, const QColor& colour)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

TEST(DropDownButton, PopsUpACopyHeadedByAnEmptyTitleItem)
{
    RatioMenu ratios;
    ScriptedPopUp script;
    // In the copy: 0 title, 1 "Own", 2 separator, 3 "Free", 4 "4:3".
    script.choice = 4; // "4:3", after the title item
    DropDownButton button(Rect(0, 0, 120, 26));
    button.setMenu(&ratios.menu);
    button.setPopUp(script.popUp());
    button.runPopUp();

    EXPECT_EQ(script.titles, std::vector<QString>({"", "Own", "", "Free", "4:3"}));
    EXPECT_TRUE(script.titleItemHidden);
    EXPECT_FALSE(script.titleItemActs);
    ASSERT_EQ(ratios.senders.size(), 1u);
    // The action hears from the copy, which has the chosen item's title and tag.
    EXPECT_NE(ratios.senders[0], ratios.menu.itemAtIndex(3));
    EXPECT_EQ(button.stritemname(), QStringLiteral("4:3"));
    EXPECT_EQ(ratios.menu.numberOfItems(), 4) << "the owner's menu is left as it was";
}

TEST(DropDownButton, ADismissedMenuKeepsTheTitle)
{
    RatioMenu ratios;
    ScriptedPopUp script;
    DropDownButton button(Rect(0, 0, 120, 26));
    button.setMenu(&ratios.menu);
    button.setPopUp(script.popUp());
    button.setStritemname(QStringLiteral("Free"));
    button.runPopUp();
    EXPECT_EQ(script.runs, 1);
    EXPECT_TRUE(ratios.senders.empty());
    EXPECT_EQ(button.stritemname(), QStringLiteral("Free"));
}

TEST(DropDownButton, PressesPopUpOnlyWhileTheMenuIsUsed)
{
    RatioMenu ratios;
    ScriptedPopUp script;
    // Index 3 of the copy is "Free".
    script.choice = 3;
    DropDownButton button(Rect(0, 0, 120, 26));
    button.setPopUp(script.popUp());
    int clicks = 0;
    button.setAction([&](QObject*) { ++clicks; });

    // Without a menu, awakeFromNib leaves usesMenu off, and turning it on by hand still pops
    // nothing up.
    button.awakeFromNib();
    EXPECT_FALSE(button.usesMenu()) << "no menu to use";
    button.setUsesMenu(true);
    button.mouseDown(mouse(EventType::LeftMouseDown));
    EXPECT_EQ(script.runs, 0) << "nothing to pop up without a menu";

    button.setMenu(&ratios.menu);
    button.setStritemname(QStringLiteral("All"));
    // With a menu set, awakeFromNib turns usesMenu on and clears the earlier stritemname "All".
    button.awakeFromNib();
    EXPECT_TRUE(button.usesMenu());
    EXPECT_EQ(button.stritemname(), QString());
    button.mouseDown(mouse(EventType::LeftMouseDown));
    button.mouseUp(mouse(EventType::LeftMouseUp));
    EXPECT_EQ(script.runs, 1);
    EXPECT_EQ(button.stritemname(), QStringLiteral("Free"));
    EXPECT_EQ(clicks, 0);

    button.setUsesMenu(false);
    button.mouseDown(mouse(EventType::LeftMouseDown));
    button.mouseUp(mouse(EventType::LeftMouseUp));
    EXPECT_EQ(script.runs, 1);
    EXPECT_EQ(clicks, 1) << "an ordinary button press";

    button.setUsesMenu(true);
    // A disabled button neither pops the menu up nor runs its action.
    button.setEnabled(false);
    button.mouseDown(mouse(EventType::LeftMouseDown));
    button.mouseUp(mouse(EventType::LeftMouseUp));
    EXPECT_EQ(script.runs, 1);
    EXPECT_EQ(clicks, 1);
}

TEST(DropDownButton, DrawsItsImageCentredAndRaisedOrAtTheTopLeft)
{
    DropDownButton button(Rect(0, 0, 40, 30));
    button.setImage(filled(10, 10, Qt::red));
    button.setAlternateImage(filled(10, 10, Qt::blue));

    // Centred in 40 x 30 and one point up: y-down rows 9 to 18.
    QImage out = paint(button);
    EXPECT_EQ(out.pixelColor(20, 9), QColor(Qt::red));
    EXPECT_EQ(out.pixelColor(20, 18), QColor(Qt::red));
    EXPECT_NE(out.pixelColor(20, 19), QColor(Qt::red));
    EXPECT_NE(out.pixelColor(14, 12), QColor(Qt::red));

    button.setEnabled(false);
    out = paint(button);
    EXPECT_EQ(out.pixelColor(20, 12), QColor(Qt::blue)) << "the alternate image while disabled";

    // Not taller than the image: at the top-left corner at its own size.
    DropDownButton low(Rect(0, 0, 14, 8));
    low.setImage(filled(10, 10, Qt::red));
    out = paint(low);
    EXPECT_EQ(out.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(out.pixelColor(9, 7), QColor(Qt::red));
    EXPECT_NE(out.pixelColor(11, 4), QColor(Qt::red));
}

TEST(DropDownButton, DrawsTheTitleInArialFromItsBaseline)
{
    QFont arial(QStringLiteral("Arial"));
    // Arial must resolve to Liberation Sans here, or the pixel checks below would not hold; the
    // message names the package that provides it.
    EXPECT_EQ(QFontInfo(arial).family(), QStringLiteral("Liberation Sans")) << "fonts-liberation2 missing";

    DropDownButton button(Rect(0, 0, 120, 26));
    button.setStritemname(QStringLiteral("All"));
    const QImage out = paint(button);
    // The baseline runs 10 points above the bottom edge: y-down row 16.
    int lit = 0, litLeft = 0, litBelow = 0;
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            // The grey ground has red 40, so only text pixels reach a red of 160.
            if (qRed(out.pixel(x, y)) < 160)
                continue;
            ++lit;
            litLeft += x < 14;
            litBelow += y > 17;
        }
    }
    // More than 20 lit pixels shows the title was drawn at all; none left of column 14 shows it is
    // inset from the left edge.
    EXPECT_GT(lit, 20);
    EXPECT_EQ(litLeft, 0);
    EXPECT_EQ(litBelow, 0);
}

} // namespace
