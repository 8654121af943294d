/*
 * Checks, case by case, where textInspectorOrigin places a 240 by 500 inspector for a given main
 * window and screen size.
 */
#include "controller/TextInspectorPlacement.h"

#include <gtest/gtest.h>

using platform::Point;
using platform::Rect;
using platform::Size;

TEST(TextInspectorPlacement, BesideTheMainWindowAndOnScreen)
{
    const Size inspector{240, 500};
    const struct {
        const char* what;
        Rect main;
        Size screen;
        Point expected;
    } cases[] = {
        {"room on the right: top-left meets top-right", Rect(100, 100, 800, 600), {1920, 1080}, {900, 200}},
        {"at the right edge: pulled back onto the screen", Rect(900, 100, 1000, 650), {1920, 1080}, {1680, 250}},
        {"top above the screen's top gap", Rect(100, 500, 800, 600), {1920, 1080}, {900, 560}},
        {"main window low: the inspector stays above the bottom", Rect(100, -300, 800, 600), {1920, 1080}, {900, 0}},
        {"screen smaller than the inspector: its top-left in reach", Rect(0, 0, 100, 100), {200, 300}, {0, -220}},
    };
    // Worked from the cases, with y growing upward: the inspector's top meets the main window's
    // top (100 + 600 - 500 = 200), its top stays 20 below the screen's (1080 - 20 - 500 = 560),
    // and on a screen too small for it, the left and top limits win over the right and bottom
    // ones.
    for (const auto& c : cases) {
        const Point at = textInspectorOrigin(c.main, inspector, c.screen);
        EXPECT_EQ(at.x, c.expected.x) << c.what;
        EXPECT_EQ(at.y, c.expected.y) << c.what;
    }
}
