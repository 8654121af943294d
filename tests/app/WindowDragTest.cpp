/*
 * Tests window dragging. dragStep turns the grabbed point and the pointer's screen position into a
 * new y-up window origin. It clamps the origin vertically and returns nullopt when less than 10
 * points of the window's width would stay on screen. MainWindow starts a drag only for presses in
 * its top band.
 */
#include "app/WindowDrag.h"
#include "app/MainWindow.h"

#include <gtest/gtest.h>

using platform::Point;
using platform::Size;

TEST(WindowDrag, StepKeepsTheGrabbedPointUnderThePointerWithinTheScreenClamps)
{
    const Size window{1000, 650};
    const Size screen{1280, 800};
    const Point press{500, 630}; // in the band
    struct Case {
        Point screenPoint;
        std::optional<Point> expected;
        const char* why;
    };
    // Origin = pointer − grab: (600 − 500, 700 − 630) = (100, 70). The top may reach 800 − 20 −
    // 650 = 130, and the top edge must stay 10 above the bottom, so y ≥ 10 − 650 = −640. At the
    // right, 1771 − 500 = 1271 leaves 9 of 1280: refused. At the left, −491 − 500 = −991 leaves
    // −991 + 1000 = 9: refused.
    const Case cases[] = {
        {{600, 700}, Point{100, 70}, "free move"},
        {{600, 790}, Point{100, 130}, "top stays 20 below the screen's top"},
        {{600, -50}, Point{100, -640}, "10 points stay above the bottom"},
        {{5000, 790}, Point{4500, 130}, "a vertical clamp skips the side test"},
        {{1771, 700}, std::nullopt, "less than 10 points left at the right"},
        {{1770, 700}, Point{1270, 70}, "exactly 10 points left at the right"},
        {{-491, 700}, std::nullopt, "less than 10 points left at the left"},
        {{-490, 700}, Point{-990, 70}, "exactly 10 points at the left"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dragStep(press, c.screenPoint, window, screen), c.expected) << c.why;
}

TEST(WindowDrag, OnlyAPressInTheTopBandDragsTheWindow)
{
    // The window is 650 high, so a press at y = 610 sits 40 below its top and counts as in the
    // band, while y = 609 does not. A drag of (+20, +10) on screen moves the origin from (100, 70)
    // to (120, 80).
    MainWindow window(platform::Rect(100, 70, 1000, 650));
    window.setScreenSize({1280, 800});
    auto at = [](platform::EventType type, Point inWindow, Point onScreen) {
        platform::Event e = platform::Event::mouse(type, inWindow);
        e.locationInScreen = onScreen;
        return e;
    };
    // No content view: every press reaches the window itself.
    window.dispatch(at(platform::EventType::LeftMouseDown, {500, 609}, {600, 679}));
    window.dispatch(at(platform::EventType::LeftMouseDragged, {520, 609}, {620, 689}));
    EXPECT_EQ(window.frame().origin, (Point{100, 70})) << "a press below the band";
    window.dispatch(at(platform::EventType::LeftMouseUp, {520, 609}, {620, 689}));

    window.dispatch(at(platform::EventType::LeftMouseDown, {500, 610}, {600, 680}));
    EXPECT_TRUE(window.iscanmove);
    window.dispatch(at(platform::EventType::LeftMouseDragged, {520, 610}, {620, 690}));
    EXPECT_EQ(window.frame().origin, (Point{120, 80}));
    window.dispatch(at(platform::EventType::LeftMouseUp, {520, 610}, {620, 690}));
    // Mouse up ends the drag.
    EXPECT_FALSE(window.iscanmove);
}
