#pragma once

#include "platform/Geometry.h"

#include <array>

// The arithmetic of selecting, moving, scaling and turning one object on the canvas, free of views so
// every rule can be tried in a table. The outline is the object's rectangle grown by 40 points on
// every side; an object's text rectangle is its view less margins of 15 left, 10 right, 20 below and
// 5 above.
namespace objectgeometry {

inline constexpr double OutlineMargin = 40;
inline constexpr double HandleSide = 28;
// A handle's icon is HandleSide square; its lower-left corner lies this far left of and below the
// handle's point.
inline constexpr double IconInset = 10;
// A press this far inside the outline's edge keeps a double click's count.
inline constexpr double DoubleClickInset = 35;
inline constexpr double TextLeft = 15;
inline constexpr double TextBottom = 20;
inline constexpr double TextMargins = 25;
inline constexpr double MinTextWidth = 30;
inline constexpr float LineHeight = 15;

// The press count the selection keeps, and the press's double-click indicator.
struct PressCount {
    int numCount;
    int indicator;
};
PressCount pressCount(int numCount, int clickCount, bool objectSelected, bool insideOutline);

// The five active handles in hit-test order (0, 2, 5, 6, 7) with their points in the outline's own
// coordinates.
struct Handle {
    int index;
    platform::Point point;
};
using Handles = std::array<Handle, 5>;
Handles handles(platform::Size outlineSize);
// The outline's handle (0, 2, 5, 6, 7; the last hit wins) under a point of an outline of `size`,
// -1 none.
int handleAt(platform::Point inOutline, platform::Size size);
// The same among handles placed anywhere.
int handleAt(platform::Point inOutline, const Handles& placed);
// A handle point (in the coordinates of `area`) that lies outside `area`, moved just inside it so that
// its hit square and its icon show whole; a point inside, or an empty area, stays.
platform::Point reachable(platform::Point handle, const platform::Rect& area);
// A press near an object of `size` keeps it: inside it or on one of its five handle squares.
bool keepsObject(platform::Point inObject, platform::Size size);

// Degrees in [0, 360) of the direction from p1 to p2.
float angle(platform::Point p1, platform::Point p2);

// The text rectangle of an object view of `size`, and its centre.
platform::Rect textRect(platform::Size size);
platform::Point textCentre(platform::Size size);
// Handle 7: the text rectangle grown about its centre by dx along x, keeping its aspect, at least 30
// wide and `minH` high.
platform::Rect scaledTextRect(platform::Size size, double dx, float minH);
// Handle 6: the text rectangle stretched about its centre by dy up and down, at least `minH` high.
platform::Rect stretchedTextRect(platform::Size size, double dy, float minH);

} // namespace objectgeometry
