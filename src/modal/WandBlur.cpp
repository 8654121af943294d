#include "WandBlur.h"

#include "IMEffectModule.h"
#include "pixels/BlurKernel.h"
#include "pixels/GaussianBlur.h"
#include "pixels/UnsharpMask.h"

#include <cmath>
#include <cstddef>
#include <optional>

namespace {

// Below this sigma the library's kernel is short enough to beat the recursive filter's fixed cost per
// pixel, and the sampled kernel and the recursive fit part by more than a level.
constexpr double kOwnBlurSigma = 4;

static_assert(sizeof(Quantum) == 2 && sizeof(PixelPacket) == 8, "four 16-bit values per pixel");
constexpr std::size_t kBlue = offsetof(PixelPacket, blue) / sizeof(Quantum);
constexpr std::size_t kGreen = offsetof(PixelPacket, green) / sizeof(Quantum);
constexpr std::size_t kRed = offsetof(PixelPacket, red) / sizeof(Quantum);
constexpr std::size_t kOpacity = offsetof(PixelPacket, opacity) / sizeof(Quantum);

// The library cuts its kernel at the radius, or where a tap falls below one 16-bit level: about 3 sigmas at
// a sigma of 300, 2.6 at 1000. The recursive blur has no end; it stands in where the cut leaves out little
// enough of the Gaussian (past 2.5 sigmas, 1.2 %) that a hard black and white edge moves by a level or so.
bool ownBlurFits(const IMEffectModule& engine, double radius, double sigma)
{
    sigma = std::fabs(sigma);
    return engine.usesOwnPixelCode() && sigma >= kOwnBlurSigma &&
           pixels::BlurKernel(radius, sigma).reach() >= 2.5 * sigma;
}

// The wand's picture as 16-bit values in the library's own buffer, or nothing where the library keeps
// more than four values a pixel or cannot hand its pixels out.
std::optional<pixels::Image16> wandValues(MagickWand* wand)
{
    Image* image = wand ? GetImageFromMagickWand(wand) : nullptr;
    if (!image || image->colorspace == CMYKColorspace || SetImageStorageClass(image, DirectClass) == MagickFalse)
        return std::nullopt;
    PixelPacket* pixels = GetAuthenticPixels(image, 0, 0, image->columns, image->rows, &image->exception);
    if (!pixels)
        return std::nullopt;
    return pixels::Image16{reinterpret_cast<std::uint16_t*>(pixels), int(image->columns), int(image->rows),
                           std::ptrdiff_t(image->columns)};
}

bool opaque(const pixels::Image16& values)
{
    const std::size_t count = std::size_t(values.width) * std::size_t(values.height);
    for (std::size_t i = 0; i < count; ++i)
        if (values.values[i * 4 + kOpacity] != 0)
            return false;
    return true;
}

// The values the library's convolution changes for `channel` without synchronisation: each colour of the
// mask, and the opacity where the mask and the picture have it.
pixels::ValueMask unsyncedValues(ChannelType channel, bool matte)
{
    pixels::ValueMask mask{};
    mask[kRed] = (channel & RedChannel) != 0;
    mask[kGreen] = (channel & GreenChannel) != 0;
    mask[kBlue] = (channel & BlueChannel) != 0;
    mask[kOpacity] = matte && (channel & OpacityChannel) != 0;
    return mask;
}

} // namespace

MagickBooleanType blurWand(const IMEffectModule& engine, MagickWand* wand, ChannelType channel, double radius,
                           double sigma)
{
    if (!ownBlurFits(engine, radius, sigma))
        return MagickBlurImageChannel(wand, channel, radius, sigma);
    Image* image = GetImageFromMagickWand(wand);
    const bool matte = image && image->matte != MagickFalse;
    // With synchronised channels the library weighs colours by their alpha, which only an opaque picture
    // leaves as a plain blur of every colour; anything else stays with the library.
    const bool synced = matte && (channel & SyncChannels) != 0;
    if (synced && (channel & (RedChannel | GreenChannel | BlueChannel)) != (RedChannel | GreenChannel | BlueChannel))
        return MagickBlurImageChannel(wand, channel, radius, sigma);
    const std::optional<pixels::Image16> values = wandValues(wand);
    if (!values || (synced && !opaque(*values)))
        return MagickBlurImageChannel(wand, channel, radius, sigma);
    pixels::ValueMask mask = unsyncedValues(channel, matte);
    if (synced)
        mask[kOpacity] = false; // all opaque, and blurring opaque leaves it so
    pixels::gaussianBlur(*values, std::fabs(sigma), mask);
    return SyncAuthenticPixels(image, &image->exception);
}

MagickBooleanType unsharpMaskWand(const IMEffectModule& engine, MagickWand* wand, ChannelType channel, double radius,
                                  double sigma, double gain, double threshold)
{
    // A threshold makes the result jump where twice the difference crosses it: the slightest change in the
    // blur moves such a pixel by the whole gain. The catalogue's masks have none.
    if (threshold > 0 || !ownBlurFits(engine, radius, sigma))
        return MagickUnsharpMaskImageChannel(wand, channel, radius, sigma, gain, threshold);
    const std::optional<pixels::Image16> values = wandValues(wand);
    if (!values)
        return MagickUnsharpMaskImageChannel(wand, channel, radius, sigma, gain, threshold);
    Image* image = GetImageFromMagickWand(wand);
    if (!pixels::unsharpMask(*values, std::fabs(sigma), unsyncedValues(channel, image->matte != MagickFalse), gain,
                             threshold))
        return MagickFalse;
    return SyncAuthenticPixels(image, &image->exception);
}
