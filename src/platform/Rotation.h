#pragma once

#include "platform/Geometry.h"

namespace platform {

// p turned anticlockwise by `degrees` about (0, 0). Whole quarter turns are exact, so a view turned by
// 90 degrees has edges exactly parallel to the axes and lines along them never meet those edges.
Point rotated(Point p, double degrees);

} // namespace platform
