#pragma once

#include "platform/Geometry.h"

#include <QImage>

class TiltShiftGeometryModel;

// The tilt-shift mask and composition as functions of the focus area and the pictures, so the screen
// and the full-size render use them without the editor. Thread-safe.

// The outer view's radial tile for inner and outer view sizes: a square of side 2R (whole pixels),
// transparent inside radius r and outside R, opaque black at r rising to white at R. Null when a size
// is empty; fully transparent when the ring has no width (the mask then has a hard edge). It depends
// on the sizes only, so an editor may keep it while moves and turns leave them alone.
QImage tiltShiftRadialTile(platform::Size innerSize, platform::Size outerSize);

// The mask at the editor's size (truncated to whole pixels), Format_Grayscale8, row 0 at the top:
// 0 where the picture stays sharp, 255 where it is fully blurred, a ramp between. Null for an empty
// editor. `radialTile` is the tile for the current view sizes, made here when null (ellipse mode).
QImage tiltShiftMask(const TiltShiftGeometryModel& geometry, const QImage& radialTile = QImage());

// sharp x (255 - v) + blurred x v (rounded, / 255) per byte of premultiplied ARGB, v the mask value,
// at the blurred picture's size (the mask's when there is none, which leaves the sharp picture
// unchanged); a picture or mask of another size is stretched over it. Null when the mask is null or
// memory runs short: the caller keeps its sharp picture.
QImage tiltShiftComposition(const QImage& sharp, const QImage& blurred, const QImage& mask);
