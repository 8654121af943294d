#pragma once

#include "render/AdjustmentStages.h"
#include "render/RenderInputs.h"
#include "render/RenderLayers.h"

#include <QImage>
#include <QString>
#include <vector>

class TextureCache;
class EffectStep;

// True when a step of the effect draws random numbers, so two runs of it differ.
bool drawsRandomNumbers(const std::vector<EffectStep>& steps);

// The layers a render makes from one base picture, in stage order.
struct RenderedLayers {
    QImage base;            // turned and mirrored
    QImage effect;          // the selected effect over the base; null when none is selected
    QImage light;           // the selected light over the effect (or the base); null when none is selected
    QImage framed;          // the selected border over the adjusted layer; null when none is selected
    QImage tiltshift;       // the tilt-shift composition over the adjusted layer; null when it is off
    bool ninePiece = false; // the framed layer came from the compositor and may have its own size
    QImage adjusted;        // the adjustment stages over the unframed layer (that layer when they change nothing)

    // What the render ends with: the framed layer, else the adjusted one, else the last unframed one.
    const QImage& shown() const;
    const QImage& unframed() const;
};

// The render's stage list with every layer kept beside the inputs it was made from: asked again, a
// stage whose inputs did not change hands back its kept layer, so a border click re-runs only the
// border, a light click the light and the border, and an effect click everything after the base.
// Effects that draw random numbers run again on every request, so each click shows a new grain. The
// screen keeps one stack for the open document; a full-size render uses a fresh one.
class LayerStack {
public:
    // The turned and mirrored source.
    const QImage& base(const RenderInputs& inputs);
    // The selected effect over `input`; `input` itself when none is selected or it has no steps.
    const QImage& effect(const RenderInputs& inputs, const QImage& input);
    // The selected light over `input`, at the input's size; `input` itself when none is selected.
    const QImage& light(const RenderInputs& inputs, const QImage& input, TextureCache& cache);
    // The selected border around `input`, made at the input's own size, so the frame never changes
    // the picture's aspect; not applied when none is selected.
    const render::BorderResult& border(const RenderInputs& inputs, const QImage& input, TextureCache& cache);
    // The adjustment stages over `input` with the inputs' adjustment values: `input` itself when they
    // change nothing. Kept like the other layers, so a border click does not draw the noise anew.
    const QImage& adjusted(const RenderInputs& inputs, const QImage& input, const render::VignetteUse& vignette);
    // The tilt-shift composition over `input` when the inputs switch it on; `input` itself otherwise.
    // The blur is measured at the inputs' pixel scale, like the effect's lengths, and kept apart from
    // the composition, so a new focus area blends again without blurring.
    const QImage& tiltShift(const RenderInputs& inputs, const QImage& input);
    // `input` blurred with radius and sigma `b` (whole pixels at the pixel scale), kept until the
    // input, b or the scale changes.
    const QImage& tiltShiftBlur(const QImage& input, int b, double pixelScale = 1.0);

    // Every stage after the base, from `base`.
    RenderedLayers layersFrom(const RenderInputs& inputs, const QImage& base, TextureCache& cache);
    // Every stage, from the inputs' source.
    RenderedLayers render(const RenderInputs& inputs, TextureCache& cache);

    // Forgets every kept layer.
    void clear() { *this = LayerStack(); }

private:
    // What a stage's layer was made from: its input picture and the choices it ran with.
    struct Made {
        qint64 input = 0;
        int index = -1;
        int nRation = 0;
        bool isflip = false;
        bool isflop = false;
        QString resources;
        double pixelScale = 1.0;
        qint64 mask = 0;
        bool operator==(const Made&) const = default;
    };
    struct Kept {
        bool valid = false;
        Made made;
    };

    static bool reuse(const Kept& kept, const Made& made) { return kept.valid && kept.made == made; }
    // The light's input through the darkening effect, when the selected light darkens; else null.
    const QImage& darkened(const RenderInputs& inputs, const QImage& input);

    Kept baseKept_;
    QImage base_;
    Kept effectKept_;
    QImage effect_;
    Kept darkKept_;
    QImage dark_;
    Kept lightKept_;
    QImage light_;
    Kept borderKept_;
    render::BorderResult border_;
    // What the adjusted layer was made from.
    struct AdjustedMade {
        qint64 input = 0;
        AdjustmentArguments arguments;
        bool vignetteAllowed = true;
        std::optional<double> exportBaseWidth;
        double pixelScale = 1.0;
        bool operator==(const AdjustedMade&) const = default;
    };
    std::optional<AdjustedMade> adjustedKept_;
    QImage adjusted_;
    Kept tiltBlurKept_;
    QImage tiltBlur_;
    Kept tiltKept_;
    QImage tilt_;
};
