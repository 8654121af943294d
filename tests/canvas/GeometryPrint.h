/*
 * Gives googletest printers for Point and Rect, so failed expectations show coordinates, and a
 * nearRect predicate. nearRect compares the four rectangle fields within a tolerance and, on
 * failure, reports both rectangles through those printers.
 */
#pragma once

#include "platform/Geometry.h"

#include <cmath>
#include <gtest/gtest.h>
#include <ostream>

// Readable failures for the platform's geometry types.
namespace platform {

inline void PrintTo(const Point& p, std::ostream* os)
{
    *os << "(" << p.x << ", " << p.y << ")";
}

// Prints the origin, then the size as width x height.
inline void PrintTo(const Rect& r, std::ostream* os)
{
    *os << "(" << r.origin.x << ", " << r.origin.y << ", " << r.size.width << " x " << r.size.height << ")";
}

} // namespace platform

namespace canvastest {

// Rectangles equal to within rounding of the arithmetic that made them.
inline ::testing::AssertionResult nearRect(const platform::Rect& actual, const platform::Rect& expected,
                                           double tolerance = 1e-9)
{
    const double diffs[] = {actual.origin.x - expected.origin.x, actual.origin.y - expected.origin.y,
                            actual.size.width - expected.size.width, actual.size.height - expected.size.height};
    for (double d : diffs) {
        // Written as a negated <= so that a NaN difference, which compares false, fails instead of
        // passing.
        if (!(std::abs(d) <= tolerance)) {
            ::testing::AssertionResult failure = ::testing::AssertionFailure();
            failure << ::testing::PrintToString(actual) << " is not " << ::testing::PrintToString(expected);
            return failure;
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace canvastest
