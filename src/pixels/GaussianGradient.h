#pragma once

#include "pixels/Picture32.h"

#include <QColor>
#include <QImage>

// Our stand-ins for two Core Image filters, fused so the gradient is never drawn into a picture of its
// own: a Gaussian gradient and multiply compositing of a picture over it.
namespace pixels {

// From color0 at the centre to color1 at the radius and beyond, in linear light, with the weight
// (e^(-4.5 t^2) - e^(-4.5)) / (1 - e^(-4.5)) of color0 at t = distance / radius (t at most 1): exactly
// color0 at the centre and exactly color1 from the radius out. Both colours act as opaque RGB, whatever
// their alpha or colour model. A radius that is not positive gives color1 everywhere.
struct GaussianGradient {
    // In pixels, y up from the picture's bottom edge; distances are taken from pixel centres.
    struct Centre {
        double x = 0.0;
        double y = 0.0;
    } center;
    double radius = 0.0;
    QColor color0 = Qt::white;
    QColor color1 = Qt::black;
};

// Every pixel's straight linear colour times the gradient's colour at its place; alpha unchanged (a
// Porter-Duff multiply would make transparent parts opaque). Null or empty in, null out.
// Row-parallel and reentrant. `target` is of the input's size, other memory.
void multiplyByGradient(const ConstPicture32& input, const Picture32& target, const GaussianGradient& gradient);

// The same on a picture.
QImage multiplyByGradient(const QImage& input, const GaussianGradient& gradient);

} // namespace pixels
