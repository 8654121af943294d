#pragma once

#include "platform/Geometry.h"
#include "render/TextArtStyle.h"

#include <QPainterPath>

// Everything the text-art renderer reads of one text object, by value: safe to hand to another thread
// while the object goes on changing (QPainterPath shares its data copy-on-write, reentrantly).
struct TextArtSnapshot {
    TextArtStyle style;
    QPainterPath letters;     // glyph outlines in natural coordinates, y up
    platform::Rect boundRect; // the object's bound; its size is the view's size in points
    float xScale = 1;
    float yScale = 1;
};
