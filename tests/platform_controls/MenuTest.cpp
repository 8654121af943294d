/*
 * Tests the menu layer over QAction and QMenu. It covers items being enabled by their action,
 * titles with literal ampersands, key equivalents turned into Qt shortcuts, deep copies of menus,
 * insertion that keeps the QMenu's order, pop-up placement beside a view edge, and the modal depth
 * that holds timers while a menu is open. ActionLog, from ShownWindow.h, counts the action calls
 * and keeps the last sender, which shows both whether an action fired and through which item.
 */
#include "ShownWindow.h"

#include "platform/services/Clock.h"
#include "platform/services/Timer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Event.h"
#include "platform/ui/Menu.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

using namespace platform;

TEST(MenuItem, AnItemWithoutActionIsDisabled)
{
    // The second argument is the key equivalent. An item without an action is disabled in both the
    // wrapper and its QAction.
    MenuItem item(QStringLiteral("Crop"), QStringLiteral("k"));
    EXPECT_FALSE(item.isEnabled());
    EXPECT_FALSE(item.qAction()->isEnabled());

    ActionLog log;
    item.setAction(log.action());
    EXPECT_TRUE(item.qAction()->isEnabled());
    // Triggering the QAction runs the item's action with the item itself as the sender.
    item.qAction()->trigger();
    EXPECT_EQ(log.count, 1);
    EXPECT_EQ(log.sender, &item);

    item.setAction(nullptr);
    EXPECT_FALSE(item.isEnabled());
    // After the action is removed, a trigger reaches nothing and the count stays at 1.
    item.qAction()->trigger();
    EXPECT_EQ(log.count, 1);
}

// Catalogue categories such as "Black & White" are plain text, never a mnemonic mark.
TEST(MenuItem, AnAmpersandInATitleIsShownAsItself)
{
    // iconText is compared because Qt strips mnemonic ampersands from it, so it shows the title as
    // the user sees it.
    MenuItem item(QStringLiteral("Black & White"));
    EXPECT_EQ(item.title(), QStringLiteral("Black & White"));
    EXPECT_EQ(item.qAction()->iconText(), QStringLiteral("Black & White"));
    // A doubled ampersand also stays doubled, so titles are neither escaped away nor unescaped.
    // The item's copy and items added through Menu::addItem keep the same text.
    item.setTitle(QStringLiteral("R&B && Soul"));
    EXPECT_EQ(item.title(), QStringLiteral("R&B && Soul"));
    EXPECT_EQ(item.qAction()->iconText(), QStringLiteral("R&B && Soul"));
    EXPECT_EQ(item.copy()->qAction()->iconText(), QStringLiteral("R&B && Soul"));

    Menu menu;
    menu.addItem(QStringLiteral("Black & White"));
    EXPECT_EQ(menu.qMenu()->actions().front()->iconText(), QStringLiteral("Black & White"));
}

TEST(MenuItem, KeyEquivalentsBecomeShortcuts)
{
    namespace M = EventModifier;
    // Command maps to Ctrl, Option to Alt and Control to Meta. An uppercase letter adds Shift, key
    // characters such as Backspace map to their Qt keys, and an empty key gives an empty sequence
    // whatever the mask.
    const struct {
        QString key;
        std::uint64_t mask;
        QKeySequence expected;
    } cases[] = {
        {QStringLiteral("q"), M::Command, QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {QStringLiteral("S"), M::Command, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {QStringLiteral("="), M::Command | M::Option, QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Equal)},
        {QStringLiteral("r"), M::Control, QKeySequence(Qt::META | Qt::Key_R)},
        {QString(QChar(KeyCharacter::Backspace)), 0, QKeySequence(Qt::Key_Backspace)},
        {QString(QChar(KeyCharacter::LeftArrow)), M::Command, QKeySequence(Qt::CTRL | Qt::Key_Left)},
        {QString(QChar(KeyCharacter::Return)), 0, QKeySequence(Qt::Key_Return)},
        {QString(), M::Command, QKeySequence()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MenuItem::shortcutFor(c.key, c.mask), c.expected) << c.key.toStdString();

    // Even with no mask given, an item built with the key "q" gets Ctrl+Q as its shortcut.
    MenuItem quit(QStringLiteral("Quit"), QStringLiteral("q"));
    EXPECT_EQ(quit.qAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
}

TEST(Menu, CopyKeepsEveryItemAndTheirActions)
{
    // The menu has two actioned items tagged 0 and 1, a separator at index 1, and a hidden item
    // without an action at index 3.
    Menu menu(QStringLiteral("Ratio"));
    ActionLog log;
    MenuItem* original = menu.addItem(QStringLiteral("Original"), log.action());
    original->setTag(0);
    menu.addItem(MenuItem::separatorItem());
    MenuItem* free = menu.addItem(QStringLiteral("Free"), log.action(), QStringLiteral("f"));
    free->setTag(1);
    free->setState(1);
    MenuItem* hidden = menu.addItem(QStringLiteral("Hidden"));
    hidden->setHidden(true);

    const std::unique_ptr<Menu> copy = menu.copy();
    ASSERT_EQ(copy->numberOfItems(), 4);
    EXPECT_EQ(copy->title(), QStringLiteral("Ratio"));
    EXPECT_TRUE(copy->itemAtIndex(1)->isSeparatorItem());
    MenuItem* freeCopy = copy->itemWithTag(1);
    ASSERT_NE(freeCopy, nullptr);
    // The item found by tag is a new object, which shows the copy is deep rather than sharing
    // items.
    EXPECT_NE(freeCopy, free);
    EXPECT_EQ(freeCopy->title(), QStringLiteral("Free"));
    EXPECT_EQ(freeCopy->state(), 1);
    EXPECT_EQ(freeCopy->keyEquivalent(), QStringLiteral("f"));
    EXPECT_TRUE(copy->itemAtIndex(3)->isHidden());
    // The hidden item has no action, so its copy is disabled as well as hidden.
    EXPECT_FALSE(copy->itemAtIndex(3)->isEnabled());

    // The copy sends the original's action, with itself as the sender.
    freeCopy->qAction()->trigger();
    EXPECT_EQ(log.count, 1);
    EXPECT_EQ(log.sender, freeCopy);
}

TEST(Menu, InsertingKeepsTheQtMenuInTheSameOrder)
{
    Menu menu;
    menu.addItem(QStringLiteral("B"));
    menu.addItem(QStringLiteral("C"));
    // Worked order: A at 0 gives A B C, Z at 99 goes to the end to give A B C Z, and B2 at 2 gives
    // A B B2 C Z. An index past the end appends.
    menu.insertItem(std::make_unique<MenuItem>(QStringLiteral("A")), 0);
    menu.insertItem(std::make_unique<MenuItem>(QStringLiteral("Z")), 99);
    menu.insertItem(std::make_unique<MenuItem>(QStringLiteral("B2")), 2);
    QStringList titles;
    for (QAction* action : menu.qMenu()->actions())
        titles << action->text();
    EXPECT_EQ(titles, QStringList({"A", "B", "B2", "C", "Z"}));
    EXPECT_EQ(menu.indexOfItem(menu.itemAtIndex(3)), 3);

    // Removing an item also removes its QAction from the QMenu. An out-of-range index returns
    // nullptr rather than failing.
    menu.removeItemAtIndex(0);
    EXPECT_EQ(menu.qMenu()->actions().size(), 4);
    EXPECT_EQ(menu.itemAtIndex(0)->title(), QStringLiteral("B"));
    EXPECT_EQ(menu.itemAtIndex(9), nullptr);
}

TEST(Menu, PopsUpBesideTheRequestedEdge)
{
    // Worked numbers show that edge names are y-up, so MaxY is the top edge. MaxY places the menu
    // above the view at y 200-60=140, and MinY places it below at 200+20=220, both left-aligned at
    // x 100. MinX places it to the left at x 100-80=20, and MaxX to the right at 100+40=140, both
    // top-aligned at y 200.
    const QRect view(100, 200, 40, 20); // Qt's y-down screen pixels
    const QSize menu(80, 60);
    EXPECT_EQ(Menu::popUpPosition(view, menu, RectEdge::MaxY), QPoint(100, 140));
    EXPECT_EQ(Menu::popUpPosition(view, menu, RectEdge::MinY), QPoint(100, 220));
    EXPECT_EQ(Menu::popUpPosition(view, menu, RectEdge::MinX), QPoint(20, 200));
    EXPECT_EQ(Menu::popUpPosition(view, menu, RectEdge::MaxX), QPoint(140, 200));
}

TEST(Menu, TimersWaitWhileAMenuIsOpen)
{
    // With a manual shared clock, the timer fires only when the test advances time. The clock is
    // reset to nullptr at the end so later tests use the default clock.
    ManualClock clock;
    Clock::setShared(&clock);
    int fired = 0;
    const auto timer = Timer::scheduled(0.5, false, [&] { ++fired; });
    {
        Menu menu;
        menu.addItem(QStringLiteral("Item"), [](QObject*) {});
        // popup() shows the menu without running a loop of its own.
        menu.qMenu()->popup(QPoint(10, 10));
        // The open menu raises the modal depth to 1, so advancing past the timer's 0.5 s fires
        // nothing. Hiding the menu drops the depth to 0, and the overdue timer fires at once.
        EXPECT_EQ(Application::modalDepth(), 1);
        clock.advance(1);
        EXPECT_EQ(fired, 0);
        menu.qMenu()->hide();
        EXPECT_EQ(Application::modalDepth(), 0);
        EXPECT_EQ(fired, 1);
    }
    Clock::setShared(nullptr);
}

TEST(Menu, PopUpOutsideAShownWindowDoesNothing)
{
    Menu menu;
    menu.addItem(QStringLiteral("Item"), [](QObject*) {});
    // A view never added to a shown window has no screen position. popUp returns nullptr for it,
    // as for a null view, and leaves no modal depth raised.
    View loose(Rect(0, 0, 10, 10));
    EXPECT_EQ(menu.popUp(&loose, RectEdge::MaxY), nullptr);
    EXPECT_EQ(menu.popUp(nullptr, RectEdge::MaxY), nullptr);
    EXPECT_EQ(Application::modalDepth(), 0);
}
