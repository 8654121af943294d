/*
 * Tests three controls. A stepper clamps values set from code into its range and steps, stopping
 * or wrapping, only from clicks or performStep, with only clicks sending its action. A radio
 * matrix selects cells by tag and sends either the clicked cell's own action or the matrix's
 * shared one, while selecting from code sends nothing. Beep recorders count beeps instead of
 * sounding them, and the innermost live recorder takes each beep.
 */
#include "ShownWindow.h"

#include "platform/ui/Beep.h"
#include "platform/ui/RadioMatrix.h"
#include "platform/ui/Stepper.h"

#include <QRadioButton>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace platform;

TEST(Stepper, ArrowsStepWithinTheRangeStoppingOrWrappingAndCodeSendsNothing)
{
    ShownWindow shown;
    // The range is 0 to 10 with a step of 1. Setting 7.8 reads back as the integer 7, and 40 is
    // clamped to 10, both without sending.
    Stepper stepper(Rect(10, 10, 16, 24), 0, 10, 1);
    shown.content.addSubview(&stepper);
    ActionLog log;
    stepper.setAction(log.action());

    stepper.setDoubleValue(7.8);
    EXPECT_EQ(stepper.intValue(), 7);
    stepper.setDoubleValue(40);
    EXPECT_EQ(stepper.doubleValue(), 10) << "code is clamped to the range";
    EXPECT_EQ(log.count, 0);

    // A click at the top leaves the value at 10 but still sends the action, with the stepper as
    // sender.
    QTest::mouseClick(stepper.upButton(), Qt::LeftButton);
    EXPECT_EQ(stepper.doubleValue(), 10) << "stops at the top";
    EXPECT_EQ(log.count, 1);
    EXPECT_EQ(log.sender, &stepper);
    QTest::mouseClick(stepper.downButton(), Qt::LeftButton);
    EXPECT_EQ(stepper.doubleValue(), 9);

    // Without wrapping, stepping down at 0 stays at 0. With wrapping, 0 down goes to 10 and 10 up
    // goes to 0, and a step from mid-range moves by 1.
    const struct {
        bool wraps;
        double from;
        bool up;
        double to;
    } cases[] = {
        {false, 0, false, 0},
        {true, 0, false, 10},
        {true, 10, true, 0},
        {true, 4, true, 5},
    };
    for (const auto& c : cases) {
        stepper.setValueWraps(c.wraps);
        stepper.setDoubleValue(c.from);
        stepper.performStep(c.up);
        EXPECT_EQ(stepper.doubleValue(), c.to) << c.wraps << " " << c.from << " " << c.up;
    }
}

TEST(RadioMatrix, ClicksSendTheCellsOwnActionAndCodeChoosesSilently)
{
    ShownWindow shown;
    RadioMatrix matrix(Rect(10, 10, 120, 44));
    shown.content.addSubview(&matrix);
    // The tags are 20, 30 and 0, and only tag 20 gets its own action. No cell starts selected, and
    // an unknown tag returns false without changing the choice.
    matrix.addCell(QStringLiteral("One colour"), 20);
    matrix.addCell(QStringLiteral("Gradient"), 30);
    matrix.addCell(QStringLiteral("Other"), 0);
    ActionLog own, shared;
    matrix.setCellAction(20, own.action());
    matrix.setAction(shared.action());

    EXPECT_EQ(matrix.selectedTag(), -1);
    EXPECT_TRUE(matrix.selectCellWithTag(30));
    EXPECT_FALSE(matrix.selectCellWithTag(99));
    EXPECT_EQ(matrix.selectedTag(), 30) << "an unknown tag keeps the choice";
    EXPECT_EQ(own.count + shared.count, 0);

    // A click sends the cell's own action, with the matrix rather than the button as sender.
    QTest::mouseClick(matrix.cell(20), Qt::LeftButton);
    EXPECT_EQ(matrix.selectedTag(), 20);
    EXPECT_EQ(own.count, 1);
    EXPECT_EQ(own.sender, &matrix);
    QTest::mouseClick(matrix.cell(0), Qt::LeftButton);
    EXPECT_EQ(matrix.selectedTag(), 0) << "tag 0 is a cell like any other";
    EXPECT_EQ(shared.count, 1) << "a cell without an action sends the matrix's";
}

TEST(Beep, RecordersCountInsteadOfSoundingInnermostFirst)
{
    // The inner recorder takes the two beeps made while it exists, so the outer one counts only
    // the beeps before and after it.
    BeepRecorder outer;
    beep();
    {
        BeepRecorder inner;
        beep();
        beep();
        EXPECT_EQ(inner.count(), 2);
    }
    beep();
    EXPECT_EQ(outer.count(), 2);
}
