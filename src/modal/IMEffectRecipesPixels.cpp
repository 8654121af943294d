#include "IMEffectRecipesSteps.h"

namespace recipes {
namespace {

// Visits every pixel row by row and writes each row back before the next one, so a wand of any size
// needs only one row of pixel wands at a time.
template <typename Change> bool forEachPixel(MagickWand* wand, Change change)
{
    PixelIterator* iterator = NewPixelIterator(wand);
    if (!iterator)
        return false;
    size_t count = 0;
    while (PixelWand** row = PixelGetNextIteratorRow(iterator, &count)) {
        for (size_t x = 0; x < count; ++x) {
            MagickPixelPacket pixel;
            PixelGetMagickColor(row[x], &pixel);
            change(pixel);
            PixelSetMagickColor(row[x], &pixel);
        }
        PixelSyncIterator(iterator);
    }
    DestroyPixelIterator(iterator);
    return true;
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
