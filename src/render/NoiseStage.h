#pragma once

#include <QImage>

namespace render {

// Uniform noise through the image engine, `argnoise` as its attenuation: each colour channel moves by
// up to argnoise x 2 of 255 either way, alpha untouched. An attenuation of 0 gives back the picture's
// own bytes without calling the engine. A large picture is done in bands, over its own pixels when the
// caller hands over its only reference. Where the engine refuses, its error line is written and the
// pixels pass on unchanged. A null or empty picture gives a null picture.
QImage doNoise(QImage picture, int argnoise);

} // namespace render
