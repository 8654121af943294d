/*
 * Runs the engine's own 16-bit pixel filters on a wand's picture in place, reading each pixel as
 * four interleaved values in the library's blue, green, red, opacity order. withPixels is the
 * shared path: it switches the picture to direct class, takes the whole authentic buffer, runs one
 * filter over it and syncs it back, and each public function wraps one filter in it. The
 * composite, emboss and motion blur paths return nothing when a case is left to the library. The
 * opacity scans split the rows into bands tested in parallel.
 */
#include "WandPixelFilters.h"

#include "pixels/Blend.h"
#include "pixels/Emboss.h"
#include "pixels/Modulate.h"
#include "pixels/Morphology.h"
#include "pixels/MotionBlur.h"
#include "pixels/OilPaint.h"
#include "pixels/ParallelRows.h"

#include <atomic>
#include <functional>

namespace {

// Places of the channels in a pixel as the library holds it (MAGICK_PIXEL_BGRA on our machines).
constexpr int kBlue = 0;
constexpr int kGreen = 1;
constexpr int kRed = 2;
constexpr int kOpacity = 3;
static_assert(offsetof(PixelPacket, blue) == kBlue * sizeof(Quantum) &&
                  offsetof(PixelPacket, green) == kGreen * sizeof(Quantum) &&
                  offsetof(PixelPacket, red) == kRed * sizeof(Quantum) &&
                  offsetof(PixelPacket, opacity) == kOpacity * sizeof(Quantum) && sizeof(Quantum) == 2 &&
                  sizeof(PixelPacket) == 4 * sizeof(Quantum),
              "the filters read pixels as four interleaved 16-bit channels");

// The colour channels of a library channel mask, as bits of their places in a pixel.
unsigned colourPlaces(ChannelType channels)
{
    // For example RedChannel | BlueChannel gives bits 2 and 0, that is 5; an opacity bit in the
    // mask is dropped.
    return ((channels & RedChannel) ? 1u << kRed : 0u) | ((channels & GreenChannel) ? 1u << kGreen : 0u) |
           ((channels & BlueChannel) ? 1u << kBlue : 0u);
}

// All three colour bits (7), for filters that work on every colour whatever mask the caller had.
constexpr unsigned kColourPlaces = (1u << kRed) | (1u << kGreen) | (1u << kBlue);

// Runs `filter` on the whole picture's own pixel buffer and hands it back to the library.
bool withPixels(MagickWand* wand, const std::function<void(const pixels::Picture16&)>& filter)
{
    Image* image = wand ? GetImageFromMagickWand(wand) : nullptr;
    // Direct class makes every pixel packet hold its own colour, so the buffer taken next is the
    // picture itself and not indices into a colour map.
    if (!image || SetImageStorageClass(image, DirectClass) == MagickFalse)
        return false;
    PixelPacket* all = GetAuthenticPixels(image, 0, 0, image->columns, image->rows, &image->exception);
    if (!all)
        return false;
    // The buffer is rows × columns packets with no padding, so width and height fully describe it.
    filter({reinterpret_cast<std::uint16_t*>(all), int(image->columns), int(image->rows)});
    // The filter's changes reach the image only through this sync; a failed sync returns false
    // even though the filter has already run.
    return SyncAuthenticPixels(image, &image->exception) != MagickFalse;
}

// The order in which blendOpaque is told where red, green and blue sit in a 16-bit pixel.
constexpr pixels::ColourPlaces kPlaces{kRed, kGreen, kBlue};

// Only these four operators have an opaque blend here; any other gives nothing, and the caller
// leaves it to the library.
std::optional<pixels::Blend> blendOf(CompositeOperator op)
{
    switch (op) {
    case MultiplyCompositeOp:
        return pixels::Blend::Multiply;
    case OverlayCompositeOp:
        return pixels::Blend::Overlay;
    case SoftLightCompositeOp:
        return pixels::Blend::SoftLight;
    case ColorDodgeCompositeOp:
        return pixels::Blend::ColorDodge;
    default:
        return std::nullopt;
    }
}

// Whether `opaque(first, last)` holds for every band of `rows` rows.
template <typename Test> bool everyBand(int rows, const Test& opaque)
{
    // Relaxed order is enough because the flag only ever goes from true to false; once a band has
    // failed, later bands skip their test.
    std::atomic<bool> all{true};
    pixels::parallelRows(rows, 64, [&](int first, int last) {
        if (all.load(std::memory_order_relaxed) && !opaque(first, last))
            all.store(false, std::memory_order_relaxed);
    });
    // Read after parallelRows has returned, so every band's store is seen.
    return all.load();
}

// In this library an opacity of 0 is fully opaque, so any non-zero value makes the picture
// transparent somewhere.
bool opaque16(const PixelPacket* pixels, std::size_t width, int rows)
{
    return everyBand(rows, [&](int first, int last) {
        for (const PixelPacket *p = pixels + std::size_t(first) * width, *end = pixels + std::size_t(last) * width;
             p != end; ++p)
            if (p->opacity != 0)
                return false;
        return true;
    });
}

// The picture of a wand that the library would composite as opaque, or nothing.
const PixelPacket* opaqueWandPixels(MagickWand* wand, Image** image)
{
    *image = wand ? GetImageFromMagickWand(wand) : nullptr;
    // The layer is only read here, so a colour-mapped picture is refused rather than converted to
    // direct class.
    if (!*image || (*image)->colorspace == CMYKColorspace || (*image)->storage_class != DirectClass)
        return nullptr;
    const PixelPacket* all = GetVirtualPixels(*image, 0, 0, (*image)->columns, (*image)->rows, &(*image)->exception);
    // A picture without matte has its opacity values ignored, so it counts as opaque without a
    // scan.
    if (!all || ((*image)->matte != MagickFalse && !opaque16(all, (*image)->columns, int((*image)->rows))))
        return nullptr;
    return all;
}

template <typename Over>
std::optional<bool> compositeOpaque(MagickWand* wand, int width, int height, CompositeOperator op, const Over& over)
{
    const std::optional<pixels::Blend> blend = blendOf(op);
    Image* image = nullptr;
    // Besides the operator and the sizes, this checks that the destination wand is opaque too,
    // before any pixel is taken for writing.
    if (!blend || !opaqueWandPixels(wand, &image) || int(image->columns) != width || int(image->rows) != height)
        return std::nullopt;
    return withPixels(wand, [&](const pixels::Picture16& picture) { over(picture, *blend); });
}

} // namespace

std::optional<bool> compositeOpaqueWand(MagickWand* wand, const QImage& layer, CompositeOperator op)
{
    // RGB32 has no alpha and is opaque by its format, so its pixels are not scanned.
    if (layer.format() != QImage::Format_ARGB32_Premultiplied && layer.format() != QImage::Format_RGB32)
        return std::nullopt;
    const auto* words = reinterpret_cast<const std::uint32_t*>(layer.constBits());
    // The row stride is given in 32-bit words: bytesPerLine / 4.
    const pixels::ConstPicture32 over{words, layer.width(), layer.height(), layer.bytesPerLine() / 4};
    const bool opaque = layer.format() == QImage::Format_RGB32 || everyBand(over.height, [&](int first, int last) {
                            for (int y = first; y < last; ++y)
                                for (int x = 0; x < over.width; ++x)
                                    if ((over.row(y)[x] >> 24) != 0xffu)
                                        return false;
                            return true;
                        });
    if (!opaque)
        return std::nullopt;
    return compositeOpaque(
        wand, layer.width(), layer.height(), op,
        [&](const pixels::Picture16& under, pixels::Blend blend) { pixels::blendOpaque(under, kPlaces, over, blend); });
}

std::optional<bool> compositeOpaqueWand(MagickWand* wand, MagickWand* layer, CompositeOperator op)
{
    Image* image = nullptr;
    const PixelPacket* values = opaqueWandPixels(layer, &image);
    if (!values)
        return std::nullopt;
    const pixels::Picture16 over{reinterpret_cast<std::uint16_t*>(const_cast<PixelPacket*>(values)),
                                 int(image->columns), int(image->rows)};
    return compositeOpaque(wand, over.width, over.height, op, [&](const pixels::Picture16& under, pixels::Blend blend) {
        pixels::blendOpaque(under, kPlaces, over, blend);
    });
}

std::optional<bool> motionBlurWand(MagickWand* wand, ChannelType channels, double radius, double sigma, double angle)
{
    // With opacity in the mask the library weights colours by their alpha; that stays with it.
    if ((channels & OpacityChannel) != 0)
        return std::nullopt;
    bool along = true;
    const bool done = withPixels(wand, [&](const pixels::Picture16& picture) {
        along = pixels::motionBlur(picture, colourPlaces(channels), radius, sigma, angle);
    });
    // motionBlur returns false for the cases it declines; if withPixels fails before the filter
    // runs, along stays true and the result is false, not nothing.
    if (!along)
        return std::nullopt;
    return done;
}

std::optional<bool> embossWand(MagickWand* wand, double radius, double sigma)
{
    bool opaque = true;
    const bool done = withPixels(wand, [&](const pixels::Picture16& picture) {
        // One past the last pixel of the last row; the loop below steps four values, one pixel, at
        // a time.
        const std::uint16_t* end = picture.at(0, picture.height);
        for (const std::uint16_t* p = picture.pixels; p != end && opaque; p += 4)
            opaque = p[kOpacity] == 0;
        // The scan stops at the first transparent pixel, and then the convolution is skipped.
        if (opaque)
            pixels::embossConvolve(picture, kColourPlaces, radius, sigma);
    });
    if (!opaque)
        return std::nullopt;
    // The && skips the equalisation when the pixel pass failed; removing SyncChannels from the
    // mask equalises each channel on its own.
    return done && MagickEqualizeImageChannel(wand, ChannelType(AllChannels & ~SyncChannels)) != MagickFalse;
}

bool oilPaintWand(MagickWand* wand, double radius)
{
    return withPixels(
        wand, [&](const pixels::Picture16& picture) { pixels::oilPaint(picture, radius, kRed, kGreen, kBlue); });
}

bool erodeWand(MagickWand* wand, ssize_t iterations)
{
    return withPixels(wand, [&](const pixels::Picture16& picture) {
        // A negative count is taken as 0.
        pixels::erodeSquare(picture, kColourPlaces, int(std::max<ssize_t>(0, iterations)));
    });
}

bool modulateWandPixels(MagickWand* wand, double brightness, double saturation)
{
    return withPixels(wand, [&](const pixels::Picture16& picture) {
        pixels::modulatePicture16(picture, kColourPlaces, brightness, saturation);
    });
}

bool halftoneWandPixels(MagickWand* wand, double pixelScale, bool grey, const pixels::HalftoneScreen (&screens)[3])
{
    return withPixels(wand, [&](const pixels::Picture16& picture) {
        pixels::halftone(picture, kRed, kGreen, kBlue, pixelScale, grey, screens);
    });
}
