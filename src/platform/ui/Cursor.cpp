/*
 * Keeps one current cursor for the whole program and a count of how often one was set; set()
 * copies a cursor into that slot and bumps the count, and hosts compare generation() with the
 * count they last saw to know when to apply current().
 */
#include "platform/ui/Cursor.h"

#include "platform/services/ProgramPaths.h"

namespace platform {

namespace {

Cursor& currentCursor()
{
    // Built on first use, so the cursor is the arrow until something calls set().
    static Cursor cursor = Cursor::arrow();
    return cursor;
}

quint64 counter = 0;

} // namespace

Cursor Cursor::arrow()
{
    return Cursor();
}

Cursor Cursor::openHand()
{
    Cursor c;
    c.tag_ = QStringLiteral("openHand");
    c.shape_ = Shape::OpenHand;
    return c;
}

Cursor Cursor::closedHand()
{
    Cursor c;
    c.tag_ = QStringLiteral("closedHand");
    c.shape_ = Shape::ClosedHand;
    return c;
}

Cursor Cursor::fromImage(const QString& name, Point hotSpot)
{
    return fromImage(QImage(joinPath(resourcesPath(), name)), hotSpot, name);
}

Cursor Cursor::fromImage(const QImage& image, Point hotSpot, const QString& tag)
{
    Cursor c;
    c.tag_ = tag;
    c.shape_ = Shape::Picture;
    c.image_ = image;
    c.hotSpot_ = hotSpot;
    return c;
}

void Cursor::set() const
{
    currentCursor() = *this;
    // Counts every set, even of the same cursor again, so a host reapplies it.
    ++counter;
}

const Cursor& Cursor::current()
{
    return currentCursor();
}

quint64 Cursor::generation()
{
    return counter;
}

} // namespace platform
