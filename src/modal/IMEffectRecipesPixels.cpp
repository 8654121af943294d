#include "IMEffectRecipesSteps.h"

#include "pixels/ParallelRows.h"

namespace recipes {
namespace {

// Changes every pixel as the library's pixel iterator would (each value read as a real number, written
// back rounded and clamped to 16 bits), but on the picture's own buffer and on every core: at full size
// the iterator's pixel wand per pixel cost more than the rest of a sketch.
template <typename Change> bool forEachPixel(MagickWand* wand, Change change)
{
    Image* image = wand ? GetImageFromMagickWand(wand) : nullptr;
    if (!image || SetImageStorageClass(image, DirectClass) == MagickFalse)
        return false;
    PixelPacket* all = GetAuthenticPixels(image, 0, 0, image->columns, image->rows, &image->exception);
    if (!all)
        return false;
    const auto width = std::size_t(image->columns);
    pixels::parallelRows(int(image->rows), 16, [&](int first, int last) {
        for (PixelPacket *p = all + std::size_t(first) * width, *end = all + std::size_t(last) * width; p != end; ++p) {
            MagickPixelPacket pixel{};
            pixel.red = MagickRealType(GetPixelRed(p));
            pixel.green = MagickRealType(GetPixelGreen(p));
            pixel.blue = MagickRealType(GetPixelBlue(p));
            pixel.opacity = MagickRealType(GetPixelOpacity(p));
            change(pixel);
            SetPixelRed(p, ClampToQuantum(pixel.red));
            SetPixelGreen(p, ClampToQuantum(pixel.green));
            SetPixelBlue(p, ClampToQuantum(pixel.blue));
            SetPixelOpacity(p, ClampToQuantum(pixel.opacity));
        }
    });
    return SyncAuthenticPixels(image, &image->exception) != MagickFalse;
}

} // namespace

bool greyPass(MagickWand* wand, Grey grey)
{
    return forEachPixel(wand, [grey](MagickPixelPacket& pixel) {
        const MagickRealType value = grey == Grey::Luma ? 0.299 * pixel.red + 0.587 * pixel.green + 0.114 * pixel.blue
                                                        : (pixel.red + pixel.green + pixel.blue) / 3;
        pixel.red = pixel.green = pixel.blue = value;
    });
}

bool opacityPass(MagickWand* wand, double opacity)
{
    return forEachPixel(wand, [opacity](MagickPixelPacket& pixel) { pixel.opacity = opacity; });
}

} // namespace recipes
