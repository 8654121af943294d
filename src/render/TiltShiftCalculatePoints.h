#pragma once

#include "platform/Geometry.h"

#include <optional>

// Line intersection for the focus editor: where the line through p1 and p2 meets the line through p3
// and p4, in double precision. Parallel lines (within rounding) and a line given by one point twice meet
// nowhere.
class CalculatePoints {
public:
    static std::optional<platform::Point> intersection(platform::Point p1, platform::Point p2, platform::Point p3,
                                                       platform::Point p4);
};
