#pragma once

#include "platform/Geometry.h"

#include <optional>

// One step of dragging the main window by its band: the new window origin that keeps the grabbed
// point (`press`, in window coordinates) under the pointer (`screenPoint`), for a window of size
// `window` on a screen of size `screen` whose origin is (0, 0). The top stays 20 points below the
// screen's top and 10 points stay above its bottom; a step that would leave less than 10 points on
// screen at either side does not move the window at all (nullopt).
std::optional<platform::Point> dragStep(platform::Point press, platform::Point screenPoint, platform::Size window,
                                        platform::Size screen);
