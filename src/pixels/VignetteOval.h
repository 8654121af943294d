#pragma once

#include <vector>

namespace pixels {

// The white oval the library's vignette draws on black before blurring it: an ellipse filled and stroked
// one pixel wide, both antialiased by the distance from each pixel's centre to the outline, in the
// library's drawing coordinates (pixel centres on whole numbers). Kept row by row as a run of fully
// covered pixels plus the partly covered ones around it.
class VignetteOval {
public:
    struct Partial {
        int x;
        float coverage;
    };
    struct Row {
        int fullBegin = 0, fullEnd = 0; // pixels [fullBegin, fullEnd) are covered
        std::vector<Partial> partials;  // covered in part, outside the full run
        float first = 0, last = 0;      // coverage of the row's first and last pixel
        int anyBegin = 0, anyEnd = 0;   // pixels [anyBegin, anyEnd) hold all the coverage
    };

    // The ellipse of the given radii about the picture's centre. Radii must be positive.
    VignetteOval(int width, int height, double radiusX, double radiusY);

    int width() const { return width_; }
    int height() const { return static_cast<int>(rows_.size()); }
    const Row& row(int y) const { return rows_[std::size_t(y)]; }

private:
    int width_;
    std::vector<Row> rows_;
};

} // namespace pixels
