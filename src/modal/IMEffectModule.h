#pragma once

#include <QImage>

#include <mutex>
#include <optional>
#include <vector>

// The wand types stay opaque here: libraries that include this header do not see the image library.
typedef struct _MagickWand MagickWand;
typedef struct _PixelWand PixelWand;

struct EngineParams;

// A colour as the engine keeps it: components from 0 to 1 in double precision, never rounded through
// an 8- or 16-bit colour type, so recipe colours reach the library exactly as written.
struct RGBAd {
    double r, g, b, a;
};

// The one image engine: it holds the parameters of one effect step and applies it to a picture through
// the image library. Every use is serialised by engineLock(). Code outside the engine goes through
// run(), which takes the lock itself; the setters and ConvertImageEffects serve run() and the recipes,
// which already hold it (it is recursive, so a chain of steps holds it throughout).
class IMEffectModule {
public:
    static IMEffectModule& sharedIMEffectModule();

    // The step's parameters set and the step applied, under the engine lock: null on failure (the
    // caller keeps its input).
    QImage run(const EngineParams& params, const QImage& source, const QImage& second = QImage());
    // Every step in turn under one hold of the lock; a failing step ends the chain with its input.
    QImage run(const std::vector<EngineParams>& chain, const QImage& source);
    static std::recursive_mutex& engineLock();

    // A catalogue channel index (0 to 19) as the library's channel mask; any other index keeps
    // currentMask, so a step without a valid channel runs on the mask of the step before it.
    static int channelMaskForIndex(int index, int currentMask);

    // Destroys the two colours, then stops the library. Runs when the application object goes away
    // (registered when the engine is made) and again harmlessly from the engine's own teardown; after
    // it every conversion fails cleanly.
    static void shutdown();

    float radius() const { return radius_; }
    void setRadius(float value) { radius_ = value; }
    float sigma() const { return sigma_; }
    void setSigma(float value) { sigma_ = value; }
    float brightness() const { return brightness_; }
    void setBrightness(float value) { brightness_ = value; }
    float contrast() const { return contrast_; }
    void setContrast(float value) { contrast_ = value; }
    bool imboolval1() const { return imboolval1_; }
    void setImboolval1(bool value) { imboolval1_ = value; }
    bool imboolval2() const { return imboolval2_; }
    void setImboolval2(bool value) { imboolval2_ = value; }
    int neffectfunction() const { return neffectfunction_; }
    void setNeffectfunction(int value) { neffectfunction_ = value; }
    // The library's channel mask, not the catalogue's index (see channelMaskForIndex).
    int imchannel() const { return imchannel_; }
    void setImchannel(int mask) { imchannel_ = mask; }
    int nenum() const { return nenum_; }
    void setNenum(int value) { nenum_ = value; }

    // Whether the codes the program computes itself (vignette, modulate, sepia) run on its own pixel
    // code (the default) or through the library, which the tests hold the own code to.
    bool usesOwnPixelCode() const { return usesOwnPixelCode_; }
    void setUsesOwnPixelCode(bool value) { usesOwnPixelCode_ = value; }

    // The pixel scale of the step run() is converting (EngineParams::pixelScale); 1 outside run(), so
    // a conversion started directly works on the numbers as set.
    double pixelScale() const { return pixelScale_; }

    // The channel mask setDefaultValue restores.
    static constexpr int defaultImchannel = 1;
    // Restores every parameter's default; the two colours keep their values. Takes the engine lock.
    void setDefaultValue();

    // A missing colour stores 0, 0, 0, 0.
    void setColor1(std::optional<RGBAd> colour);
    void setColor2(std::optional<RGBAd> colour);
    RGBAd color1() const { return color1_; }
    RGBAd color2() const { return color2_; }
    PixelWand* pw1() const { return pw1_; }
    PixelWand* pw2() const { return pw2_; }

    // The working and second picture of the conversion under way (null outside a conversion).
    MagickWand* magick_wand_local1() const { return magick_wand_local1_; }
    MagickWand* magick_wand_local2() const { return magick_wand_local2_; }

    // A new wand holding the picture's premultiplied bytes, unchanged; the caller owns it and gives it
    // back with terminusMagick_Wand_Local. Null, with the failure line written, for a null picture, a
    // size beyond the library's limits or a failed hand-off. The library is already running while the
    // engine exists; callers never stop it (shutdown() does, once, at exit).
    MagickWand* initMagick_Wand_Local(const QImage& image);
    bool terminusMagick_Wand_Local(MagickWand* wand);

    // Reads the working picture back at the source's pixel size, then releases the conversion's wands.
    QImage getEffectImage(const QImage& source, const QImage& secondimage);

    // Applies the current effect code; null on failure (the caller keeps its input).
    QImage ConvertImageEffects(const QImage& source, const QImage& secondimage = QImage());

    // Writes the failure line "<file> <operation> <line> <library's description>" to the standard
    // error stream; the description comes from wand (empty when it is null or holds no error). One
    // line per failed conversion: a conversion that fails without having reported one gets a line
    // from the engine.
    void reportFailure(const char* file, const char* operation, unsigned long line, MagickWand* wand);

    IMEffectModule(const IMEffectModule&) = delete;
    IMEffectModule& operator=(const IMEffectModule&) = delete;

private:
    IMEffectModule();
    ~IMEffectModule();

    bool runOperation(int code);
    // Runs `work` with the step's pixel lengths multiplied by the pixel scale, for this one call: the
    // parameters the caller set are what a following step at another scale must see.
    template <typename Work> auto withScaledLengths(int code, Work work);
    bool dispatch(int code);
    void releaseConversionWands();

    MagickWand* magick_wand_local1_ = nullptr;
    MagickWand* magick_wand_local2_ = nullptr;
    PixelWand* pw1_ = nullptr;
    PixelWand* pw2_ = nullptr;
    int imchannel_ = 1;
    float radius_ = 6;
    float sigma_ = 5;
    float brightness_ = 2;
    float contrast_ = 2;
    int neffectfunction_ = 0;
    bool imboolval1_ = true;
    bool imboolval2_ = false;
    int nenum_ = 1;
    double pixelScale_ = 1.0;
    RGBAd color1_{};
    RGBAd color2_{};
    bool failureReported_ = false;
    bool usesOwnPixelCode_ = true;
};
