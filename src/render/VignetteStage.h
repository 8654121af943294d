#pragma once

#include <QColor>
#include <QImage>

#include <optional>

namespace render {

// The picture darkened towards `vignettecolor` (its red, green and blue; alpha and colour model do not
// count) by a Gaussian gradient centred on the picture, alpha kept. The gradient reaches the colour at
// 1.6 x the picture's larger side minus the effective radius; a gradient radius of 0 or less colours
// the whole picture.
//
// On screen the effective radius is `inputRadius`, in pixels of the display picture. For a full-size
// render, `exportBaseWidth` is the display picture's width W and the radius scales to the picture's
// width w (inputRadius / W x w), so the vignette keeps its size relative to the picture; W <= 0 gives
// no vignette. Each call writes its sizes and radii to the system log. A null or empty picture gives a
// null picture.
QImage doVignette(const QImage& picture, double inputRadius, const QColor& vignettecolor,
                  std::optional<double> exportBaseWidth = std::nullopt);

} // namespace render
