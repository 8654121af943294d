#pragma once

#include "platform/ui/Cursor.h"

#include <QString>

namespace platform {

// The cursor picture "cursors/<name>.png" among the resources (11 x 11 points, the hot spot on the
// middle pixel), the sharper "@2x" picture on a screen of two pixels a point. Tagged with `name`.
Cursor centredPictureCursor(const QString& name);

} // namespace platform
