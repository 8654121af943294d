#pragma once

#include "platform/Geometry.h"

// How the picture under the text objects was turned or mirrored, so each object can follow it: its
// centre keeps its place in the picture and its slant turns (or mirrors) with it.
struct PictureTurn {
    int quarterTurns = 0; // anticlockwise quarter turns, negative clockwise
    bool mirrorX = false; // left and right swap
    bool mirrorY = false; // top and bottom swap

    // A place given as fractions of the picture's width and height (y up), after the change.
    platform::Point fraction(platform::Point before) const;
    // An object's turn in degrees (anticlockwise), after the change, in [0, 360). A mirror cannot
    // mirror the letters; the text keeps reading forwards and its slant mirrors.
    double angle(double before) const;
};
