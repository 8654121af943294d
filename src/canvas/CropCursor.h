#pragma once

#include "platform/ui/Cursor.h"

#include <QString>

// The cursor a hover or release asks for by tag: "arrow", "openHand", "closedHand", or one of the
// resize pictures "1", "2", "3", "5" among the resources (11 x 11 points, the hot spot in the middle;
// the sharper picture on a screen of two pixels a point).
platform::Cursor cropCursor(const QString& tag);
