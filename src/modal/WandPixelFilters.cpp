#include "WandPixelFilters.h"

#include "pixels/Emboss.h"
#include "pixels/Modulate.h"
#include "pixels/Morphology.h"
#include "pixels/MotionBlur.h"
#include "pixels/OilPaint.h"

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
    return ((channels & RedChannel) ? 1u << kRed : 0u) | ((channels & GreenChannel) ? 1u << kGreen : 0u) |
           ((channels & BlueChannel) ? 1u << kBlue : 0u);
}

constexpr unsigned kColourPlaces = (1u << kRed) | (1u << kGreen) | (1u << kBlue);

// Runs `filter` on the whole picture's own pixel buffer and hands it back to the library.
bool withPixels(MagickWand* wand, const std::function<void(const pixels::Picture16&)>& filter)
{
    Image* image = wand ? GetImageFromMagickWand(wand) : nullptr;
    if (!image || SetImageStorageClass(image, DirectClass) == MagickFalse)
        return false;
    PixelPacket* all = GetAuthenticPixels(image, 0, 0, image->columns, image->rows, &image->exception);
    if (!all)
        return false;
    filter({reinterpret_cast<std::uint16_t*>(all), int(image->columns), int(image->rows)});
    return SyncAuthenticPixels(image, &image->exception) != MagickFalse;
}

} // namespace

std::optional<bool> motionBlurWand(MagickWand* wand, ChannelType channels, double radius, double sigma, double angle)
{
    // With opacity in the mask the library weights colours by their alpha; that stays with it.
    if ((channels & OpacityChannel) != 0)
        return std::nullopt;
    bool along = true;
    const bool done = withPixels(wand, [&](const pixels::Picture16& picture) {
        along = pixels::motionBlur(picture, colourPlaces(channels), radius, sigma, angle);
    });
    if (!along)
        return std::nullopt;
    return done;
}

std::optional<bool> embossWand(MagickWand* wand, double radius, double sigma)
{
    bool opaque = true;
    const bool done = withPixels(wand, [&](const pixels::Picture16& picture) {
        const std::uint16_t* end = picture.at(0, picture.height);
        for (const std::uint16_t* p = picture.pixels; p != end && opaque; p += 4)
            opaque = p[kOpacity] == 0;
        if (opaque)
            pixels::embossConvolve(picture, kColourPlaces, radius, sigma);
    });
    if (!opaque)
        return std::nullopt;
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
