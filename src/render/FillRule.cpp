/*
 * Computes the cover size of a picture in a frame and redraws the picture at that size, refusing
 * any zero, negative or non-finite size.
 */
#include "render/FillRule.h"

#include "modal/Utilities.h"

#include <cmath>

QSizeF fillRuleSize(QSize picture, platform::Size frame)
{
    const float w = float(picture.width());
    const float h = float(picture.height());
    const float W = float(frame.width);
    const float H = float(frame.height);
    const auto usable = [](float v) { return std::isfinite(v) && v > 0; };
    if (!usable(w) || !usable(h) || !usable(W) || !usable(H))
        return {};
    // The larger scale factor wins. Picture 400x300 in a 200x200 frame: W/w 0.5 < H/h 0.667, so
    // the heights match and the size is 266.67x200, overflowing the width.
    if (W / w >= H / h)
        return QSizeF(W, h * W / w);
    return QSizeF(w * H / h, H);
}

QImage fillRuleImage(const QImage& picture, platform::Size frame)
{
    return fillRuleImage(picture, picture.size(), frame);
}

QImage fillRuleImage(const QImage& picture, QSize pictureSize, platform::Size frame)
{
    if (picture.isNull())
        return {};
    const QSizeF target = fillRuleSize(pictureSize, frame);
    if (!target.isValid() || target.width() < 1 || target.height() < 1)
        return {};
    return CreateScaledCGImage(picture, float(target.width()), float(target.height()));
}
