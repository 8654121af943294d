#pragma once

#include "platform/Geometry.h"

// Where the text inspector opens: its top-left corner on the main window's top-right corner (y-up
// screen coordinates), moved back onto a screen of `screen` size where it would leave it, so that
// every control stays in reach: the whole window on screen and its top 20 points below the screen's
// top, as the main window is held when dragged.
platform::Point textInspectorOrigin(const platform::Rect& mainWindow, platform::Size inspector, platform::Size screen);
