#pragma once

// Internal to the engine: it includes the image library's headers.
#include <wand/MagickWand.h>

#include <array>
#include <cstdint>
#include <vector>

// Library operations that change each colour value by itself, whatever the pixel or the picture around
// it (levels, brightness and contrast), run on a ramp that holds every 16-bit value once instead of on
// the picture. The ramp then holds what the operations make of each value of each colour channel, and
// one pass on every core looks the picture's values up in it: the picture gets the library's own values
// bit for bit, while the library computes only 65536 pixels per operation (a level takes a power of
// every value it changes, more than the whole rest of a look at full size).
class WandToneCurves {
public:
    // A fresh ramp: every curve is the identity.
    WandToneCurves();
    ~WandToneCurves();
    WandToneCurves(const WandToneCurves&) = delete;
    WandToneCurves& operator=(const WandToneCurves&) = delete;

    // The ramp for the operations, opaque like a photograph; null when it could not be made. Operations
    // that change the opacity have no place on it: a picture's opacity varies where the ramp's does not.
    MagickWand* ramp() const { return ramp_; }

    // Looks the wand's red, green and blue up in the curves the ramp holds now; opacity stays. False
    // when the ramp or the wand's pixels cannot be had, the picture then unchanged.
    bool applyTo(MagickWand* wand) const;

    // Whether the operations of a channel mask belong on a ramp: they change no opacity.
    static bool fitsChannels(ChannelType channels) { return (channels & OpacityChannel) == 0; }

private:
    // Each colour's curve read back from the ramp; false when its pixels cannot be had.
    bool readCurves(std::array<std::vector<std::uint16_t>, 3>& curves) const;

    MagickWand* ramp_ = nullptr;
};

// Runs `operation` (a library call on a wand, as above) on a ramp and lays the result over `wand`, when
// `ownCode` is set; otherwise on `wand` itself. The operation's own result, false too when the curves
// could not be laid.
template <typename Operation> bool throughToneCurves(bool ownCode, MagickWand* wand, Operation operation)
{
    if (!ownCode)
        return operation(wand) != MagickFalse;
    const WandToneCurves curves;
    if (!curves.ramp())
        return operation(wand) != MagickFalse;
    const bool done = operation(curves.ramp()) != MagickFalse;
    return curves.applyTo(wand) && done;
}
