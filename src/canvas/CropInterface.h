#pragma once

#include "platform/Geometry.h"

#include <memory>

class CropShapeView;
class CropTool;
class EffectArgumentView;
class ShapeBgView;
class SizeView;
class SuperView;

namespace platform {
class Menu;
class Services;
} // namespace platform

// What crop mode brings to the canvas: the rectangle with its handles, the dimmed surround, the size
// label, the crop bar with its ratio menu, and the tool that runs them. Made and connected in the
// builder's phases; it owns what it made.
struct CropInterface {
    std::unique_ptr<CropShapeView> cropshapeview;
    std::unique_ptr<ShapeBgView> shapebgview;
    std::unique_ptr<SizeView> sizeview;
    std::unique_ptr<EffectArgumentView> eaview;
    // The picture's own ratio, a separator, "Free", 1:1, 3:2, 4:3 and 16:9, tagged 0 to 5.
    std::unique_ptr<platform::Menu> ratiomenu;
    std::unique_ptr<CropTool> tool;

    CropInterface();
    ~CropInterface();
};

// Construct: the views, the crop bar of `barSize` and the tool for `canvas`.
std::unique_ptr<CropInterface> makeCropInterface(SuperView& canvas, platform::Services& services,
                                                 platform::Size barSize);

// Connect: the canvas gets the crop views, the bar and its ratio button as outlets and the tool as its
// crop mode and crop-mode tool. The views join the canvas when it wakes; the bar wakes before it.
void connectCropInterface(CropInterface& parts, SuperView& canvas);
