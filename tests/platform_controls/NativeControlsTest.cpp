/*
 * Tests native-backed controls placed as real child widgets in a shown offscreen window. It covers
 * which controls take keyboard focus, setters from code that send no action, user input that sends
 * the action with the control as sender, pop-up versus pull-down titles, the shared colour panel
 * that reaches only the active well, and disabled controls ignoring clicks. Controls builds one of
 * each control, adds it to the given view and wires every action into one ActionLog, so the count
 * and sender tell which control fired.
 */
#include "ShownWindow.h"

#include "platform/ui/CheckBox.h"
#include "platform/ui/ColorWell.h"
#include "platform/ui/DoubleSlider.h"
#include "platform/ui/PopUpButton.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TextField.h"

#include <QAction>
#include <QColorDialog>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Rects are in the content view's coordinates. The members are built before the constructor body
// runs, so the log already exists when its action is handed out.
struct Controls {
    CheckBox check{Rect(10, 10, 120, 20), QStringLiteral("Enable")};
    DoubleSlider slider{Rect(10, 40, 120, 20), 0, 1};
    ColorWell well{Rect(10, 70, 40, 24)};
    SegmentedControl segments{Rect(10, 100, 160, 24), {QStringLiteral("Ellipse"), QStringLiteral("Band")}};
    TextField field{Rect(10, 130, 120, 22)};
    TextField label{Rect(140, 130, 120, 22)};
    PopUpButton popUp{Rect(140, 10, 120, 24)};
    ActionLog log;

    explicit Controls(View& parent)
    {
        // This TextField is made read-only to serve as a label, and it must then refuse focus like
        // the other non-text controls.
        label.setEditable(false);
        // Three items give indices 0 to 2. The next test's selectItemWithTag(0) lands on index 0,
        // which carries that tag.
        popUp.addItemsWithTitles({QStringLiteral("JPEG"), QStringLiteral("TIFF"), QStringLiteral("PNG")});
        for (View* v : std::initializer_list<View*>{&check, &slider, &well, &segments, &field, &label, &popUp})
            parent.addSubview(v);
        for (Control* c : std::initializer_list<Control*>{&check, &slider, &well, &segments, &field, &label, &popUp})
            c->setAction(log.action());
    }
};

} // namespace

TEST(NativeControls, OnlyEditableTextTakesFocus)
{
    ShownWindow shown;
    Controls controls(shown.content);
    // Only an editable text field gets Qt::StrongFocus. Everything else, including each segment's
    // button and the read-only label, gets Qt::NoFocus, and making the field read-only drops it to
    // NoFocus as well.
    const struct {
        const char* name;
        QWidget* widget;
        Qt::FocusPolicy focus;
    } cases[] = {
        {"check box", controls.check.native(), Qt::NoFocus},
        {"slider", controls.slider.native(), Qt::NoFocus},
        {"colour well", controls.well.native(), Qt::NoFocus},
        {"segment 0", controls.segments.segmentButton(0), Qt::NoFocus},
        {"segment 1", controls.segments.segmentButton(1), Qt::NoFocus},
        {"pop-up", controls.popUp.native(), Qt::NoFocus},
        {"label", controls.label.native(), Qt::NoFocus},
        {"text field", controls.field.native(), Qt::StrongFocus},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.widget->focusPolicy(), c.focus) << c.name;
    controls.field.setEditable(false);
    EXPECT_EQ(controls.field.native()->focusPolicy(), Qt::NoFocus);
}

TEST(NativeControls, SettersFromCodeSendNoAction)
{
    ShownWindow shown;
    Controls controls(shown.content);
    controls.check.setState(1);
    controls.segments.setSelectedSegment(1);
    // -1 clears the segment selection. The pop-up's later tag selection overrides the index 2
    // chosen just before.
    controls.segments.setSelectedSegment(-1);
    controls.well.setColor(Qt::red);
    controls.field.setStringValue(QStringLiteral("12.5 px"));
    controls.popUp.selectItemAtIndex(2);
    controls.popUp.selectItemWithTag(0);
    EXPECT_EQ(controls.log.count, 0);

    EXPECT_EQ(controls.check.state(), 1);
    EXPECT_EQ(controls.segments.selectedSegment(), -1);
    EXPECT_EQ(controls.well.color(), QColor(Qt::red));
    // "12.5 px" reads as 12 and 12.5: the trailing unit text is ignored.
    EXPECT_EQ(controls.field.intValue(), 12);
    EXPECT_DOUBLE_EQ(controls.field.doubleValue(), 12.5);
    EXPECT_EQ(controls.popUp.indexOfSelectedItem(), 0);
}

TEST(NativeControls, UserClicksSendTheActionWithTheControlAsSender)
{
    ShownWindow shown;
    Controls controls(shown.content);

    // The point lies near the left edge, halfway down the 20-pixel-high control, where the box
    // itself is drawn.
    QTest::mouseClick(controls.check.native(), Qt::LeftButton, {}, QPoint(8, 10));
    EXPECT_EQ(controls.check.state(), 1);
    EXPECT_EQ(controls.log.count, 1);
    EXPECT_EQ(controls.log.sender, &controls.check);

    QTest::mouseClick(controls.segments.segmentButton(1), Qt::LeftButton);
    EXPECT_EQ(controls.segments.selectedSegment(), 1);
    EXPECT_EQ(controls.log.count, 2);
    EXPECT_EQ(controls.log.sender, &controls.segments);

    // The click gives the field focus, the keys type into it, and Return commits the text. The
    // count is checked as at least 3 because editing may send more than one action.
    QTest::mouseClick(controls.field.native(), Qt::LeftButton);
    QTest::keyClicks(controls.field.native(), QStringLiteral("640"));
    QTest::keyClick(controls.field.native(), Qt::Key_Return);
    EXPECT_EQ(controls.field.intValue(), 640);
    EXPECT_GE(controls.log.count, 3);
    EXPECT_EQ(controls.log.sender, &controls.field);
}

TEST(NativeControls, PopUpShowsTheChosenItemAndPullDownKeepsItsTitle)
{
    ShownWindow shown;
    Controls controls(shown.content);
    PopUpButton& popUp = controls.popUp;
    // A pop-up starts by showing its first item's title.
    EXPECT_EQ(popUp.title(), QStringLiteral("JPEG"));

    // What a click on the item in the open menu does.
    popUp.itemAtIndex(2)->qAction()->trigger();
    EXPECT_EQ(controls.log.count, 1);
    EXPECT_EQ(controls.log.sender, &popUp);
    EXPECT_EQ(popUp.indexOfSelectedItem(), 2);
    EXPECT_EQ(popUp.titleOfSelectedItem(), QStringLiteral("PNG"));
    EXPECT_EQ(popUp.title(), QStringLiteral("PNG"));
    EXPECT_EQ(popUp.itemAtIndex(2)->state(), 1);
    EXPECT_EQ(popUp.itemAtIndex(0)->state(), 0);

    // A pull-down hides item 0 and uses it as the fixed title. Choosing an item moves the
    // selection but changes neither the title nor any item's state.
    popUp.setPullsDown(true);
    EXPECT_EQ(popUp.title(), QStringLiteral("JPEG"));
    EXPECT_TRUE(popUp.itemAtIndex(0)->isHidden());
    popUp.itemAtIndex(1)->qAction()->trigger();
    EXPECT_EQ(popUp.indexOfSelectedItem(), 1);
    EXPECT_EQ(popUp.title(), QStringLiteral("JPEG"));
    EXPECT_EQ(popUp.itemAtIndex(1)->state(), 0);

    // With no items, the selection is -1 and the title is empty.
    popUp.removeAllItems();
    EXPECT_EQ(popUp.indexOfSelectedItem(), -1);
    EXPECT_EQ(popUp.title(), QString());
}

TEST(NativeControls, ColourPanelChangesReachOnlyTheActiveWell)
{
    ShownWindow shown;
    Controls controls(shown.content);
    // The second well starts white and has its own log, so its sends stay apart from the shared
    // log.
    ColorWell other(Rect(60, 70, 40, 24), Qt::white);
    shown.content.addSubview(&other);
    ActionLog otherLog;
    other.setAction(otherLog.action());

    // Clicking a well makes it active. The colour panel is one shared dialog, and setting its
    // colour changes only the active well and sends that well's action.
    QTest::mouseClick(controls.well.native(), Qt::LeftButton);
    ASSERT_TRUE(controls.well.isActive());
    ColorWell::colorPanel()->setCurrentColor(Qt::green);
    EXPECT_EQ(controls.well.color(), QColor(Qt::green));
    EXPECT_EQ(controls.log.count, 1);
    EXPECT_EQ(controls.log.sender, &controls.well);

    // Activating another well deactivates the first, so only one well follows the panel at a time.
    other.activate();
    EXPECT_FALSE(controls.well.isActive());
    ColorWell::colorPanel()->setCurrentColor(Qt::blue);
    EXPECT_EQ(other.color(), QColor(Qt::blue));
    EXPECT_EQ(controls.well.color(), QColor(Qt::green));
    EXPECT_EQ(otherLog.count, 1);

    // The active well's own setter moves the panel along without sending anything.
    other.setColor(Qt::yellow);
    EXPECT_EQ(ColorWell::colorPanel()->currentColor(), QColor(Qt::yellow));
    EXPECT_EQ(otherLog.count, 1);
    // The panel is shared across wells and tests, so the active well is released and the panel
    // hidden before the test ends.
    other.deactivate();
    ColorWell::colorPanel()->hide();
}

TEST(NativeControls, DisabledControlsIgnoreTheUser)
{
    ShownWindow shown;
    Controls controls(shown.content);
    // A disabled check box neither changes state nor sends its action when clicked.
    controls.check.setEnabled(false);
    QTest::mouseClick(controls.check.native(), Qt::LeftButton, {}, QPoint(8, 10));
    EXPECT_EQ(controls.check.state(), 0);
    EXPECT_EQ(controls.log.count, 0);
}
