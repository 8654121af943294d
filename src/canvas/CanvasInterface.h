#pragma once

#include "platform/Geometry.h"

#include <memory>
#include <vector>

class BigView;
class ShapeView;
class SuperView;

namespace platform {
class Button;
class Menu;
class ProgressIndicator;
class View;
} // namespace platform

// What the canvas brings to the main window besides itself: its fourteen tool buttons along the
// tool bar, the busy indicator with its Cancel button and the Edit menu of tool commands. Made and connected in the
// builder's phases; it owns what it made.
struct CanvasInterface {
    std::unique_ptr<platform::ProgressIndicator> ibprogress;
    // The Cancel button shown under the indicator while a file decodes.
    std::unique_ptr<platform::Button> ibcancel;
    // Open, Compare, Crop, Rotate, Flip, Flop, Save, Share, Print, Random, then the four panel
    // buttons: text, tilt-shift, vignette, adjustments.
    std::vector<std::unique_ptr<platform::Button>> buttons;
    std::unique_ptr<platform::Menu> editMenu;
    // The selection overlays: the outline, the hidden blue frame and the transparent sheet that holds
    // the keys.
    std::unique_ptr<ShapeView> shapeView;
    std::unique_ptr<platform::View> rectView;
    std::unique_ptr<BigView> bigView;

    CanvasInterface();
    ~CanvasInterface();
};

// Construct: the buttons, placed in a tool bar of `toolbarSize`, the indicator and the menu.
std::unique_ptr<CanvasInterface> makeCanvasInterface(platform::Size toolbarSize);

// Connect: the buttons join `toolview`, and the canvas gets its button, menu and indicator outlets
// and its buttons their actions, with the overlays and Edit > Select All Text. The other outlets and
// links are the builder's to set.
void connectCanvasInterface(CanvasInterface& parts, SuperView& canvas, platform::View* toolview);
