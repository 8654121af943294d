#pragma once

// Device pixels per point of the screen the window is shown on: 2 on a high-density screen, where a
// picture made at its size in points would be drawn enlarged and soft. Pictures made for the screen
// are made at this many pixels per point; their geometry stays in points.
namespace platform {

// The highest ratio of the application's screens (1 without a GUI application), or the one set below.
double screenPixelRatio();

// Tests set a ratio without a screen of that density; 0 goes back to the screens'.
void setScreenPixelRatioOverride(double ratio);

} // namespace platform
