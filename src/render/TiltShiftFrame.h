#pragma once

#include "platform/Geometry.h"

// A child view's place as the view tree keeps it: `frame.origin` is where the view's local (0, 0)
// lands in the editor, the bounds are frame.size, and the bounds turn by `rotation` degrees
// (anticlockwise) about that origin. The focus editor's model keeps its two areas in this form so that
// frames read from the model and set on real views mean the same thing.
struct TiltShiftFrame {
    platform::Rect frame;
    double rotation = 0;

    platform::Size size() const { return frame.size; }
    platform::Point toEditor(platform::Point local) const;
    platform::Point toLocal(platform::Point inEditor) const;
    // A step of the pointer (a difference of two editor points) along the turned axes.
    platform::Point localStep(platform::Point from, platform::Point to) const;
    platform::Point centre() const { return toEditor({frame.size.width / 2, frame.size.height / 2}); }

    // Turns about the centre, which stays where it is.
    void setCenterRotation(double degrees);
    // Size `size`, turned as it is, with its centre on `centre`.
    void placeCentred(platform::Point centre, platform::Size size);
};
