#pragma once

#include "platform/Geometry.h"

#include <QImage>
#include <QString>

namespace platform {

// A pointer shape: the arrow, an open or closed hand, or a picture with a hot spot counted from its
// top-left corner. set() makes it the current cursor of every window; tests read the current
// cursor's tag.
class Cursor {
public:
    enum class Shape { Arrow, OpenHand, ClosedHand, Picture };

    static Cursor arrow();
    // The hand over something that can be dragged, and the hand that holds it.
    static Cursor openHand();
    static Cursor closedHand();
    // The picture `name` among the resources.
    static Cursor fromImage(const QString& name, Point hotSpot);
    static Cursor fromImage(const QImage& image, Point hotSpot, const QString& tag);

    void set() const;
    static const Cursor& current();

    const QString& tag() const { return tag_; }
    Shape shape() const { return shape_; }
    const QImage& image() const { return image_; } // null but for a picture
    Point hotSpot() const { return hotSpot_; }
    // Changes every time a cursor is set, so hosts can tell when to apply it.
    static quint64 generation();

private:
    QString tag_ = QStringLiteral("arrow");
    Shape shape_ = Shape::Arrow;
    QImage image_;
    Point hotSpot_;
};

} // namespace platform
