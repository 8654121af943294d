#pragma once

#include "render/TextArtSnapshot.h"

#include <QImage>

class TextureCache;

// Draws one text object as text art at (sx, sy) pixels per point: glow (with its tint ring), drop
// shadow, stroke, then the fill clipped to the glyphs (a picture tiled, stretched or covering, one
// colour, or a linear or radial gradient). The picture is trunc(W x sx) x trunc(H x sy) pixels for a
// bound of W x H points, the text 15 x sx from its left and 20 x sy from its bottom.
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
