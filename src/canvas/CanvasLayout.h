#pragma once

#include "platform/Geometry.h"

#include <optional>

// Where the canvas puts the picture: the free area left of the browser, between the tool bar (with
// an open panel above it) and the header, less an 8-point margin on every side. Plain functions of
// the sizes, so the rules can be checked without building the views.
struct CanvasLayout {
    platform::Size bounds;    // the canvas
    double toolbarHeight = 0; // T
    double headerHeight = 0;  // Hd
    double browserWidth = 0;  // Br
    double panelHeight = 0;   // P: the open panel's height, 0 when none is shown

    // The largest picture frame with the panel term: Aw x Ah.
    platform::Size availableSize() const;
    // The area with no panel open, where the carrier starts before any picture is loaded.
    platform::Rect initialPictureArea() const;
    // The frame of a picture of `picture` pixels: shown at its own size when it fits, never enlarged,
    // else scaled to the width or the height, whichever the aspects (compared in single precision)
    // ask for, then centred. Empty for a picture or an area with no size, which cannot be fitted.
    std::optional<platform::Rect> fitPicture(platform::Size picture) const;
};

// The crop rectangle a new picture starts with: the carrier's frame inset by 70 points, or the whole
// frame when the inset one would be smaller than the crop overlay's minimum of 20 x 20.
platform::Rect defaultCropRect(const platform::Rect& carrierFrame);
