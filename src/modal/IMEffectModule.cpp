#include "IMEffectModule.h"
#include "EngineParams.h"

#include "IMEffectLengths.h"
#include "IMEffectOperations.h"
#include "IMEffectRecipes.h"
#include "OwnPixelCode.h"
#include "platform/services/MemorySettings.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

// Catalogue channel index (the position of the name in the library's channel type declaration) to the
// channel mask the engine holds.
constexpr std::array<int, 20> kChannelMasks = {
    0,                 // Undefined
    RedChannel,        // Red
    GrayChannel,       // Gray
    CyanChannel,       // Cyan
    GreenChannel,      // Green
    MagentaChannel,    // Magenta
    BlueChannel,       // Blue
    YellowChannel,     // Yellow
    AlphaChannel,      // Alpha
    OpacityChannel,    // Opacity
    MatteChannel,      // Matte
    BlackChannel,      // Black
    IndexChannel,      // Index
    CompositeChannels, // Composite channels
    AllChannels,       // All channels
    TrueAlphaChannel,  // True alpha
    RGBChannels,       // RGB channels
    GrayChannels,      // Gray channels
    SyncChannels,      // Sync channels
    DefaultChannels,   // Default channels
};

// Set once the library has been stopped; the engine then refuses every hand-off.
bool libraryStopped = false;
IMEffectModule* liveEngine = nullptr;

void storeColour(PixelWand* wand, const RGBAd& colour)
{
    if (!wand)
        return;
    PixelSetRed(wand, colour.r);
    PixelSetGreen(wand, colour.g);
    PixelSetBlue(wand, colour.b);
    PixelSetAlpha(wand, colour.a);
}

// The library reads our premultiplied bytes as straight colour, so an operation can leave a colour
// value above its alpha (brightening a half-transparent pixel, setting the opacity). Such a pixel is
// not valid premultiplied data; valid ones pass unchanged.
void clampToAlpha(QImage& image)
{
    auto* pixel = reinterpret_cast<std::uint32_t*>(image.bits());
    const auto count = static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height());
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t p = pixel[i];
        if (p >= 0xff000000u) // opaque: nothing can exceed its alpha
            continue;
        const std::uint32_t a = p >> 24;
        const std::uint32_t r = std::min((p >> 16) & 0xffu, a);
        const std::uint32_t g = std::min((p >> 8) & 0xffu, a);
        const std::uint32_t b = std::min(p & 0xffu, a);
        pixel[i] = (a << 24) | (r << 16) | (g << 8) | b;
    }
}

// The library's pixel caches are its largest blocks: give them memory the kernel may back with huge pages.
void* acquireAligned(const size_t size, const size_t alignment)
{
    return platform::acquireLargeBlock(size, alignment);
}

void releaseAligned(void* block)
{
    platform::releaseLargeBlock(block);
}

// The kernel made for every conversion, released with it.
struct KernelHolder {
    KernelInfo* kernel;
    ~KernelHolder()
    {
        if (kernel)
            DestroyKernelInfo(kernel);
    }
};

} // namespace

IMEffectModule& IMEffectModule::sharedIMEffectModule()
{
    // A function-local static is made once, under the runtime's own lock.
    static IMEffectModule engine;
    return engine;
}

std::recursive_mutex& IMEffectModule::engineLock()
{
    static std::recursive_mutex mutex;
    return mutex;
}

int IMEffectModule::channelMaskForIndex(int index, int currentMask)
{
    if (index < 0 || index >= static_cast<int>(kChannelMasks.size()))
        return currentMask;
    return kChannelMasks[static_cast<std::size_t>(index)];
}

IMEffectModule::IMEffectModule()
{
    // Made before the engine is complete, so it outlives the engine's own teardown.
    std::lock_guard guard(engineLock());
    // Started once for the life of the program: stopping the library while the colours exist aborts.
    SetMagickAlignedMemoryMethods(&acquireAligned, &releaseAligned);
    MagickWandGenesis();
    pw1_ = NewPixelWand();
    pw2_ = NewPixelWand();
    setColor1(RGBAd{1, 0, 0, 1});
    setColor2(RGBAd{0, 0, 1, 1});
    liveEngine = this;
    // The application object goes away before static teardown; stopping there keeps the library's
    // order right in the program and in the tests alike.
    if (QCoreApplication::instance())
        qAddPostRoutine(&IMEffectModule::shutdown);
}

IMEffectModule::~IMEffectModule()
{
    shutdown();
    liveEngine = nullptr;
}

void IMEffectModule::shutdown()
{
    std::lock_guard guard(engineLock());
    if (libraryStopped || !liveEngine)
        return;
    liveEngine->releaseConversionWands();
    liveEngine->pw1_ = DestroyPixelWand(liveEngine->pw1_);
    liveEngine->pw2_ = DestroyPixelWand(liveEngine->pw2_);
    MagickWandTerminus();
    libraryStopped = true;
}

void IMEffectModule::setDefaultValue()
{
    std::lock_guard guard(engineLock());
    imchannel_ = defaultImchannel;
    radius_ = 6;
    sigma_ = 5;
    brightness_ = 2;
    contrast_ = 2;
    neffectfunction_ = 0;
    imboolval1_ = true;
    imboolval2_ = false;
    nenum_ = 1;
}

void IMEffectModule::setColor1(std::optional<RGBAd> colour)
{
    color1_ = colour.value_or(RGBAd{0, 0, 0, 0});
    storeColour(pw1_, color1_);
}

void IMEffectModule::setColor2(std::optional<RGBAd> colour)
{
    color2_ = colour.value_or(RGBAd{0, 0, 0, 0});
    storeColour(pw2_, color2_);
}

void IMEffectModule::reportFailure(const char* file, const char* operation, unsigned long line, MagickWand* wand)
{
    failureReported_ = true;
    ExceptionType severity = UndefinedException;
    char* description = wand ? MagickGetException(wand, &severity) : nullptr;
    std::fprintf(stderr, "%s %s %lu %s\n", file, operation, line, description ? description : "");
    if (description)
        MagickRelinquishMemory(description);
}

MagickWand* IMEffectModule::initMagick_Wand_Local(const QImage& image)
{
    std::lock_guard guard(engineLock());
    if (image.isNull() || libraryStopped) {
        reportFailure(__FILE__, "initMagick_Wand_Local", __LINE__, nullptr);
        return nullptr;
    }
    // The pixel cache fails hard on sizes beyond the library's limits; check them first so such a
    // picture fails like any other conversion.
    const auto width = static_cast<MagickSizeType>(image.width());
    const auto height = static_cast<MagickSizeType>(image.height());
    if (width > MagickGetResourceLimit(WidthResource) || height > MagickGetResourceLimit(HeightResource) ||
        width * height > MagickGetResourceLimit(AreaResource)) {
        reportFailure(__FILE__, "initMagick_Wand_Local", __LINE__, nullptr);
        return nullptr;
    }
    QImage pixels = image;
    if (pixels.format() != QImage::Format_ARGB32_Premultiplied)
        pixels.convertTo(QImage::Format_ARGB32_Premultiplied);
    if (pixels.bytesPerLine() != image.width() * 4)
        pixels = pixels.copy();

    // Constituting the picture in one call aborts the process when the pixel cache cannot be had; growing
    // a one-pixel picture fails cleanly instead, and fills nothing the import then overwrites. White is
    // the background the library gives a constituted picture. On little-endian machines "BGRA" reads the
    // bytes of big-endian "ARGB" words: the premultiplied values go in unchanged.
    MagickWand* wand = NewMagickWand();
    PixelWand* background = NewPixelWand();
    PixelSetColor(background, "#ffffff");
    const char* failed = nullptr;
    if (!MagickNewImage(wand, 1, 1, background))
        failed = "MagickNewImage";
    else if (!MagickSetImageExtent(wand, image.width(), image.height()))
        failed = "MagickSetImageExtent";
    else if (!MagickImportImagePixels(wand, 0, 0, image.width(), image.height(), "BGRA", CharPixel, pixels.constBits()))
        failed = "MagickImportImagePixels";
    DestroyPixelWand(background);
    if (failed) {
        reportFailure(__FILE__, failed, __LINE__, wand);
        DestroyMagickWand(wand);
        return nullptr;
    }
    return wand;
}

bool IMEffectModule::terminusMagick_Wand_Local(MagickWand* wand)
{
    if (wand)
        DestroyMagickWand(wand);
    return true;
}

void IMEffectModule::releaseConversionWands()
{
    terminusMagick_Wand_Local(magick_wand_local1_);
    terminusMagick_Wand_Local(magick_wand_local2_);
    magick_wand_local1_ = nullptr;
    magick_wand_local2_ = nullptr;
}

QImage IMEffectModule::getEffectImage(const QImage& source, const QImage&)
{
    std::lock_guard guard(engineLock());
    // Always the source's size: the region starts at the result's top-left corner; the library's
    // virtual pixels fill what a shrunken result lacks and an enlarged one is cut.
    QImage result = platform::newPixelImage(source.width(), source.height());
    const bool read = !result.isNull() && magick_wand_local1_ &&
                      MagickExportImagePixels(magick_wand_local1_, 0, 0, source.width(), source.height(), "BGRA",
                                              CharPixel, result.bits()) == MagickTrue;
    if (!read) {
        reportFailure(__FILE__, "MagickExportImagePixels", __LINE__, magick_wand_local1_);
        releaseConversionWands();
        return QImage();
    }
    releaseConversionWands();
    clampToAlpha(result);
    return result;
}

QImage IMEffectModule::run(const EngineParams& params, const QImage& source, const QImage& second)
{
    std::lock_guard guard(engineLock());
    setNeffectfunction(params.neffectfunction);
    setImchannel(channelMaskForIndex(params.channelIndex, params.channelBefore.value_or(imchannel_)));
    if (params.radius)
        setRadius(*params.radius);
    if (params.sigma)
        setSigma(*params.sigma);
    if (params.brightness)
        setBrightness(*params.brightness);
    if (params.contrast)
        setContrast(*params.contrast);
    if (params.nenum)
        setNenum(*params.nenum);
    if (params.imboolval1)
        setImboolval1(*params.imboolval1);
    if (params.imboolval2)
        setImboolval2(*params.imboolval2);
    if (params.color1)
        setColor1(*params.color1);
    if (params.color2)
        setColor2(*params.color2);
    pixelScale_ = std::isfinite(params.pixelScale) && params.pixelScale > 0 ? params.pixelScale : 1.0;
    QImage result = ConvertImageEffects(source, second);
    pixelScale_ = 1.0;
    return result;
}

QImage IMEffectModule::run(const std::vector<EngineParams>& chain, const QImage& source)
{
    std::lock_guard guard(engineLock());
    QImage current = source;
    for (const EngineParams& params : chain) {
        const QImage next = run(params, current);
        if (next.isNull())
            break;
        current = next;
    }
    return current;
}

template <typename Work> auto IMEffectModule::withScaledLengths(int code, Work work)
{
    const EffectParameters asSet{radius_, sigma_, brightness_, contrast_};
    const EffectParameters scaled = scaledParameters(code, asSet, pixelScale_);
    radius_ = scaled.radius;
    sigma_ = scaled.sigma;
    brightness_ = scaled.brightness;
    contrast_ = scaled.contrast;
    auto result = work();
    // Recipes may write the parameters on purpose; those writes stay.
    if (!isRecipeCode(code)) {
        radius_ = asSet.radius;
        sigma_ = asSet.sigma;
        brightness_ = asSet.brightness;
        contrast_ = asSet.contrast;
    }
    return result;
}

QImage IMEffectModule::ConvertImageEffects(const QImage& source, const QImage& secondimage)
{
    std::lock_guard guard(engineLock());
    failureReported_ = false;
    if (source.isNull()) {
        reportFailure(__FILE__, "ConvertImageEffects", __LINE__, nullptr);
        return QImage();
    }
    if (usesOwnPixelCode_) {
        QImage own = withScaledLengths(neffectfunction_, [&] {
            return ownPixelCode(neffectfunction_, {radius_, sigma_, brightness_, contrast_}, source);
        });
        if (!own.isNull())
            return own;
    }
    magick_wand_local1_ = initMagick_Wand_Local(source);
    if (magick_wand_local1_ && !secondimage.isNull())
        magick_wand_local2_ = initMagick_Wand_Local(secondimage);
    if (!magick_wand_local1_ || (!secondimage.isNull() && !magick_wand_local2_)) {
        releaseConversionWands();
        return QImage();
    }
    if (!runOperation(neffectfunction_)) {
        if (!failureReported_)
            reportFailure(__FILE__, "ConvertImageEffects", __LINE__, magick_wand_local1_);
        releaseConversionWands();
        return QImage();
    }
    return getEffectImage(source, secondimage);
}

bool IMEffectModule::runOperation(int code)
{
    return withScaledLengths(code, [&] { return dispatch(code); });
}

bool IMEffectModule::dispatch(int code)
{
    // The lists are built from the current parameters before the code is looked at. The sums are taken
    // in single precision, as the parameters are stored.
    GeometryInfo geometry{};
    geometry.rho = 6;
    geometry.sigma = 45;
    geometry.xi = radius_;
    geometry.psi = sigma_;
    geometry.chi = brightness_;
    const KernelHolder unity{AcquireKernelBuiltIn(UnityKernel, &geometry)};
    const EffectCall call{
        *this,
        magick_wand_local1_,
        magick_wand_local2_,
        {double(radius_ + 2.0f), double(sigma_ + 3.0f), double(brightness_ + 2.0f), double(contrast_ + 1.0f)},
        {double(radius_ + 2.0f), double(sigma_ + 2.0f), -157.62032765799472, -0.4975379836532773, double(brightness_),
         double(contrast_)},
        unity.kernel};

    if (isRecipeCode(code))
        return runRecipe(*this, magick_wand_local1_, magick_wand_local2_, code);
    const EffectOperation* operation = findEffectOperation(code);
    if (!operation) {
        reportFailure(__FILE__, "ConvertImageEffects", __LINE__, nullptr);
        return false;
    }
    // A compositing code without its second picture would hand the library a null wand.
    if (operation->usesSecond && !magick_wand_local2_) {
        reportFailure(__FILE__, operation->name, __LINE__, nullptr);
        return false;
    }
    if (operation->apply(call) != MagickTrue) {
        reportFailure(__FILE__, operation->name, __LINE__, magick_wand_local1_);
        return false;
    }
    return true;
}
