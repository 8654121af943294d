/*
 * Builds, row by row, the coverage of an antialiased, filled and stroked ellipse centred on the
 * picture. For each row the constructor finds the columns the drawing can reach (the ellipse grown
 * by the stroke's reach) and marks the columns whose centres lie strictly inside as one full run.
 * For each other column it measures the distance from the pixel centre to the outline with
 * distanceToEllipse and turns that distance into coverage with outsideCoverage. It also records
 * the coverage of the row's two end pixels and the span that holds all of its coverage.
 */
#include "pixels/VignetteOval.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace pixels {

namespace {

// Distance from (y0, y1), both >= 0, to the ellipse x0^2/e0^2 + x1^2/e1^2 = 1 with e0 >= e1 > 0: the
// closest point's parameter found by bisection, which converges whatever the aspect.
double distanceToEllipse(double e0, double e1, double y0, double y1)
{
    // General case, with the point off both axes: bisection on the parameter s of the closest
    // point.
    if (y1 > 0) {
        if (y0 > 0) {
            const double z0 = y0 / e0;
            const double z1 = y1 / e1;
            // g is the point's implicit value. It is negative inside the ellipse, zero on the
            // outline and positive outside.
            double g = z0 * z0 + z1 * z1 - 1;
            if (g == 0)
                return 0;
            const double r0 = (e0 / e1) * (e0 / e1);
            const double n0 = r0 * z0;
            // The root lies between s0 = z1 - 1 and s1. s1 is 0 for a point inside and hypot(n0,
            // z1) - 1 for a point outside.
            double s0 = z1 - 1;
            double s1 = g < 0 ? 0 : std::hypot(n0, z1) - 1;
            double s = 0;
            for (int i = 0; i < 200; ++i) {
                s = (s0 + s1) / 2;
                // The loop stops when the midpoint equals one end, because the bracket can shrink
                // no further in double precision. The 200-step cap bounds it otherwise.
                if (s == s0 || s == s1)
                    break;
                const double ratio0 = n0 / (s + r0);
                const double ratio1 = z1 / (s + 1);
                g = ratio0 * ratio0 + ratio1 * ratio1 - 1;
                if (g > 0)
                    s0 = s;
                else if (g < 0)
                    s1 = s;
                else
                    break;
            }
            // The closest point on the outline, rebuilt from the final s.
            const double x0 = r0 * y0 / (s + r0);
            const double x1 = y1 / (s + 1);
            return std::hypot(x0 - y0, x1 - y1);
        }
        // y0 == 0, on the short axis: the nearest point is the vertex (0, e1).
        return std::fabs(y1 - e1);
    }
    // y1 == 0, on the long axis. Near the centre (y0 < (e0² - e1²) / e0) the closest point leaves
    // the axis. For example, with e0 = 10 and e1 = 5 that holds for y0 < 7.5. Farther out, the
    // closest point is the vertex (e0, 0).
    const double numer0 = e0 * y0;
    const double denom0 = e0 * e0 - e1 * e1;
    if (numer0 < denom0) {
        const double xde0 = numer0 / denom0;
        const double x0 = e0 * xde0;
        const double x1 = e1 * std::sqrt(std::max(0.0, 1 - xde0 * xde0));
        return std::hypot(x0 - y0, x1);
    }
    return std::fabs(y0 - e0);
}

// How the library's drawing covers a pixel whose centre lies `d` outside the outline: the fill fades as
// (1 - d)^2, the one-pixel stroke is solid to d = 0.25 and fades as (1.25 - d)^2; the stroke lies over
// the fill.
float outsideCoverage(double d)
{
    // Fill and stroke are combined as a + b - ab. For example, d = 0.5 gives a fill of 0.25 and a
    // stroke of 0.5625, so coverage is 0.25 + 0.5625 - 0.140625 = 0.671875.
    const double fill = d < 1 ? (1 - d) * (1 - d) : 0;
    const double stroke = d <= 0.25 ? 1 : d < 1.25 ? (1.25 - d) * (1.25 - d) : 0;
    return float(fill + stroke - fill * stroke);
}

} // namespace

VignetteOval::VignetteOval(int width, int height, double radiusX, double radiusY)
    : width_(width), rows_(std::size_t(std::max(0, height)))
{
    // Pixel x's centre is at x in these coordinates, so for a width of 10 the centre is 5.
    const double cx = width / 2.0;
    const double cy = height / 2.0;
    // distanceToEllipse needs its first radius to be the longer one. For a tall ellipse the radii
    // are swapped here and the point's coordinates are swapped at the call below.
    const bool wide = radiusX >= radiusY;
    const double e0 = wide ? radiusX : radiusY;
    const double e1 = wide ? radiusY : radiusX;
    // Every point within 1.25 of the outline lies inside the ellipse grown by 1.25 x (long / short radius).
    const double grow = 1.25 * e0 / e1;
    const double outerX = radiusX + grow;
    const double outerY = radiusY + grow;
    for (int y = 0; y < height; ++y) {
        Row& row = rows_[std::size_t(y)];
        const double dy = y - cy;
        // When outerT <= 0 the row lies wholly outside the grown ellipse. It keeps the Row
        // defaults: an empty full run, no partials, zero end coverage and anyBegin = anyEnd = 0.
        const double outerT = 1 - (dy * dy) / (outerY * outerY);
        if (outerT <= 0)
            continue;
        const double outerHalf = outerX * std::sqrt(outerT);
        const int candidateBegin = std::max(0, int(std::ceil(cx - outerHalf)));
        const int candidateEnd = std::min(width, int(std::floor(cx + outerHalf)) + 1);
        const double innerT = 1 - (dy * dy) / (radiusY * radiusY);
        // When there is no inner span, the empty full run sits at candidateEnd, so the skip test
        // in the loop below excludes no column.
        int fullBegin = candidateEnd;
        int fullEnd = candidateEnd;
        if (innerT > 0) {
            // Centres strictly inside the ellipse are filled.
            const double half = radiusX * std::sqrt(innerT);
            // For example, cx = 5 and half = 2 give columns 4 to 6. Columns 3 and 7 have centres
            // on the outline, so they are not full.
            fullBegin = std::max(candidateBegin, int(std::floor(cx - half)) + 1);
            fullEnd = std::min(candidateEnd, int(std::ceil(cx + half)));
            if (fullBegin >= fullEnd)
                fullBegin = fullEnd = candidateEnd;
        }
        for (int x = candidateBegin; x < candidateEnd; ++x) {
            if (x >= fullBegin && x < fullEnd)
                continue;
            const double ax = std::fabs(x - cx);
            const double ay = std::fabs(dy);
            const double d = wide ? distanceToEllipse(e0, e1, ax, ay) : distanceToEllipse(e0, e1, ay, ax);
            const float coverage = outsideCoverage(d);
            // Only columns with coverage above zero are kept as partials.
            if (coverage > 0)
                row.partials.push_back({x, coverage});
        }
        row.fullBegin = fullBegin;
        row.fullEnd = fullEnd;
        // A linear search over the partials, which is only used for the row's two end pixels.
        const auto coverageAt = [&](int x) -> float {
            if (x >= fullBegin && x < fullEnd)
                return 1;
            for (const Partial& p : row.partials)
                if (p.x == x)
                    return p.coverage;
            return 0;
        };
        row.first = coverageAt(0);
        row.last = coverageAt(width - 1);
        // The span starts empty (anyBegin = width, anyEnd = 0) and grows to cover the full run and
        // every partial.
        row.anyBegin = fullBegin < fullEnd ? fullBegin : width;
        row.anyEnd = fullBegin < fullEnd ? fullEnd : 0;
        for (const Partial& p : row.partials) {
            row.anyBegin = std::min(row.anyBegin, p.x);
            row.anyEnd = std::max(row.anyEnd, p.x + 1);
        }
    }
}

} // namespace pixels
