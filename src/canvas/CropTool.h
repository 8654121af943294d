#pragma once

#include "canvas/CanvasMouseRouter.h"
#include "canvas/CanvasTool.h"
#include "canvas/CropGeometry.h"
#include "canvas/VignetteNote.h"

#include <QImage>
#include <QString>
#include <optional>

class CropShapeView;
class DropDownButton;
class EffectArgumentView;
class ShapeBgView;
class SizeView;
class SuperView;

namespace platform {
class Menu;
class MenuItem;
class Services;
} // namespace platform

// Crop mode. Entering shows the whole file, unturned and plain, under the crop rectangle with its
// handles, dimmed surround and size label, with the crop bar in the panel slot and the tools off.
// Confirming cuts the rectangle out of the kept file bytes at full resolution, makes it the
// document's crop and re-renders; cancelling puts the crop in force before back. While crop mode is
// on, the canvas hands this tool its mouse events, which the canvas's router decides on. Main thread.
class CropTool : public CanvasTool {
public:
    struct Views {
        CropShapeView& cropshapeview;
        ShapeBgView& shapebgview;
        SizeView& sizeview;
        EffectArgumentView& eaview;
        platform::Menu& ratiomenu;
        DropDownButton& ibratiomenu;
    };
    CropTool(SuperView& canvas, platform::Services& services, const Views& views);

    // The Crop tool: enters crop mode.
    void cropImage();
    void cropOk();
    void cropCancel();
    // Hands the export controller the output size of the picture as it is now.
    void upSizeForOutput();

    // The ratio menu's items: `sender` is the chosen item (or its copy in the shown menu).
    void popupAction(QObject* sender);
    // Checks the item of the ratio in force at the last confirmed crop and writes its "RatioValue".
    void upPopMenuForCrop();
    // The orientation button: the rectangle turns to the other orientation, its ratio inverted.
    void cropDirection();
    void showSizeView();
    void hideSizeView();
    // The cursor for the pointer's place over the rectangle.
    void resetCursor();

    // CanvasTool.
    void activate() override {}
    void deactivate() override {}
    void draw(platform::Graphics&, platform::Rect) override {}
    bool mouseDown(const platform::Event& event) override;
    bool mouseDragged(const platform::Event& event) override;
    bool mouseUp(const platform::Event& event) override;
    bool mouseMoved(const platform::Event& event) override;
    bool keyDown(const platform::Event&) override { return false; }

private:
    CropGeometry geometry() const;
    CropGeometry::Ratio ratio() const;
    // The rectangle in force, in the canvas's coordinates.
    platform::Rect rect() const;
    // Shows `inCanvas` as the rectangle: surround, handles and label.
    void updateOverlay(const platform::Rect& inCanvas);
    canvasmouse::Decision route(canvasmouse::Kind kind, const platform::Event& event);
    void press(platform::Point p);
    void drag(const platform::Event& event);
    void release();
    // Leaving crop mode, either way: tools and bar back, overlay away.
    void leave();
    // The cut, or the crop in force, becomes the document's crop and is rendered.
    void applyCrop(const QImage& crop);
    // The text objects leave the picture while it is cropped: deselected and hidden, or shown again.
    void setTextObjectsHidden(bool hidden);
    void alertUnreadable();

    SuperView& canvas_;
    platform::Services& services_;
    Views views_;
    // The anchor of the crop drag under way ("mouse down", sic).
    platform::Point pointMoudown_;
    // The crop rectangle as the drag under way left it.
    platform::Rect newrect_;
    // The rectangle and ratio of the last confirmed crop, for the next entry.
    std::optional<platform::Rect> confirmedRect_;
    std::optional<double> confirmedDwh_;
    // The carrier before entering, and the unsaved-changes flag then, for Cancel.
    platform::Rect entryFrame_;
    bool entryChanged_ = false;
    // Entering shows the whole picture, which sets the vignette radius for its size; Cancel puts the
    // radius in force before back.
    std::optional<VignetteNote> entryVignette_;
};
