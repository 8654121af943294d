/*
 * Scales the vignette radius to the picture being rendered, logs the values, and multiplies the
 * picture by a centred Gaussian gradient that runs from white to the vignette colour.
 */
#include "render/VignetteStage.h"

#include "pixels/GaussianGradient.h"
#include "platform/services/SystemLog.h"

namespace render {

QImage doVignette(const QImage& picture, double inputRadius, const QColor& vignettecolor,
                  std::optional<double> exportBaseWidth)
{
    if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0)
        return QImage();
    const double w = picture.width();
    const double h = picture.height();
    double radius = inputRadius;
    if (exportBaseWidth) {
        // Written as a negated test so that NaN also returns the picture unchanged.
        if (!(*exportBaseWidth > 0.0))
            return picture;
        // With a display width of 1000, a full-size width of 4000 and inputRadius 50, the radius
        // becomes 200.
        radius = inputRadius / *exportBaseWidth * w;
    }
    platform::systemLog(QString::asprintf("w::%f,  h:%f  fradius:%f,  %f", w, h, radius, inputRadius));

    pixels::GaussianGradient gradient;
    gradient.center = {w / 2, h / 2};
    // An 800x600 picture with radius 100 gives a gradient radius of 1.6 x 800 - 100 = 1180.
    gradient.radius = (w > h ? 1.6 * w : 1.6 * h) - radius;
    gradient.color0 = Qt::white;
    gradient.color1 = vignettecolor;
    return pixels::multiplyByGradient(picture, gradient);
}

} // namespace render
