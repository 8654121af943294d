#include "render/TextObjects.h"

#include "modal/MyLog.h"
#include "platform/ui/Graphics.h"
#include "render/TextArtRenderer.h"

#include <QPainter>
#include <cmath>

namespace {

bool fits(double w, double h, const TextBitmapLimit& limit)
{
    const double tw = std::trunc(w);
    const double th = std::trunc(h);
    return tw <= limit.maxSide && th <= limit.maxSide && tw * th <= double(limit.maxPixels);
}

// The largest factor (<= 1) by which a w x h pixel bitmap must shrink to fit the limit.
double fittingFactor(double w, double h, const TextBitmapLimit& limit)
{
    if (fits(w, h, limit))
        return 1.0;
    double f = std::min({limit.maxSide / w, limit.maxSide / h, std::sqrt(double(limit.maxPixels) / (w * h))});
    // A hair smaller than the bound, so that the renderer's own rounding of the size stays inside it.
    f *= 0.999;
    while (f > 0 && !fits(w * f, h * f, limit))
        f *= 0.999;
    return f;
}

bool drawable(const TextObjectSnapshot& node)
{
    return node.nphototype == 3 && !node.art.letters.isEmpty();
}

} // namespace

double textObjectsScale(const TextObjectsSnapshot& objects, bool customsize, QSize requested, int pictureWidth)
{
    if (!(objects.frameWidth > 0) || !std::isfinite(objects.frameWidth))
        return 0;
    return (customsize ? requested.width() : pictureWidth) / objects.frameWidth;
}

bool drawTextObjects(QImage& picture, const TextObjectsSnapshot& objects, double scale, const TextBitmapLimit& limit)
{
    if (picture.isNull() || !(scale > 0) || !std::isfinite(scale))
        return true;
    if (picture.format() != QImage::Format_ARGB32_Premultiplied)
        picture = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&picture);
    platform::Graphics g(painter, picture.height());
    bool complete = true;
    for (const TextObjectSnapshot& node : objects.nodes) {
        if (!drawable(node))
            continue;
        const double w = node.art.boundRect.size.width * scale;
        const double h = node.art.boundRect.size.height * scale;
        if (!std::isfinite(w) || !std::isfinite(h) || w < 1 || h < 1)
            continue; // nothing a render could show
        // The shadow's reach past the bound, when the whole of it fits the limits at all.
        const TextArtMargins reach = textArtMargins(node.art, 1, 1);
        const double f =
            fittingFactor(w + (reach.left + reach.right) * scale, h + (reach.bottom + reach.top) * scale, limit);
        const float rendered = float(scale * f);
        const QImage art = renderTextArt(node.art, rendered, rendered);
        if (art.isNull()) {
            saveMyLog(QStringLiteral("Text object could not be rendered at %1 x %2 pixels").arg(w).arg(h));
            complete = false;
            continue;
        }
        if (f < 1.0) {
            saveMyLog(QStringLiteral("Text object of %1 x %2 pixels rendered at %3 x %4 and enlarged")
                          .arg(w)
                          .arg(h)
                          .arg(art.width())
                          .arg(art.height()));
        }
        const TextArtMargins m = textArtMargins(node.art, rendered, rendered);
        g.save();
        g.translate(node.origin.x * scale, node.origin.y * scale);
        g.rotate(node.frameRotation);
        // Shrunk, the bitmap's whole pixels cover a little less than the bound: enlarge them as they were
        // rendered, so the text keeps its place.
        const platform::Size target = f < 1.0 ? platform::Size(art.width() / f, art.height() / f)
                                              : platform::Size((node.boundSize.width + m.left + m.right) * scale,
                                                               (node.boundSize.height + m.bottom + m.top) * scale);
        g.drawImage(platform::Rect({-m.left * scale, -m.bottom * scale}, target), art);
        g.restore();
    }
    return complete;
}
