#pragma once

#include "platform/Geometry.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

// The arithmetic of the crop rectangle, apart from any view: which handle lies under the pointer,
// how a press, a drag and a release change the rectangle, the ratio choices and the orientation swap,
// how the rectangle maps to file pixels and to its size label, and what a confirmed crop moves.
//
// Three frames take part. The canvas's (points, y up), in which the carrier's frame F and the crop
// rectangle R are given and all the rules below work; the carrier's (the same points moved by F's
// origin), in which the rectangle is measured and cut; and the file's pixels, counted from the
// top-left corner, in which the cut is made.
class CropGeometry {
public:
    // The handle's circles and the band by which the rectangle view exceeds the rectangle.
    static constexpr double HandleRadius = 6;
    static constexpr double ViewMargin = 6;
    // The smallest side a release leaves.
    static constexpr double MinimumSide = 20;

    // Handle types: 0..7 the handles, 8 the move spot right of the centre, -1 none.
    static constexpr int NoHandle = -1;
    static constexpr int MoveSpot = 8;

    // A ratio in force: `held` keeps width / height at `k` while dragging, else the drag is free.
    struct Ratio {
        bool held = false;
        double k = 1;
    };
    // The ratio that "RatioValue" and the canvas's `dwh` make: 1 is free, every other value holds
    // `dwh`. A ratio that is not a positive number cannot be held and drags freely instead.
    static Ratio ratio(int ratioValue, double dwh);

    // One drag event as the canvas sees it.
    struct Drag {
        int handle = NoHandle;    // fixed at the press
        platform::Point anchor;   // `pointMoudown`
        platform::Point pointer;  // the event's location
        double deltaX = 0;        // the event's movement, growing rightward
        double deltaY = 0;        // and downward
        bool inShapeView = false; // `ismouseincropshapeview`
    };

    // The press inside the carrier grown by the margin: the new anchor. Outside it nothing happens.
    struct Press {
        bool inside = false;
        platform::Point anchor;
    };

    // A ratio menu choice: the centred rectangle, the ratio it gives and the "RatioValue" to write
    // (none for a tag the menu does not know).
    struct RatioChoice {
        platform::Rect rect;
        double dwh = 1;
        std::optional<int> ratioValue;
    };

    // `carrier` is F, the carrier's frame in the canvas's coordinates.
    explicit CropGeometry(const platform::Rect& carrier);
    const platform::Rect& carrier() const { return f_; }

    // The rectangle shown on entering crop mode: the confirmed one when a crop was confirmed since
    // the load, else the default for this carrier; never beyond the carrier.
    platform::Rect entryRect(const std::optional<platform::Rect>& confirmed) const;

    // The press at `p` with rectangle `r` and the handle found by the last test. On a handle the
    // anchor is the handle's fixed point; off the rectangle a new one starts at `p` moved into F (so
    // it never begins outside the picture); on the rectangle the anchor stays `before`.
    Press press(platform::Point p, const platform::Rect& r, int handle, bool inShapeView, platform::Point before) const;
    // The rectangle after a drag event; `r` is the rectangle in force before the event.
    platform::Rect drag(const Drag& d, const platform::Rect& r, Ratio ratio) const;
    // The rectangle at the release: too narrow or too low ones grow to the minimum.
    platform::Rect release(const platform::Rect& r, Ratio ratio) const;

    RatioChoice ratioChoice(int tag) const;
    // The other orientation: the rectangle keeps its height and horizontal centre, shrinking to fit.
    platform::Rect swapOrientation(const platform::Rect& r) const;

    // A canvas rectangle in the carrier's coordinates.
    platform::Rect toCarrier(const platform::Rect& inCanvas) const;

    // The handle under `inView`, a point in the rectangle view's own coordinates, for a view of
    // `viewSize`. The circles are tried in order and the first wins; the move spot overrides them.
    static int handleAt(platform::Point inView, platform::Size viewSize);
    // The point of `r` that stays fixed while `handle` (0..7) is dragged.
    static platform::Point anchor(int handle, const platform::Rect& r);

    // File pixels per carrier point; 0 for a carrier with no width.
    static double pixelScale(int pixelWidth, double carrierWidth);
    // The file pixels that `inCarrier` covers, clipped to the picture; empty when none.
    static QRect pixelRect(const platform::Rect& inCarrier, double scale, QSize picture);
    // "<width>x<height>" in file pixels.
    static QString sizeLabel(const platform::Rect& crop, double scale);
    // The label sits on the rectangle's top edge, 5 points in from its left corner.
    static platform::Point labelOrigin(const platform::Rect& inCanvas);

    // Where a text object's centre goes once a crop is confirmed: it keeps its fraction of the
    // carrier, whose size goes from `before` to `after`.
    static platform::Point textObjectCentre(platform::Point centre, platform::Size before, platform::Size after);
    // The size the export sheet offers for a picture of `pixels` turned by `nRation` degrees: swapped
    // for a quarter turn; none for a turn the picture cannot have.
    static std::optional<QSize> outputSize(QSize pixels, int nRation);

    // The cursor for the hover state, as a `platform::Cursor` tag; none leaves the cursor as it is.
    static std::optional<QString> cursorTag(bool shapeViewHidden, int handle, bool inShapeView, bool isMouseDown);

    // The "RatioValue" that the ratio menu item at `position` stands for; none for the separator
    // and for positions beyond the menu.
    static std::optional<int> ratioValueAtPosition(int position);

private:
    platform::Rect heldCorner(platform::Point a, platform::Point p, double k) const;
    platform::Rect freeCorner(platform::Point a, platform::Point p) const;
    platform::Rect heldSides(platform::Point a, platform::Point p, double k) const;
    platform::Rect heldEnds(platform::Point a, platform::Point p, double k) const;
    platform::Rect moved(const platform::Rect& r, double deltaX, double deltaY) const;
    double clampX(double x) const;
    double clampY(double y) const;

    platform::Rect f_;
};
