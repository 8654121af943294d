#pragma once

#include "platform/ui/View.h"

class CropShapeView;

// The dimmed surround of the crop rectangle. Its frame is the carrier's, so its own coordinates are
// the carrier's. It keeps the rectangle exactly as the canvas gave it, in the canvas's coordinates,
// and hands every press, drag, release and move to the canvas.
class ShapeBgView : public platform::View {
public:
    using View::View;

    void setvRect(const platform::Rect& rect);
    // The crop rectangle in this view's (the carrier's) coordinates.
    platform::Rect shaperect() const;
    // The crop rectangle as kept, in the canvas's coordinates.
    const platform::Rect& canvasShaperect() const { return shaperect_; }
    void setShaperect(const platform::Rect& inCanvas) { shaperect_ = inCanvas; }
    void setCropShapeView(CropShapeView* view) { cropshapeview_ = view; }

    void mouseDown(const platform::Event& event) override;
    void mouseDragged(const platform::Event& event) override;
    void mouseUp(const platform::Event& event) override;
    void mouseMoved(const platform::Event& event) override;
    void draw(platform::Graphics& g, platform::Rect dirty) override;

private:
    platform::Rect shaperect_;
    platform::Rect vRect_;
    CropShapeView* cropshapeview_ = nullptr;
};
