/*
 * Tests DoubleSlider, which maps a double range onto QSlider positions 0 to Steps; the cases show
 * Steps is 10000. Values set from code are kept exactly and clamped to the range, and they never
 * send the action; a drag by the user does.
 */
#include "ShownWindow.h"

#include "platform/ui/DoubleSlider.h"

#include <QMouseEvent>
#include <gtest/gtest.h>

using platform::DoubleSlider;
using platform::Rect;

TEST(DoubleSlider, MapsValuesOntoStepsAndBack)
{
    struct Case {
        double min, max, value;
        int position;
    };
    // 12.9 of 0 to 100 gives 1290. Values outside the range clamp to 0 or 10000, and equal ends
    // give 0. A reversed range 100 to 0 maps 25 to 7500, and 127.5 of 0 to 255 gives 5000.
    const Case cases[] = {
        {0, 100, 0, 0}, {0, 100, 100, 10000}, {0, 100, 12.9, 1290}, {-1, 1, 0, 5000},   {0, 1, 0.33333, 3333},
        {10, 20, 5, 0}, {10, 20, 25, 10000},  {5, 5, 5, 0},         {100, 0, 25, 7500}, {0, 255, 127.5, 5000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DoubleSlider::positionFor(c.value, c.min, c.max), c.position)
            << c.min << " " << c.max << " " << c.value;

    EXPECT_DOUBLE_EQ(DoubleSlider::valueFor(0, -50, 50), -50);
    EXPECT_DOUBLE_EQ(DoubleSlider::valueFor(5000, -50, 50), 0);
    // The last step is the maximum itself, with no rounding error left over.
    EXPECT_EQ(DoubleSlider::valueFor(DoubleSlider::Steps, 0.1, 0.7), 0.7);
}

TEST(DoubleSlider, KeepsTheValueSetFromCodeExactly)
{
    DoubleSlider slider(Rect(0, 0, 200, 20), 0, 100);
    slider.setDoubleValue(12.9);
    // The exact 12.9 is kept although the widget only holds 1290; intValue drops the fraction
    // toward zero, so -12.9 gives -12.
    EXPECT_EQ(slider.doubleValue(), 12.9);
    EXPECT_EQ(slider.intValue(), 12);
    EXPECT_FLOAT_EQ(slider.floatValue(), 12.9f);
    EXPECT_EQ(slider.native()->value(), 1290);

    slider.setMinValue(-100);
    slider.setDoubleValue(-12.9);
    EXPECT_EQ(slider.intValue(), -12);

    // 250 clamps to the maximum of 100. Lowering the maximum to 50 then clamps the value to 50 and
    // the position to Steps.
    slider.setDoubleValue(250);
    EXPECT_EQ(slider.doubleValue(), 100);
    slider.setMaxValue(50);
    EXPECT_EQ(slider.doubleValue(), 50);
    EXPECT_EQ(slider.native()->value(), DoubleSlider::Steps);
}

TEST(DoubleSlider, CodeNeverSendsTheAction)
{
    ShownWindow shown;
    DoubleSlider slider(Rect(10, 10, 200, 20), 0, 10);
    shown.content.addSubview(&slider);
    ActionLog log;
    slider.setAction(log.action());

    slider.setDoubleValue(3);
    slider.setMinValue(1);
    slider.setMaxValue(20);
    // A frame taller than it is wide turns the slider upright, and that change sends no action
    // either.
    slider.setFrame(Rect(10, 10, 20, 200)); // turns upright
    EXPECT_EQ(slider.native()->orientation(), Qt::Vertical);
    EXPECT_EQ(log.count, 0);
}

TEST(DoubleSlider, DraggingSendsTheActionWithTheReachedValue)
{
    ShownWindow shown;
    DoubleSlider slider(Rect(10, 10, 200, 20), 0, 10);
    shown.content.addSubview(&slider);
    ActionLog log;
    slider.setAction(log.action());
    slider.setDoubleValue(0);
    QSlider* widget = slider.native();
    ASSERT_TRUE(widget->isVisible());

    // The press lands near the left end at the value 0, and the move goes 40 past the right edge
    // so the drag reaches the maximum.
    const QPointF handle(7, widget->height() / 2.0);
    const QPointF end(widget->width() + 40, widget->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, handle, widget->mapToGlobal(handle), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent move(QEvent::MouseMove, end, widget->mapToGlobal(end), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, end, widget->mapToGlobal(end), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &release);

    // At least one action is required, since a drag may send the action more than once.
    EXPECT_GE(log.count, 1);
    EXPECT_EQ(log.sender, &slider);
    EXPECT_EQ(slider.doubleValue(), 10);
    EXPECT_EQ(slider.intValue(), 10);
}
