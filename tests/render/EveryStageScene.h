#pragma once

#include "modal/TextureCache.h"
#include "render/EffectData.h"
#include "render/FullSizeRender.h"
#include "render/LayerStack.h"
#include "render/TextLayout.h"
#include "render/TextObjects.h"
#include "render/TiltShiftGeometryModel.h"
#include "render/TiltShiftMask.h"

#include <QFont>
#include <QPainter>
#include <vector>

// A picture with every stage on at once: an effect, a light, each adjustment, the vignette, tilt-shift
// (a turned band or an ellipse), a turned text object with stroke and glow, a caption reaching into
// the frame and a nine-piece border, rendered as the screen shows it and as a save makes it. Shared by the size test
// and the size sheet.
namespace everystage {

struct Scene {
    RenderInputs inputs;
    TextObjectsSnapshot text;
};

inline std::vector<EffectStep> effectNamed(const EffectData& data, const QString& name)
{
    std::vector<EffectStep> found;
    for (const Effect& effect : data.effectarray())
        if (effect.back()->type() == name)
            for (const EffectStepPtr& step : effect)
                found.push_back(*step);
    return found;
}

inline const EffectStep* recordNamed(const EffectData& data, const QString& name)
{
    for (const EffectStepPtr& step : data.lightandborderarray())
        if (step->name() == name)
            return step.get();
    return nullptr;
}

// The editor's area at the canvas's size in points, as the mask the render stretches.
inline QImage tiltShiftArea(QSize canvas, bool band)
{
    TiltShiftGeometryModel area;
    area.setBounds({double(canvas.width()), double(canvas.height())});
    area.setIsLiner(band);
    area.upSizeForFirst();
    if (band) // turned, so the transitions run across the picture's grid
        area.updateViews(area.innerView().frame, area.outerView().frame, true, 20);
    return tiltShiftMask(area);
}

// "Tavrin" in white with a blue stroke and a yellow glow, turned by 30 degrees, and a caption at the
// frame, sized to the canvas.
inline TextObjectsSnapshot turnedText(QSize canvas)
{
    const double unit = canvas.width() / 320.0;
    TextObjectsSnapshot objects;
    objects.frameWidth = canvas.width();
    const std::optional<TextLayoutResult> layout =
        layoutText(QStringLiteral("Tavrin"), QFont(QStringLiteral("DejaVu Sans"), int(36 * unit)), 1);
    if (!layout)
        return objects;
    TextObjectSnapshot node;
    node.art.letters = layout->letters;
    node.art.boundRect = platform::Rect(0, 0, layout->bound.width() + 25, layout->bound.height() + 25);
    TextArtStyle& style = node.art.style;
    style.isShadow_t = false;
    style.isGlow_t = true;
    style.glowBlur_t = float(8 * unit);
    style.glowWidth_t = float(3 * unit);
    style.glowColor_t = TextArtColor::rgb(1, 0.8, 0.1);
    style.strokeWidth_t = float(3 * unit);
    style.strokeColor_t = TextArtColor::rgb(0.1, 0.1, 0.6);
    style.noGradientColor_t = TextArtColor::rgb(1, 1, 1);
    node.boundSize = node.art.boundRect.size;
    node.origin = {90 * unit, 40 * unit};
    node.frameRotation = 30;
    objects.nodes.push_back(node);

    // A caption from beyond the left edge into the picture: the frame covers its start.
    const std::optional<TextLayoutResult> caption =
        layoutText(QStringLiteral("Caption"), QFont(QStringLiteral("DejaVu Sans"), int(28 * unit)), 1);
    if (!caption)
        return objects;
    TextObjectSnapshot edge;
    edge.art.letters = caption->letters;
    edge.art.boundRect = platform::Rect(0, 0, caption->bound.width() + 25, caption->bound.height() + 25);
    edge.art.style.isShadow_t = false;
    edge.art.style.isStroke_t = false;
    edge.art.style.noGradientColor_t = TextArtColor::rgb(0.9, 0.1, 0.5);
    edge.boundSize = edge.art.boundRect.size;
    edge.origin = {-24 * unit, 20 * unit};
    objects.nodes.push_back(edge);
    return objects;
}

// The scene on `display`, the display copy at the canvas's size. Records the catalogue lacks are left
// out; callers check.
inline Scene makeScene(const EffectData& data, const QImage& display, bool band, const QString& resourcesPath)
{
    Scene scene;
    RenderInputs& inputs = scene.inputs;
    inputs.resourcesPath = resourcesPath;
    inputs.source = display;
    inputs.displayWidth = display.width();
    inputs.neffectselectedindex = 0;
    inputs.effect = effectNamed(data, QStringLiteral("Toy Camera"));
    if (data.effectarray().size() > 1)
        inputs.darkeffect = effectNamed(data, data.effectarray()[1].back()->type());
    inputs.nlightselectedindex = 0;
    if (const EffectStep* light = recordNamed(data, QStringLiteral("Warm Dust")))
        inputs.light = *light;
    inputs.nborderselectedindex = 0;
    if (const EffectStep* border = recordNamed(data, QStringLiteral("Rounded Corners")))
        inputs.borders.push_back(*border);
    AdjustmentArguments& a = inputs.adjustments;
    a.argbright = 0.03;
    a.argcontrast = 1.1;
    a.argsaturation = 1.2;
    a.argexposure = 0.2;
    a.argsharpen = 0.8;
    a.argnoise = 1;
    a.enableargvignette = true;
    a.argvignette = 0.9 * display.width();
    a.vignettecolor = QColor(20, 30, 90);
    a.enabletiltshiftblur = true;
    a.tiltshiftblur = 12;
    inputs.tiltshiftmask = tiltShiftArea(display.size(), band);
    scene.text = turnedText(display.size());
    return scene;
}

inline bool complete(const Scene& scene)
{
    return !scene.inputs.source.isNull() && !scene.inputs.effect.empty() && scene.inputs.light &&
           !scene.inputs.borders.empty() && !scene.text.nodes.empty();
}

// What the screen shows: its own stages on the display copy, then the framed picture in the canvas's
// two layers with the text object drawn between them at its size in points.
inline QImage canvasRender(const Scene& scene, TextureCache& cache)
{
    LayerStack stack;
    const RenderInputs& inputs = scene.inputs;
    const QImage& base = stack.base(inputs);
    const QImage& lit = stack.light(inputs, stack.effect(inputs, base), cache);
    const QImage picture = stack.tiltShift(inputs, stack.adjusted(inputs, lit, render::VignetteUse{}));
    const render::SplitBorder split = render::splitBorder(inputs, picture, stack.border(inputs, picture, cache), cache);
    QImage shown = split.frame.isNull() ? picture : split.picture;
    drawTextObjects(shown, scene.text, 1.0);
    if (!split.frame.isNull()) {
        QPainter painter(&shown);
        painter.drawImage(0, 0, split.frame);
    }
    return shown;
}

// The save at the size of `full`, the photograph the display copy was made from.
inline QImage savedRender(const Scene& scene, const QImage& full, TextureCache& cache)
{
    RenderSnapshot snapshot;
    snapshot.inputs = scene.inputs;
    snapshot.iscroped = true;
    snapshot.cropimage = full;
    snapshot.text = scene.text;
    return renderFullSize(snapshot, cache);
}

} // namespace everystage
