#pragma once

#include "modal/EngineParams.h"
#include "platform/Geometry.h"
#include "render/RenderInputs.h"

#include <QImage>
#include <QSize>
#include <optional>
#include <vector>

class TextureCache;

// The layers of the render chain as functions of their inputs. The screen render and the full-size
// render run the same functions; nothing here reads a view or the live selection. A failed engine
// step passes its input on.
namespace render {

// A quarter turn counter-clockwise per 90 degrees, as exact pixel moves. Other values leave the
// picture unturned.
QImage turnImage(const QImage& picture, int nRation);
// Top and bottom exchanged, then left and right: the same bytes as the engine's codes 64 and 66.
QImage mirrorImage(const QImage& picture, bool isflip, bool isflop);

// The picture through every step in order at the engine's pixel scale `pixelScale`; a failing step
// ends the run with that step's input.
QImage runEffect(const std::vector<EffectStep>& steps, const QImage& input, double pixelScale);
// The same for a caller that hands its picture over: each step's result takes the place of its input
// at once, so besides the step's own copies only one picture is alive, and on a picture larger than a
// band the runs of steps that work pixel by pixel go over bands written in place, so the library's
// 16-bit copies are a band's. For full-size renders, where every picture left alive costs as much as
// the photograph. A step that fails on a band leaves that band as the step found it.
QImage runEffectReplacing(const std::vector<EffectStep>& steps, QImage picture, double pixelScale);
// The engine steps of an effect at `pixelScale`; `channelBefore` is the mask its first step's channel
// rule starts from (unset: the engine's last one).
std::vector<EngineParams> effectChain(const std::vector<EffectStep>& steps, std::optional<int> channelBefore,
                                      double pixelScale);
// The mask the engine holds after `steps` ran from `channelBefore`, by the channel rule alone.
int channelAfter(const std::vector<EffectStep>& steps, int channelBefore);
// The engine parameters for compositing a light record's picture (code 35 with the record's
// enumeration).
EngineParams compositeParams(const EffectStep& record);

// `texture` laid over `under` (the same size) by the compositing `params`, at most `bandPixels` pixels
// at a time: the library holds two 16-bit copies of what it composites, four times the picture at once
// when done in one pass. Every light's operator works pixel by pixel, so the bands give the pixels one
// pass would. The bands are written over `under` itself when the caller handed over its only
// reference, so no second picture is made. Null when a band fails.
constexpr qint64 kLightBandPixels = qint64(4) << 20;
QImage compositeInBands(const EngineParams& params, QImage under, const QImage& texture,
                        qint64 bandPixels = kLightBandPixels);
// The engine step `params`, which must work pixel by pixel (noise, a colour curve), over `picture` in
// bands of at most `bandPixels` pixels, written over the picture itself when the caller handed over its
// only reference: the library's 16-bit copies are then a band's, not the picture's. A band the engine
// refuses keeps its own pixels (the engine writes its error line).
QImage runPixelwiseInBands(const EngineParams& params, QImage picture, qint64 bandPixels = kLightBandPixels);
// True when the light whose picture is `name` (its "xmleffectimage") darkens the picture before its
// texture goes on.
bool lightDarkens(const QString& name);
// The light laid over `input` at the input's size. A texture that cannot be read, or a failed
// conversion, gives the input itself (unlit and not darkened).
QImage applyLight(const RenderInputs& inputs, const EffectStep& light, const QImage& input, TextureCache& cache);
// The same, with `darkened` the input already through the darkening effect (used only when the light
// darkens).
QImage applyLight(const RenderInputs& inputs, const EffectStep& light, const QImage& input, const QImage& darkened,
                  TextureCache& cache);

struct BorderResult {
    QImage image;
    bool applied = false;   // a selected border was drawn
    bool ninePiece = false; // the compositor ran, so the picture's size may have changed
};
// The picture brought to `size` (not truncated) and framed by every selected border record. A size
// under one pixel or a null picture applies nothing.
BorderResult applyBorders(const RenderInputs& inputs, const QImage& picture, platform::Size size, TextureCache& cache);

// A framed picture as the canvas shows it, in two layers with the text objects between them, as a
// save draws them: the picture at the framed size (a nine-piece border trims it about its centre)
// and the frame alone over a clear picture. Both null when no border was applied.
struct SplitBorder {
    QImage picture;
    QImage frame;
};
SplitBorder splitBorder(const RenderInputs& inputs, const QImage& input, const BorderResult& framed,
                        TextureCache& cache);

} // namespace render
