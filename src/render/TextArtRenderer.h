#pragma once

#include "render/TextArtSnapshot.h"

#include <QImage>

class TextureCache;

// How far, in points, the picture of a text object reaches past each side of its bound. The bound's
// margins hold a drop shadow near its glyphs; a shadow carried further by its offset is drawn whole,
// so the picture grows by as much as the offset takes the shadow out (never more than the offset).
struct TextArtMargins {
    double left = 0;
    double bottom = 0;
    double right = 0;
    double top = 0;

    bool operator==(const TextArtMargins&) const = default;
};
// The margins of the style; none where that picture would pass the program's picture limits at
// (sx, sy), which cuts the shadow at the bound rather than lose the text.
TextArtMargins textArtMargins(const TextArtSnapshot& snapshot, float sx, float sy);

// Draws one text object as text art at (sx, sy) pixels per point: glow (with its tint ring), drop
// shadow, stroke, then the fill clipped to the glyphs (a picture tiled, stretched or covering, one
// colour, or a linear or radial gradient). The picture is trunc((W + l + r) x sx) x
// trunc((H + b + t) x sy) pixels for a bound of W x H points and margins l, b, r, t, the text
// (15 + l) x sx from its left and (20 + b) x sy from its bottom.
//
// Null for empty outlines, for scales or sizes that are not positive finite numbers, and for a picture
// under one pixel or beyond the program's picture limits. A fill picture that cannot be read leaves the
// glyphs unfilled. A pure function of the snapshot: reentrant, safe on any thread.
QImage renderTextArt(const TextArtSnapshot& snapshot, float sx, float sy);
QImage renderTextArt(const TextArtSnapshot& snapshot, float sx, float sy, TextureCache& fills);

// The pixel size renderTextArt gives the snapshot at (sx, sy); empty where it gives a null picture.
QSize textArtPixelSize(const TextArtSnapshot& snapshot, float sx, float sy);

// The passes of the art, which a caller may draw apart and lay over one another in this order: the
// glow (with its tint ring) and the drop shadow reach far from their glyphs, the stroke and the fill
// (the body) hardly at all.
enum TextArtPasses { TextArtGlow = 1, TextArtShadow = 2, TextArtBody = 4, TextArtAllPasses = 7 };

// The pixels `region` (y down, within textArtPixelSize) of that picture, drawn from the snapshot's
// outlines alone: a caller that keeps the art in pieces passes only the glyphs that reach the region.
// Only the `passes` asked for are drawn. Null where renderTextArt gives null or the region lies
// outside the picture.
QImage renderTextArtRegion(const TextArtSnapshot& snapshot, float sx, float sy, const QRect& region,
                           TextureCache& fills, int passes = TextArtAllPasses);
