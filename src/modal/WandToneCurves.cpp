/*
 * Keeps a 256 × 256 ramp image in which pixel v holds the 16-bit value v in red, green and blue
 * alike, fully opaque, so each of the 65536 values appears once. readCurves exports the ramp's
 * current colours as three lookup tables of 65536 entries, one per channel, and applyTo maps every
 * pixel of a wand through them, leaving opacity alone. Whatever per-value change the ramp holds is
 * thus repeated on any picture.
 */
#include "WandToneCurves.h"

#include "pixels/ParallelRows.h"

namespace {

// 256 x 256 pixels: every 16-bit value once, in red, green and blue alike.
constexpr size_t kRampSide = 256;
constexpr size_t kValues = kRampSide * kRampSide;

constexpr int kRowsPerBand = 32;

} // namespace

WandToneCurves::WandToneCurves()
{
    std::vector<std::uint16_t> values(kValues * 4);
    for (size_t v = 0; v < kValues; ++v) {
        values[v * 4] = values[v * 4 + 1] = values[v * 4 + 2] = std::uint16_t(v);
        // In the "RGBA" map 65535 is full alpha.
        values[v * 4 + 3] = 65535;
    }
    MagickWand* ramp = NewMagickWand();
    // On failure ramp_ stays null, and readCurves and applyTo then return false.
    if (ramp && MagickConstituteImage(ramp, kRampSide, kRampSide, "RGBA", ShortPixel, values.data()) == MagickTrue)
        ramp_ = ramp;
    else if (ramp)
        DestroyMagickWand(ramp);
}

WandToneCurves::~WandToneCurves()
{
    if (ramp_)
        DestroyMagickWand(ramp_);
}

bool WandToneCurves::readCurves(std::array<std::vector<std::uint16_t>, 3>& curves) const
{
    std::vector<std::uint16_t> rgb(kValues * 3);
    if (!ramp_ ||
        MagickExportImagePixels(ramp_, 0, 0, kRampSide, kRampSide, "RGB", ShortPixel, rgb.data()) != MagickTrue)
        return false;
    for (size_t c = 0; c < 3; ++c) {
        curves[c].resize(kValues);
        for (size_t v = 0; v < kValues; ++v)
            curves[c][v] = rgb[v * 3 + c];
    }
    return true;
}

bool WandToneCurves::applyTo(MagickWand* wand) const
{
    std::array<std::vector<std::uint16_t>, 3> curves;
    Image* image = wand ? GetImageFromMagickWand(wand) : nullptr;
    if (!image || !readCurves(curves) || SetImageStorageClass(image, DirectClass) == MagickFalse)
        return false;
    PixelPacket* all = GetAuthenticPixels(image, 0, 0, image->columns, image->rows, &image->exception);
    if (!all)
        return false;
    const auto width = size_t(image->columns);
    const std::uint16_t* red = curves[0].data();
    const std::uint16_t* green = curves[1].data();
    const std::uint16_t* blue = curves[2].data();
    pixels::parallelRows(int(image->rows), kRowsPerBand, [&](int first, int last) {
        for (PixelPacket *p = all + size_t(first) * width, *end = all + size_t(last) * width; p != end; ++p) {
            // Any 16-bit value is a valid index, since each table has 65536 entries.
            p->red = red[p->red];
            p->green = green[p->green];
            p->blue = blue[p->blue];
        }
    });
    return SyncAuthenticPixels(image, &image->exception) != MagickFalse;
}
