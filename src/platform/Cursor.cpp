/*
 * Keeps one process-wide current cursor, either the plain arrow or an image with a hot spot. A
 * counter rises on each set(), so callers can notice a change by comparing generation() values.
 */
#include "platform/Cursor.h"

#include "platform/ProgramPaths.h"

namespace platform {

namespace {

Cursor& currentCursor()
{
    static Cursor cursor = Cursor::arrow();
    return cursor;
}

quint64 counter = 0;

} // namespace

Cursor Cursor::arrow()
{
    return Cursor();
}

Cursor Cursor::fromImage(const QString& name, Point hotSpot)
{
    // Loads the image from the resources folder and keeps the file name as the tag.
    return fromImage(QImage(joinPath(resourcesPath(), name)), hotSpot, name);
}

Cursor Cursor::fromImage(const QImage& image, Point hotSpot, const QString& tag)
{
    Cursor c;
    c.tag_ = tag;
    c.image_ = image;
    c.hotSpot_ = hotSpot;
    return c;
}

void Cursor::set() const
{
    currentCursor() = *this;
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
