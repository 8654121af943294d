#pragma once

#include "platform/Geometry.h"
#include "render/TiltShiftFrame.h"

#include <QPainterPath>
#include <QString>
#include <optional>

// What the pointer looks like over the focus editor: the arrow, the open hand or one of the resource
// pictures "1" to "5" (hot spot at their centre).
enum class TiltShiftCursor { arrow, openHand, picture1, picture2, picture3, picture4, picture5 };

// The resource picture's name ("1" to "5"); empty for the arrow and the hand.
QString tiltShiftCursorPicture(TiltShiftCursor cursor);

// What the editor draws and hit-tests, rebuilt by every update, in editor coordinates (y up).
struct TiltShiftOutlines {
    // Band: ends of the centre, inner and outer lines on the editor's edges.
    platform::Point centerLeftPoint, centerRightPoint;
    platform::Point innerTopLeftPoint, innerTopRightPoint, innerBottomLeftPoint, innerBottomRightPoint;
    platform::Point outerTopLeftPoint, outerTopRightPoint, outerBottomLeftPoint, outerBottomRightPoint;
    // Ellipse: the child views' corners (1 point inside) and the axes' ends.
    platform::Point innerLeftTop, innerLeftBottom, innerRightTop, innerRightBottom;
    platform::Point outerLeftTop, outerLeftBottom, outerRightTop, outerRightBottom;
    platform::Point horLeftPoint, horRightPoint, verTopPoint, verBottomPoint;
    // Outlines and their hit areas; centerPath only in band mode, the axes only in ellipse mode.
    QPainterPath innerPath, outerPath, innerPath1, outerPath1;
    QPainterPath horPath, verPath, horPath1, verPath1;
    QPainterPath centerPath, centerPath1;
};

// The focus area of the tilt-shift editor without any view: a band (a centre line with an inner and an
// outer pair of parallel lines) or an inner and an outer ellipse, turned about their common centre.
// Both areas are kept as the frames of the editor's two child views (innerView, outerView), which the
// editor's views mirror and the canvas stores. Points are in editor coordinates: (0, 0) at the
// bottom left, the bounds' size W x H.
class TiltShiftGeometryModel {
public:
    // The editor's size; lays nothing out.
    void setBounds(platform::Size size) { bounds_ = size; }
    platform::Size bounds() const { return bounds_; }

    // The first area for the current size, in the current mode.
    void upSizeForFirst();
    void setIsLiner(bool liner) { isLiner_ = liner; }
    bool isLiner() const { return isLiner_; }
    // Switches the mode and rebuilds the area from the two views.
    void changeLinerState(bool liner);
    // Restores a stored area: both views turned by `angle`, then given the two frames.
    void updateViews(const platform::Rect& inner, const platform::Rect& outer, bool liner, float angle);

    const TiltShiftFrame& innerView() const { return innerView_; }
    const TiltShiftFrame& outerView() const { return outerView_; }
    platform::Rect innerFrame() const { return innerFrame_; }
    platform::Rect outerFrame() const { return outerFrame_; }
    platform::Point grdientPoint() const { return grdientPoint_; }
    float gradientAngle() const { return gradientAngle_; }
    float innerRadius1() const { return innerRadius1_; }
    float innerRadius2() const { return innerRadius2_; }
    float outerRadius1() const { return outerRadius1_; }
    float outerRadius2() const { return outerRadius2_; }
    int downMode() const { return downMode_; }
    int IndexOfquadrant() const { return IndexOfquadrant_; }
    const TiltShiftOutlines& outlines() const { return outlines_; }

    // The pointer, in editor coordinates. A press picks the handle; a drag runs its operation.
    void mouseDown(platform::Point location);
    void mouseDragged(platform::Point location);
    // Ellipse mode: the cursor at the release; band mode: nothing changes.
    std::optional<TiltShiftCursor> mouseUp(platform::Point location);
    TiltShiftCursor mouseMoved(platform::Point location);

    // Direction from p to q in degrees: right 0, up 90, left 180, down 270; q == p gives 90.
    static float getAngle1(platform::Point p, platform::Point q);
    // The same measured along the inner or the outer view's turned axes.
    float getAngle2(platform::Point p, platform::Point q) const;
    float getAngle3(platform::Point p, platform::Point q) const;
    // Band: 0 above the centre line, 1 otherwise. Ellipse: 1 to 4 anticlockwise from the upper
    // right, -1 on an axis.
    int judgeIndexOfquadrant(platform::Point location) const;
    // The handle under the point, 0 (none) to 9.
    int judgeDownMode(platform::Point location) const;
    TiltShiftCursor cursor() const;

private:
    bool empty() const { return bounds_.width <= 0 || bounds_.height <= 0; }
    void update();
    void updatePoints(double cornerInset);
    void updatePathes();
    void updatePointsFroLiner();
    void updatePathFroLiner();
    void refit();
    void setAngle(double degrees);
    void placeBoth();

    // Drag operations, one per handle.
    void changeGradientForLiner(platform::Point location);
    void changeGradientForNotLiner(platform::Point location);
    void move(platform::Point location);
    void changeForLineHor(platform::Point location);
    void changeForLineInner(platform::Point location);
    void changeForLineOuter(platform::Point location);
    void changeForSide(int handle, platform::Point location);
    void changeForInner(platform::Point location);
    void changeForOuter(platform::Point location);

    platform::Size bounds_;
    TiltShiftFrame innerView_, outerView_;
    bool isLiner_ = true;
    platform::Rect innerFrame_, outerFrame_;
    platform::Point innerRelativePoint_, outerRelativePoint_, globalPoint_, startPoint1_, endPoint1_;
    int IndexOfquadrant_ = 0;
    int downMode_ = 0;
    platform::Point grdientPoint_;
    float gradientAngle_ = 0;
    float innerRadius1_ = 0, innerRadius2_ = 0, outerRadius1_ = 0, outerRadius2_ = 0;
    TiltShiftOutlines outlines_;
};
