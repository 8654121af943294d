#pragma once

#include "canvas/ObjectGeometry.h"
#include "platform/ui/View.h"

// The selection outline: the selected object's rectangle with a 40-point margin on every side, turned
// with the object. It strokes the object's rectangle in white, then marching ants with the five
// handle icons, or a plain yellow frame; one redraw advances the ants by one point clockwise. Its
// presses, drags and moves go on to the canvas, so the handles in the margin work. Layer-backed: the
// ants advance only when the canvas's timer asks for a redraw, not at every repaint.
//
// It paints and takes presses only within the picture's area, so it never covers the window's header or
// the effect browser; a handle whose point lies outside that area is drawn, and hit, just inside it, so
// it stays reachable.
class ShapeView : public platform::View {
public:
    explicit ShapeView(const platform::Rect& frame = {});

    void awakeFromNib() override;
    void draw(platform::Graphics& g, platform::Rect dirty) override;

    // Ants and icons, or the plain yellow frame.
    bool wj() const { return wj_; }
    void setWj(bool ants) { wj_ = ants; }
    // The ants are black, or blue.
    bool colorChange() const { return colorChange_; }
    void setColorChange(bool black) { colorChange_ = black; }
    // Draws nothing at all.
    bool isTansParent() const { return isTansParent_; }
    void setIsTansParent(bool transparent) { isTansParent_ = transparent; }
    // The redraw counter, 0 to 99, and the phase toggle of the dashes.
    int i() const { return i_; }
    bool change() const { return change_; }

    // The picture's area in the superview's coordinates; empty for no limit.
    void setVisibleArea(const platform::Rect& inSuperview);
    // The five handles where they are drawn and hit, in the outline's own coordinates.
    objectgeometry::Handles placedHandles() const;
    // The handle (0, 2, 5, 6, 7) under a point in the outline's own coordinates, -1 none.
    int handleAt(platform::Point inOutline) const;

    View* hitTest(platform::Point inSuperview) override;

    // Whether the ants paint the point at distance d from a side's starting corner, at shift s.
    static bool antPainted(double d, int s);

protected:
    void viewGeometryChanged() override;

private:
    bool wj_ = true;
    bool colorChange_ = false;
    bool isTansParent_ = false;
    int i_ = 0;
    bool change_ = false;
    // Whether the outline reached past the picture's area when last placed: its cached drawing, clipped
    // and with handles moved, then depends on where it lies.
    bool crossesArea() const;
    platform::Rect visibleArea_;
    bool crossed_ = false;
};
