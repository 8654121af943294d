#include "controller/TextInspectorPlacement.h"

#include <algorithm>

namespace {
constexpr double TopGap = 20;
} // namespace

platform::Point textInspectorOrigin(const platform::Rect& mainWindow, platform::Size inspector, platform::Size screen)
{
    double x = mainWindow.maxX();
    double y = mainWindow.maxY() - inspector.height;
    // On a screen too small for the window, the left and top limits win: its top-left stays reachable.
    x = std::max(0.0, std::min(x, screen.width - inspector.width));
    y = std::min(std::max(y, 0.0), screen.height - TopGap - inspector.height);
    return {x, y};
}
