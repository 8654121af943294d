#pragma once

#include <QString>

// The user defaults of crop mode.
namespace cropdefaults {
// The ratio drags keep: 0 the picture's own, 1 free, 2 1:1, 3 3:2, 4 4:3, 5 16:9.
inline const QString RatioValue = QStringLiteral("RatioValue");
// 0 or 1, toggled by each orientation swap.
inline const QString RatioDirection = QStringLiteral("RatioDirection");
} // namespace cropdefaults
