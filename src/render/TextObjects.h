#pragma once

#include "platform/Geometry.h"
#include "platform/io/ImageIO.h"
#include "render/TextArtSnapshot.h"

#include <QImage>
#include <QSize>
#include <vector>

// One text object as the full-size render places it: its kind, where its frame lies in the text
// container (y up), its turn about that point, its size and its text art.
struct TextObjectSnapshot {
    int nphototype = 3; // only kind 3, a text object, is drawn
    platform::Point origin;
    double frameRotation = 0; // degrees, anticlockwise
    platform::Size boundSize;
    TextArtSnapshot art;
};

// The text container as the full-size render needs it, taken on the main thread.
struct TextObjectsSnapshot {
    double frameWidth = 0;                 // the container's frame width in points
    std::vector<TextObjectSnapshot> nodes; // bottom to top
};

// The largest bitmap one object may be rendered into; tests lower it.
struct TextBitmapLimit {
    int maxSide = platform::kMaxImageSide;
    qint64 maxPixels = platform::kMaxImagePixels;
};

// Pixels per container point: the requested width with `customsize`, else the picture's width, over
// the container's frame width; 0 when there is no container width.
double textObjectsScale(const TextObjectsSnapshot& objects, bool customsize, QSize requested, int pictureWidth);

// Draws every text object, in order, onto `picture` (Format_ARGB32_Premultiplied) at `scale`: rendered
// at that scale, its lower-left corner at (x, y) x scale of its frame origin, turned about that point,
// drawn at its size x scale. Objects of another kind and empty texts are skipped. An object too large
// for one bitmap is rendered at the largest scale that fits and drawn softer in the same place, with
// a log line. False when an object could not be rendered at all (the picture is then incomplete).
bool drawTextObjects(QImage& picture, const TextObjectsSnapshot& objects, double scale,
                     const TextBitmapLimit& limit = {});
