#pragma once

#include "render/RenderSnapshot.h"

#include <QImage>

class TextureCache;

// The edited picture at full resolution from a snapshot: turned, brought to the requested size,
// mirrored, the effect, the light, the adjustments (the vignette scaled to the picture), the
// tilt-shift, the text objects and the border. Null when the source cannot be decoded. Runs on any
// thread.
QImage renderFullSize(const RenderSnapshot& snapshot, TextureCache& cache);

// Whether renderFullSize would give the file's own picture untouched: no look, light, border, adjustment,
// vignette, noise, tilt-shift or text, not cropped, turned, mirrored or sized. Such a save can rewrite
// the file without decoding it whole.
bool rendersFileAsItIs(const RenderSnapshot& snapshot);
