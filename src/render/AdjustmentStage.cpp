/*
 * Copies the adjustment values into one colour graph and renders it in a single pass.
 */
#include "render/AdjustmentStage.h"

#include "pixels/ColorGraph.h"

namespace render {

QImage applyAdjustments(const QImage& source, const AdjustmentArguments& arguments, double pixelScale)
{
    pixels::ColorGraph graph;
    graph.controls.brightness = arguments.argbright;
    graph.controls.contrast = arguments.argcontrast;
    graph.controls.saturation = arguments.argsaturation;
    graph.exposure = arguments.argexposure;
    graph.sharpness = arguments.argsharpen;
    // The noise, vignette and tilt-shift values are not read here; runAdjustmentStages and later
    // stages apply them.
    graph.sharpenScale = pixelScale;
    return pixels::renderColorGraph(source, graph);
}

} // namespace render
