#pragma once

// The engine's Gaussian blurs. Internal to the engine: it includes the image library's headers.
#include <wand/MagickWand.h>

class IMEffectModule;

// The library's blur (its Gaussian along the rows, then along the columns) of the wand's picture, for
// the channels `channel`, with the library's radius rule (0 or less: the kernel is as wide as the
// Gaussian reaches above one 16-bit level). Where the kernel is wide and reaches at least three sigmas
// the picture's own 16-bit values are blurred in place by our recursive Gaussian, whose cost does not
// grow with sigma; otherwise, or when the engine is told to use the library, the library blurs.
MagickBooleanType blurWand(const IMEffectModule& engine, MagickWand* wand, ChannelType channel, double radius,
                           double sigma);

// The library's unsharp mask (its blur without channel synchronisation, then each channel pushed away from
// the blurred one by `gain` where twice their difference reaches `threshold` of the range), with the blur
// taken as blurWand takes it; a mask with a threshold stays with the library.
MagickBooleanType unsharpMaskWand(const IMEffectModule& engine, MagickWand* wand, ChannelType channel, double radius,
                                  double sigma, double gain, double threshold);
