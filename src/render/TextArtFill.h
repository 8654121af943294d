#pragma once

#include "platform/Geometry.h"
#include "render/TextArtStyle.h"

#include <QTransform>

class TextureCache;
namespace platform {
class Graphics;
}

// Where the fill of one render lands: the natural text box R and the colour box C (natural
// coordinates), and the map from natural coordinates to the device's y-up pixels, which may show only
// a part of the bitmap.
struct TextArtFillFrame {
    platform::Rect textBox;   // R
    platform::Rect colourBox; // C
    float sx = 1;
    float sy = 1;
    QTransform toPixels;
    platform::Point pixelOrigin; // the whole bitmap's lower-left corner in the device's y-up pixels
};

// The fill pass of the text-art renderer, drawn through `g` in natural coordinates with the clip
// already set to the glyphs.
void drawTextArtFill(platform::Graphics& g, const TextArtStyle& style, const TextArtFillFrame& frame,
                     TextureCache& fills);
