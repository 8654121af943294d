#pragma once

#include "platform/Geometry.h"

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QRectF>
#include <QTransform>
#include <vector>

class QPainter;

// A thin y-up drawing wrapper over a QPainter: coordinates are in points with y growing upward from
// the bottom edge of the device, as every view frame and picture frame in the program uses them.
// The constructor installs translate(0, deviceHeight) scale(1, -1) on top of whatever transform the
// painter already had, turns antialiasing and smooth picture scaling on, and restores the painter's
// state when the wrapper goes away. Pictures are drawn upright (their top row at the top of the
// target rectangle) even though the frame is flipped.
namespace platform {

class Graphics {
public:
    Graphics(QPainter& painter, double deviceHeight);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    // The painter drawn into now: the device's, or the open transparency layer's. Its transform is the
    // y-up frame; a caller drawing through it directly gets no shadow.
    QPainter& painter() { return *active_; }
    double deviceHeight() const { return deviceHeight_; }

    // State: transform, clip, alpha, shadow, pen and brush settings. Calls must pair up.
    void save();
    void restore();

    // Transformations of the current y-up frame. rotate() turns anticlockwise by positive degrees.
    void translate(double dx, double dy);
    void scale(double sx, double sy);
    void rotate(double degrees);
    void concat(const QTransform& t); // applied to the current y-up frame, like translate/scale
    void resetTransform();            // back to the device's own y-up frame; the clip stays
    QTransform transform() const;     // the painter's full transform (y-up frame to device pixels)

    // Clipping intersects with the current clip.
    void clipToRect(const Rect& r);
    void clipToPath(const QPainterPath& path);

    // Global opacity (0..1) multiplied into everything drawn, including shadows and layers.
    void setAlpha(double alpha);
    double alpha() const;

    // Plain shapes in the y-up frame.
    void fillRect(const Rect& r, const QColor& color);
    void strokeRect(const Rect& r, const QColor& color, double lineWidth = 1.0);
    void clearRect(const Rect& r); // sets the pixels to fully transparent
    void fillEllipse(const Rect& r, const QColor& color);
    void strokeEllipse(const Rect& r, const QColor& color, double lineWidth = 1.0);
    void strokeLine(Point from, Point to, const QColor& color, double lineWidth = 1.0);
    void fillPath(const QPainterPath& path, const QColor& color, Qt::FillRule rule = Qt::WindingFill);
    // `miterLimit` is in line widths (Qt's default 2; with Qt::SvgMiterJoin a corner past the limit is
    // bevelled, as the platform strokes do).
    void strokePath(const QPainterPath& path, const QColor& color, double lineWidth = 1.0,
                    Qt::PenCapStyle cap = Qt::FlatCap, Qt::PenJoinStyle join = Qt::MiterJoin, double miterLimit = 2.0);

    // Gradients, in y-up coordinates, filling the current clip intersected with `area` (or the path).
    // Stops are (location 0..1, colour). Areas before the start and past the end take the end colours.
    // Two stops at one location stay apart: the earlier colour holds before it, the later one after.
    struct GradientStop {
        double location;
        QColor color;
    };
    void fillLinearGradient(const QPainterPath& area, Point start, Point end, const std::vector<GradientStop>& stops);
    void fillRadialGradient(const QPainterPath& area, Point center, double radius,
                            const std::vector<GradientStop>& stops);
    // A gradient between two circles: location 0 on the start circle, 1 on the end circle. With
    // `extend` the end colours continue beyond the circles; without it nothing is drawn outside the
    // shape the circles sweep (the end disc, or the hull of a start point outside it and that disc).
    void fillRadialGradient(const QPainterPath& area, Point startCenter, double startRadius, Point endCenter,
                            double endRadius, const std::vector<GradientStop>& stops, bool extend);

    // Pattern fill: `tile` repeated upright from `phase` (y-up, the tile's bottom-left corner), each
    // tile drawn at `tileSize` points.
    void fillPattern(const QPainterPath& area, const QImage& tile, Size tileSize, Point phase = {0, 0});

    // Pictures, upright inside `r` (the picture's top row at r.maxY()). The second form draws only
    // `sourceInPixels` of the picture, in the picture's own y-down pixel coordinates.
    void drawImage(const Rect& r, const QImage& image);
    void drawImage(const Rect& r, const QImage& image, const QRectF& sourceInPixels);

    // Shadows: while set, every fill, stroke and picture drawn gets a blurred copy of its coverage
    // in `color`, moved by `offset` (y-up, in device pixels) underneath it. A null or transparent
    // colour, or clearShadow(), turns them off. save()/restore() keep the setting.
    void setShadow(Size offset, double blur, const QColor& color);
    void clearShadow();
    bool hasShadow() const;

    // Transparency layers: what is drawn between begin and end is composed off-screen and then laid
    // onto the device once, with the alpha and shadow that were current at begin. Layers nest.
    void beginTransparencyLayer();
    void endTransparencyLayer();

    // Converts between the y-up frame and Qt's y-down device frame of the underlying painter.
    QRectF toDevice(const Rect& r) const;

private:
    struct Shadow {
        Size offset;
        double blur = 0;
        QColor color;
        bool active() const { return color.isValid() && color.alpha() > 0; }
    };
    struct Layer;

    // Draws through `draw(QPainter&)`, first as a shadow when one is set. `bounds` (y-up, current
    // frame) holds everything drawn; `margin` (device units) widens it for strokes.
    template <typename DrawFn> void drawWithShadow(const QRectF& bounds, double margin, DrawFn&& draw);

    QPainter& painter_;
    double deviceHeight_;
    QTransform base_; // the device's y-up frame
    Shadow shadow_;
    std::vector<Shadow> shadowStack_;
    std::vector<Layer*> layers_;
    QPainter* active_; // the painter drawn into (the topmost layer's, or painter_)
};

} // namespace platform
