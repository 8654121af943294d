/*
 * Converts between a turned view's local coordinates and editor coordinates by rotating about
 * frame.origin. It also re-places the frame so that turning or resizing keeps the centre where it
 * was.
 */
#include "render/TiltShiftFrame.h"

#include "platform/Rotation.h"

using platform::Point;

Point TiltShiftFrame::toEditor(Point local) const
{
    const Point r = platform::rotated(local, rotation);
    return {frame.origin.x + r.x, frame.origin.y + r.y};
}

Point TiltShiftFrame::toLocal(Point inEditor) const
{
    return platform::rotated({inEditor.x - frame.origin.x, inEditor.y - frame.origin.y}, -rotation);
}

Point TiltShiftFrame::localStep(Point from, Point to) const
{
    return platform::rotated({to.x - from.x, to.y - from.y}, -rotation);
}

// The centre is taken before the rotation changes, because centre() depends on the rotation.
void TiltShiftFrame::setCenterRotation(double degrees)
{
    const Point c = centre();
    rotation = degrees;
    placeCentred(c, frame.size);
}

void TiltShiftFrame::placeCentred(Point centre, platform::Size size)
{
    // The half-diagonal from the origin to the centre, turned by the current rotation; subtracting
    // it from the centre gives the new origin.
    const Point half = platform::rotated({size.width / 2, size.height / 2}, rotation);
    frame = platform::Rect(Point{centre.x - half.x, centre.y - half.y}, size);
}
