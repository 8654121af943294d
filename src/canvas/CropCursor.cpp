/*
 * Maps a tag to a standard cursor, an empty tag counting as the arrow; any other tag becomes a
 * centred picture cursor.
 */
#include "canvas/CropCursor.h"

#include "platform/ui/PictureCursor.h"

platform::Cursor cropCursor(const QString& tag)
{
    if (tag == QLatin1String("openHand"))
        return platform::Cursor::openHand();
    if (tag == QLatin1String("closedHand"))
        return platform::Cursor::closedHand();
    if (tag.isEmpty() || tag == QLatin1String("arrow"))
        return platform::Cursor::arrow();
    return platform::centredPictureCursor(tag);
}
