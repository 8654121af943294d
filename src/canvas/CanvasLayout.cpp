/*
 * Computes where the picture goes: the free area left by the browser column, bars, margins and any
 * open panel. It also gives the picture's fitted rect, centred in the space left of the browser,
 * and the default crop rect.
 */
#include "canvas/CanvasLayout.h"

#include <cmath>

namespace {
constexpr double Margin = 8;
constexpr double BrowserGap = 12;
constexpr double CropInset = 70;
constexpr double CropMinimum = 20;

bool positiveFinite(double v)
{
    return std::isfinite(v) && v > 0;
}
} // namespace

platform::Size CanvasLayout::availableSize() const
{
    return {bounds.width - browserWidth - BrowserGap - 2 * Margin,
            bounds.height - toolbarHeight - headerHeight - 2 * Margin - panelHeight};
}

platform::Rect CanvasLayout::initialPictureArea() const
{
    // The panel height is zeroed on a copy, so the initial area is as tall as if no panel were
    // open.
    CanvasLayout noPanel = *this;
    noPanel.panelHeight = 0;
    return platform::Rect(platform::Point{Margin, toolbarHeight + Margin}, noPanel.availableSize());
}

std::optional<platform::Rect> CanvasLayout::fitPicture(platform::Size picture) const
{
    const double pw = picture.width;
    const double ph = picture.height;
    const platform::Size a = availableSize();
    // Zero, negative, infinite or NaN sizes of the picture or the free area give no rect.
    if (!positiveFinite(pw) || !positiveFinite(ph) || !positiveFinite(a.width) || !positiveFinite(a.height))
        return std::nullopt;

    double w = pw;
    double h = ph;
    // Only a picture too large in either direction is scaled: 4000x2000 in an 800x600 area gives
    // 800x400, since 2 > 1.33.
    if (pw > a.width || ph > a.height) {
        // The aspect test has always been made in single precision; an aspect equal only as floats
        // therefore fits the height.
        if (float(pw) / float(ph) > float(a.width) / float(a.height)) {
            w = a.width;
            h = a.width * ph / pw;
        } else {
            w = pw / ph * a.height;
            h = a.height;
        }
    }
    const double x = (bounds.width - browserWidth - BrowserGap - w) / 2;
    const double y = toolbarHeight + panelHeight + (bounds.height - toolbarHeight - headerHeight - panelHeight - h) / 2;
    return platform::Rect(x, y, w, h);
}

platform::Rect defaultCropRect(const platform::Rect& carrierFrame)
{
    const platform::Rect inset = platform::insetRect(carrierFrame, CropInset, CropInset);
    // If a 70-point inset would leave less than 20 points in either direction, the whole frame is
    // used instead.
    if (inset.size.width < CropMinimum || inset.size.height < CropMinimum)
        return carrierFrame;
    return inset;
}
