#pragma once

#include "platform/ui/View.h"

class ShapeBgView;

// The crop rectangle's frame, centre lines and eight round handles. Its frame is the rectangle grown
// by 6 points on every side, so the handles' circles fit inside it. It finds the handle under the
// pointer on every move and press, then hands the event to the canvas, which decides what it does.
class CropShapeView : public platform::View {
public:
    using View::View;

    // Moves the view; a new frame also renews its tracking area.
    void setvRect(const platform::Rect& rect);
    const platform::Rect& vRect() const { return vRect_; }
    // The handle found by the last test (0..7, 8 the move spot, -1 none).
    int nMousePointInAreaType() const { return nMousePointInAreaType_; }
    void setNMousePointInAreaType(int type) { nMousePointInAreaType_ = type; }
    bool isMouseDown() const { return isMouseDown_; }
    void setShapeBgView(ShapeBgView* view) { shapebgview_ = view; }

    void mouseDown(const platform::Event& event) override;
    void mouseDragged(const platform::Event& event) override;
    void mouseUp(const platform::Event& event) override;
    void mouseMoved(const platform::Event& event) override;
    void draw(platform::Graphics& g, platform::Rect dirty) override;

private:
    void testHandle(const platform::Event& event);

    int nMousePointInAreaType_ = -1;
    bool isMouseDown_ = false;
    platform::Point dragTrackingLocation_;
    platform::Rect vRect_;
    ShapeBgView* shapebgview_ = nullptr;
};
