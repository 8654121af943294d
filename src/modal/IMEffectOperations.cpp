/*
 * Maps each single-operation effect code to one call into the image library or to the program's
 * own filters. Each table entry holds its code, the operation name that goes into failure lines,
 * whether it needs the second picture, and a function taking an EffectCall. The small accessors
 * read the engine's parameters, mask, flags, enumeration value and colour wands at the moment of
 * the call. The engine's dispatch builds the EffectCall, looks the code up with
 * findEffectOperation, refuses a compositing entry without its second wand, applies the entry and
 * reports a failure under the entry's name.
 */
#include "IMEffectOperations.h"

#include "WandBlur.h"
#include "WandPixelFilters.h"
#include "WandToneCurves.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace {

using Call = const EffectCall&;

// Reads the radius when the operation runs, not when the call is built; inside dispatch that is
// the value withScaledLengths has already multiplied by the pixel scale. The float widens to
// double exactly, and s, b and k below work the same way.
double r(Call c)
{
    return c.engine.radius();
}
double s(Call c)
{
    return c.engine.sigma();
}
double b(Call c)
{
    return c.engine.brightness();
}
double k(Call c)
{
    return c.engine.contrast();
}
// imchannel already holds the library's channel mask (run converts the catalogue index with
// channelMaskForIndex), so a plain cast is all that is needed.
ChannelType ch(Call c)
{
    return static_cast<ChannelType>(c.engine.imchannel());
}
// Turns the engine's bool into the library's boolean type; f1 is the flag most entries pass as
// invert, verbose or sharpen.
MagickBooleanType f1(Call c)
{
    return c.engine.imboolval1() ? MagickTrue : MagickFalse;
}
MagickBooleanType f2(Call c)
{
    return c.engine.imboolval2() ? MagickTrue : MagickFalse;
}
// One stored number serves as whichever enumeration an entry asks for: noise type, composite
// operator, filter, colourspace, statistic and so on.
template <typename Enum> Enum n(Call c)
{
    return static_cast<Enum>(c.engine.nenum());
}
// The pixel wands whose colours setColor1 and setColor2 wrote; shutdown destroys them, so they are
// only usable while the library runs.
const PixelWand* colour1(Call c)
{
    return c.engine.pw1();
}
const PixelWand* colour2(Call c)
{
    return c.engine.pw2();
}

// Levels are given in 8-bit terms; 256 x v - 1 takes them to the 16-bit range (255 reaches 65279, by
// design a little short of white).
double quantum(double value)
{
    // Worked values: 128 gives 32767, 10 gives 2559, and 0 gives -1, just below black.
    return 256.0 * value - 1.0;
}

// The noise call has no attenuation argument: the library reads it from the picture's "attenuate"
// setting, written in the C locale.
void setAttenuation(Call c)
{
    // The buffer starts zeroed and to_chars may write only up to the byte before the last, so the
    // string always stays terminated. to_chars writes the shortest form with a dot whatever the
    // locale: a radius of 0.5 becomes "0.5".
    char text[32] = {};
    std::to_chars(text, text + sizeof text - 1, c.engine.radius());
    MagickSetImageArtifact(c.wand, "attenuate", text);
}

MagickBooleanType filterDiamond(Call c)
{
    // A null kernel ends the step as a failure, which dispatch reports under this entry's name.
    KernelInfo* kernel = AcquireKernelInfo("Diamond:4");
    if (!kernel)
        return MagickFalse;
    const MagickBooleanType done = MagickFilterImageChannel(c.wand, ch(c), kernel);
    // The kernel is released whatever the filter returned, so a failed filter leaks nothing.
    DestroyKernelInfo(kernel);
    return done;
}

// The wand's polaroid call (library 6.9.11) never frees the drawing settings it copies; the same call
// one level down lets us free them. Its failure then carries no library description.
MagickBooleanType polaroid(Call c)
{
    // The drawing wand only serves to get settings: they are taken after DrawCircle so they carry
    // the circle, and since PeekDrawingWand hands out its own copy the wand can go at once.
    DrawingWand* drawing = NewDrawingWand();
    DrawCircle(drawing, r(c), s(c), b(c), k(c));
    DrawInfo* settings = PeekDrawingWand(drawing);
    DestroyDrawingWand(drawing);
    if (!settings)
        return MagickFalse;
    ExceptionInfo* exception = AcquireExceptionInfo();
    // r(c) is the angle PolaroidImage takes; it returns a new picture and leaves the wand's
    // picture untouched.
    Image* framed = PolaroidImage(GetImageFromMagickWand(c.wand), settings, r(c), exception);
    // The settings and the exception are released before the result is checked, so both failure
    // paths below free them.
    DestroyDrawInfo(settings);
    DestroyExceptionInfo(exception);
    if (!framed)
        return MagickFalse;
    // The framed picture reaches the wand's current image through a holder wand; the result is
    // taken before the holder and the framed picture are both released.
    MagickWand* holder = NewMagickWandFromImage(framed);
    const MagickBooleanType done = MagickSetImage(c.wand, holder);
    DestroyMagickWand(holder);
    DestroyImage(framed);
    return done;
}

// Motion blur, emboss and oil paint cost the square of their length (or more) in the library, and a
// full-size render multiplies lengths by its pixel scale: our own filters give the library's result at
// a cost that does not grow with the length.
MagickBooleanType motionBlur(Call c, ChannelType channels)
{
    // An empty optional means the own filter does not take this case and the library call below
    // runs; a value is the final result, false counting as a failure.
    if (c.engine.usesOwnPixelCode())
        if (const std::optional<bool> done = motionBlurWand(c.wand, channels, r(c), s(c), b(c)))
            return *done ? MagickTrue : MagickFalse;
    return MagickMotionBlurImageChannel(c.wand, channels, r(c), s(c), b(c));
}

MagickBooleanType emboss(Call c)
{
    if (c.engine.usesOwnPixelCode())
        if (const std::optional<bool> done = embossWand(c.wand, r(c), s(c)))
            return *done ? MagickTrue : MagickFalse;
    return MagickEmbossImage(c.wand, r(c), s(c));
}

// A level takes a power of every value it changes; on our own code it takes one of every 16-bit value.
MagickBooleanType level(Call c, ChannelType channels)
{
    // Own curves run only for channel masks fitsChannels accepts; any other mask sends
    // throughToneCurves to the library's level call.
    const bool ownCode = c.engine.usesOwnPixelCode() && WandToneCurves::fitsChannels(channels);
    return throughToneCurves(ownCode, c.wand,
                             [&](MagickWand* wand) {
                                 // r and b are the black and white points in 8-bit terms and s the
                                 // gamma, which stays as given. Example: r 10 and b 240 become
                                 // 2559 and 61439.
                                 return MagickLevelImageChannel(wand, channels, quantum(r(c)), s(c), quantum(b(c)));
                             })
               ? MagickTrue
               : MagickFalse;
}

MagickBooleanType oilPaint(Call c)
{
    // With own code enabled there is no fallback: the own filter's result is the step's result.
    if (c.engine.usesOwnPixelCode())
        return oilPaintWand(c.wand, r(c)) ? MagickTrue : MagickFalse;
    return MagickOilPaintImage(c.wand, r(c));
}

// Sorted by code for the binary search in findEffectOperation; sizes and offsets go through
// effectSize and effectInt, everything else is passed as a double.
constexpr EffectOperation kOperations[] = {
    {5, "MagickAdaptiveThresholdImage", false,
     [](Call c) { return MagickAdaptiveThresholdImage(c.wand, effectSize(r(c)), effectSize(s(c)), effectInt(b(c))); }},
    {7, "MagickAddNoiseImage", false,
     [](Call c) {
         // Written just before every noise call, so the attenuation follows the current radius and
         // never a previous step's.
         setAttenuation(c);
         return MagickAddNoiseImage(c.wand, n<NoiseType>(c));
     }},
    {8, "MagickAddNoiseImageChannel", false,
     [](Call c) {
         setAttenuation(c);
         return MagickAddNoiseImageChannel(c.wand, ch(c), n<NoiseType>(c));
     }},
    {13, "MagickAutoGammaImageChannel", false, [](Call c) { return MagickAutoGammaImageChannel(c.wand, ch(c)); }},
    {16, "MagickBlackThresholdImage", false, [](Call c) { return MagickBlackThresholdImage(c.wand, colour1(c)); }},
    {17, "MagickBlueShiftImage", false, [](Call c) { return MagickBlueShiftImage(c.wand, r(c)); }},
    {18, "MagickBlurImage", false, [](Call c) { return blurWand(c.engine, c.wand, DefaultChannels, r(c), s(c)); }},
    {19, "MagickBlurImageChannel", false, [](Call c) { return blurWand(c.engine, c.wand, ch(c), r(c), s(c)); }},
    {20, "MagickBorderImage", false,
     [](Call c) { return MagickBorderImage(c.wand, colour1(c), effectSize(r(c)), effectSize(s(c))); }},
    {21, "MagickBrightnessContrastImage", false,
     [](Call c) { return MagickBrightnessContrastImage(c.wand, r(c), s(c)); }},
    {22, "MagickBrightnessContrastImageChannel", false,
     [](Call c) { return MagickBrightnessContrastImageChannel(c.wand, ch(c), r(c), s(c)); }},
    {23, "MagickCharcoalImage", false, [](Call c) { return MagickCharcoalImage(c.wand, r(c), s(c)); }},
    {32, "MagickColorizeImage", false, [](Call c) { return MagickColorizeImage(c.wand, colour1(c), colour2(c)); }},
    {35, "MagickCompositeImage", true,
     [](Call c) {
         // Composites the second picture onto the working one at offset (r, s) truncated to whole
         // pixels, for example 3.9 and -2.5 giving 3 and -2. The entry is marked as using the
         // second picture, so dispatch has already refused a null one.
         return MagickCompositeImage(c.wand, c.second, n<CompositeOperator>(c), effectInt(r(c)), effectInt(s(c)));
     }},
    {36, "MagickCompositeImageChannel", true,
     [](Call c) {
         // The same as code 35, limited to the current channel mask.
         return MagickCompositeImageChannel(c.wand, ch(c), c.second, n<CompositeOperator>(c), effectInt(r(c)),
                                            effectInt(s(c)));
     }},
    {38, "MagickContrastImage", false, [](Call c) { return MagickContrastImage(c.wand, f1(c)); }},
    {44, "MagickCycleColormapImage", false, [](Call c) { return MagickCycleColormapImage(c.wand, effectInt(r(c))); }},
    {50, "MagickDistortImage", false,
     [](Call c) { return MagickDistortImage(c.wand, n<DistortImageMethod>(c), 4, c.list4.data(), f1(c)); }},
    {52, "MagickEdgeImage", false, [](Call c) { return MagickEdgeImage(c.wand, r(c)); }},
    {53, "MagickEmbossImage", false, emboss},
    {56, "MagickEqualizeImage", false, [](Call c) { return MagickEqualizeImage(c.wand); }},
    {57, "MagickEqualizeImageChannel", false, [](Call c) { return MagickEqualizeImageChannel(c.wand, ch(c)); }},
    {58, "MagickEvaluateImage", false,
     [](Call c) { return MagickEvaluateImage(c.wand, n<MagickEvaluateOperator>(c), r(c)); }},
    {59, "MagickEvaluateImageChannel", false,
     [](Call c) { return MagickEvaluateImageChannel(c.wand, ch(c), n<MagickEvaluateOperator>(c), r(c)); }},
    // The Unity kernel built from (6, 45, r, s, b) is a single cell of value 6: this code multiplies every
    // channel by six. It is the catalogue's strong brightening.
    {62, "MagickFilterImage", false, [](Call c) { return MagickFilterImage(c.wand, c.unity); }},
    {63, "MagickFilterImageChannel", false, filterDiamond},
    {64, "MagickFlipImage", false, [](Call c) { return MagickFlipImage(c.wand); }},
    {65, "MagickFloodfillPaintImage", false,
     [](Call c) {
         // Argument order: the current mask, fill colour1, fuzz r, border colour2, start point (s,
         // b) truncated, and f1 to invert the match.
         return MagickFloodfillPaintImage(c.wand, ch(c), colour1(c), r(c), colour2(c), effectInt(s(c)), effectInt(b(c)),
                                          f1(c));
     }},
    {66, "MagickFlopImage", false, [](Call c) { return MagickFlopImage(c.wand); }},
    // With the Fourier library present this leaves magnitude and phase in the wand; the read-back takes
    // the current picture.
    {67, "MagickForwardFourierTransformImage", false,
     [](Call c) {
         // The radius truncated decides the flag: 0.7 gives 0 and so false, 1.2 gives true.
         return MagickForwardFourierTransformImage(c.wand, effectInt(r(c)) != 0 ? MagickTrue : MagickFalse);
     }},
    {68, "MagickFrameImage", false,
     [](Call c) {
         // Frame width and height from r and s (a negative or NaN value becomes 0 through
         // effectSize), with inner and outer bevel from b and k.
         return MagickFrameImage(c.wand, colour1(c), effectSize(r(c)), effectSize(s(c)), effectInt(b(c)),
                                 effectInt(k(c)));
     }},
    {69, "MagickFunctionImage", false,
     [](Call c) { return MagickFunctionImage(c.wand, n<MagickFunction>(c), 4, c.list4.data()); }},
    {70, "MagickFunctionImageChannel", false,
     [](Call c) { return MagickFunctionImageChannel(c.wand, ch(c), n<MagickFunction>(c), 4, c.list4.data()); }},
    {71, "MagickGammaImage", false, [](Call c) { return MagickGammaImage(c.wand, r(c)); }},
    {72, "MagickGammaImageChannel", false, [](Call c) { return MagickGammaImageChannel(c.wand, ch(c), r(c)); }},
    // The same Gaussian in two one-dimensional passes: the library's two-dimensional kernel costs the
    // square of the blur's length, which a full-size render multiplies by its pixel scale.
    {73, "MagickGaussianBlurImage", false,
     [](Call c) { return blurWand(c.engine, c.wand, DefaultChannels, r(c), s(c)); }},
    {95, "MagickHaldClutImageChannel", true,
     [](Call c) { return MagickHaldClutImageChannel(c.wand, ch(c), c.second); }},
    {98, "MagickImplodeImage", false, [](Call c) { return MagickImplodeImage(c.wand, r(c)); }},
    {102, "MagickLevelImage", false, [](Call c) { return level(c, DefaultChannels); }},
    {103, "MagickLevelImageChannel", false, [](Call c) { return level(c, ch(c)); }},
    {106, "MagickMagnifyImage", false, [](Call c) { return MagickMagnifyImage(c.wand); }},
    {108, "MagickMinifyImage", false, [](Call c) { return MagickMinifyImage(c.wand); }},
    {110, "MagickModulateImage", false, [](Call c) { return MagickModulateImage(c.wand, r(c), s(c), b(c)); }},
    {113, "MagickMotionBlurImage", false, [](Call c) { return motionBlur(c, DefaultChannels); }},
    {114, "MagickMotionBlurImageChannel", false, [](Call c) { return motionBlur(c, ch(c)); }},
    {115, "MagickNegateImage", false, [](Call c) { return MagickNegateImage(c.wand, f1(c)); }},
    {116, "MagickNegateImageChannel", false, [](Call c) { return MagickNegateImageChannel(c.wand, ch(c), f1(c)); }},
    {121, "MagickOilPaintImage", false, oilPaint},
    {122, "MagickOpaquePaintImage", false,
     [](Call c) { return MagickOpaquePaintImage(c.wand, colour1(c), colour2(c), r(c), f1(c)); }},
    {123, "MagickOpaquePaintImageChannel", false,
     [](Call c) { return MagickOpaquePaintImageChannel(c.wand, ch(c), colour1(c), colour2(c), r(c), f1(c)); }},
    {125, "MagickOrderedPosterizeImageChannel", false,
     [](Call c) { return MagickOrderedPosterizeImageChannel(c.wand, ch(c), "o3x3,6"); }},
    {126, "MagickTransparentPaintImage", false,
     [](Call c) { return MagickTransparentPaintImage(c.wand, colour1(c), r(c), s(c), f1(c)); }},
    {130, "MagickPolaroidImage", false, polaroid},
    {131, "MagickPosterizeImage", false, [](Call c) { return MagickPosterizeImage(c.wand, effectSize(r(c)), f1(c)); }},
    {133, "MagickQuantizeImage", false,
     [](Call c) { return MagickQuantizeImage(c.wand, 256, n<ColorspaceType>(c), effectSize(s(c)), f1(c), f2(c)); }},
    {134, "MagickQuantizeImages", false,
     [](Call c) { return MagickQuantizeImages(c.wand, 256, n<ColorspaceType>(c), effectSize(s(c)), f1(c), f2(c)); }},
    // The radial blur under its current name.
    {135, "MagickRotationalBlurImage", false, [](Call c) { return MagickRotationalBlurImage(c.wand, r(c)); }},
    {136, "MagickRotationalBlurImageChannel", false,
     [](Call c) { return MagickRotationalBlurImageChannel(c.wand, ch(c), r(c)); }},
    {137, "MagickRaiseImage", false,
     [](Call c) {
         // Width and height from r and s, offset from b and k, and f1 chooses raised or sunken.
         return MagickRaiseImage(c.wand, effectSize(r(c)), effectSize(s(c)), effectInt(b(c)), effectInt(k(c)), f1(c));
     }},
    {138, "MagickRandomThresholdImage", false, [](Call c) { return MagickRandomThresholdImage(c.wand, r(c), s(c)); }},
    {139, "MagickRandomThresholdImageChannel", false,
     [](Call c) { return MagickRandomThresholdImageChannel(c.wand, ch(c), r(c), s(c)); }},
    // 60 dpi against the usual 72: the picture shrinks to 60/72 and the read-back fills the rest.
    {146, "MagickResampleImage", false,
     [](Call c) { return MagickResampleImage(c.wand, 60, 60, n<FilterTypes>(c), b(c)); }},
    // Always 100 x 100, whatever the picture; the read-back keeps the source's size.
    {148, "MagickResizeImage", false,
     [](Call c) { return MagickResizeImage(c.wand, 100, 100, n<FilterTypes>(c), r(c)); }},
    {149, "MagickRollImage", false, [](Call c) { return MagickRollImage(c.wand, effectInt(r(c)), effectInt(s(c))); }},
    {150, "MagickRotateImage", false, [](Call c) { return MagickRotateImage(c.wand, colour1(c), r(c)); }},
    {152, "MagickScaleImage", false,
     [](Call c) { return MagickScaleImage(c.wand, effectSize(r(c)), effectSize(s(c))); }},
    // Verbose (f1) prints the cluster statistics on the standard output.
    {153, "MagickSegmentImage", false,
     [](Call c) { return MagickSegmentImage(c.wand, n<ColorspaceType>(c), f1(c), r(c), s(c)); }},
    {156, "MagickSeparateImageChannel", false, [](Call c) { return MagickSeparateImageChannel(c.wand, ch(c)); }},
    {157, "MagickSepiaToneImage", false, [](Call c) { return MagickSepiaToneImage(c.wand, r(c)); }},
    {160, "MagickSetImageBackgroundColor", false,
     [](Call c) { return MagickSetImageBackgroundColor(c.wand, colour1(c)); }},
    {161, "MagickSetImageBias", false, [](Call c) { return MagickSetImageBias(c.wand, r(c)); }},
    {171, "MagickSetImageDelay", false, [](Call c) { return MagickSetImageDelay(c.wand, effectSize(r(c))); }},
    {187, "MagickSetImageOpacity", false, [](Call c) { return MagickSetImageOpacity(c.wand, r(c)); }},
    {193, "MagickSetImageScene", false, [](Call c) { return MagickSetImageScene(c.wand, effectSize(r(c))); }},
    {198, "MagickShadeImage", false, [](Call c) { return MagickShadeImage(c.wand, f1(c), r(c), s(c)); }},
    {199, "MagickShadowImage", false,
     [](Call c) { return MagickShadowImage(c.wand, r(c), s(c), effectInt(b(c)), effectInt(k(c))); }},
    {200, "MagickSharpenImage", false, [](Call c) { return MagickSharpenImage(c.wand, r(c), s(c)); }},
    {201, "MagickSharpenImageChannel", false,
     [](Call c) { return MagickSharpenImageChannel(c.wand, ch(c), r(c), s(c)); }},
    {202, "MagickShaveImage", false,
     [](Call c) { return MagickShaveImage(c.wand, effectSize(r(c)), effectSize(s(c))); }},
    {203, "MagickShearImage", false, [](Call c) { return MagickShearImage(c.wand, colour1(c), r(c), s(c)); }},
    {204, "MagickSigmoidalContrastImage", false,
     [](Call c) { return MagickSigmoidalContrastImage(c.wand, f1(c), r(c), s(c)); }},
    {205, "MagickSigmoidalContrastImageChannel", false,
     [](Call c) { return MagickSigmoidalContrastImageChannel(c.wand, ch(c), f1(c), r(c), s(c)); }},
    {206, "MagickSketchImage", false, [](Call c) { return MagickSketchImage(c.wand, r(c), s(c), b(c)); }},
    {207, "MagickSolarizeImage", false, [](Call c) { return MagickSolarizeImage(c.wand, r(c)); }},
    // The catalogue stores the method one below the library's number (0 is barycentric).
    {208, "MagickSparseColorImage", false,
     [](Call c) {
         // Worked example: a stored nenum of 0 reaches the library as method 1.
         const auto method = static_cast<SparseColorMethod>(c.engine.nenum() + 1);
         // The six numbers are the list6 that dispatch builds from the radius, sigma, brightness
         // and contrast and two fixed values.
         return MagickSparseColorImage(c.wand, ch(c), method, 6, c.list6.data());
     }},
    {209, "MagickSpliceImage", false,
     [](Call c) {
         // Splices a band of r by s pixels at offset (b, k), each truncated toward zero.
         return MagickSpliceImage(c.wand, effectSize(r(c)), effectSize(s(c)), effectInt(b(c)), effectInt(k(c)));
     }},
    {210, "MagickSpreadImage", false, [](Call c) { return MagickSpreadImage(c.wand, r(c)); }},
    {211, "MagickStatisticImageChannel", false,
     [](Call c) {
         // The statistic named by nenum over an r by s neighbourhood, both truncated to sizes.
         return MagickStatisticImageChannel(c.wand, ch(c), n<StatisticType>(c), effectSize(r(c)), effectSize(s(c)));
     }},
    {214, "MagickSwirlImage", false, [](Call c) { return MagickSwirlImage(c.wand, r(c)); }},
    {215, "MagickTintImage", false, [](Call c) { return MagickTintImage(c.wand, colour1(c), colour2(c)); }},
    {216, "MagickTransformImageColorspace", false,
     [](Call c) { return MagickTransformImageColorspace(c.wand, n<ColorspaceType>(c)); }},
    {220, "MagickThresholdImageChannel", false,
     [](Call c) { return MagickThresholdImageChannel(c.wand, ch(c), r(c)); }},
    {223, "MagickUniqueImageColors", false, [](Call c) { return MagickUniqueImageColors(c.wand); }},
    {224, "MagickUnsharpMaskImage", false,
     [](Call c) { return unsharpMaskWand(c.engine, c.wand, DefaultChannels, r(c), s(c), b(c), k(c)); }},
    {225, "MagickUnsharpMaskImageChannel", false,
     [](Call c) { return unsharpMaskWand(c.engine, c.wand, ch(c), r(c), s(c), b(c), k(c)); }},
    // The vignette has no channel variant: the mask plays no part.
    {226, "MagickVignetteImage", false,
     [](Call c) { return MagickVignetteImage(c.wand, r(c), s(c), effectInt(b(c)), effectInt(k(c))); }},
    {227, "MagickWaveImage", false, [](Call c) { return MagickWaveImage(c.wand, r(c), s(c)); }},
    {228, "MagickWhiteThresholdImage", false, [](Call c) { return MagickWhiteThresholdImage(c.wand, colour1(c)); }},
};

// Pins the entry count, so an entry added or removed without updating this number stops the build.
static_assert(std::size(kOperations) == 98, "every effect code of 5 to 228 with an operation has one entry");

// Checked at compile time: strictly increasing codes also rule out duplicates, which lower_bound
// could not tell apart.
constexpr bool sortedByCode()
{
    // Each pair of neighbours must rise; two entries with equal codes fail here too.
    for (std::size_t i = 1; i < std::size(kOperations); ++i)
        if (kOperations[i - 1].code >= kOperations[i].code)
            return false;
    return true;
}
static_assert(sortedByCode(), "the table is looked up by binary search");

} // namespace

// Null for any code without an entry, recipe codes included; dispatch handles those before it gets
// here.
const EffectOperation* findEffectOperation(int code)
{
    const auto* end = std::end(kOperations);
    // lower_bound returns the first entry whose code is not below the one asked for. Asking for 6
    // lands on the entry for 7, and asking for 229 returns end.
    const auto* found = std::lower_bound(std::begin(kOperations), end, code,
                                         [](const EffectOperation& op, int value) { return op.code < value; });
    // Both misses give null: 6 because the entry found holds 7, 229 because the search reached the
    // end.
    return found != end && found->code == code ? found : nullptr;
}
