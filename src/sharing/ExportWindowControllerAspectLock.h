#pragma once

#include <QString>
#include <optional>

// The arithmetic of the aspect-locked size fields, kept apart from the widgets so it can be checked
// on its own.
namespace exportsize {

inline constexpr int kMinSide = 1;
inline constexpr int kMaxSide = 20000;

// A field's integer value read the way a typed number is: leading blanks, an optional sign and the
// digits up to the first other character; empty or no digits is 0; beyond the int range it clamps.
int intValue(const QString& text);

// The partner field's value when the edited field holds `v`: the original proportion, truncated
// towards zero. No value when the pair snaps back to the original size: `v` outside 1 to 20000, an
// original edited side of zero (no proportion to keep) or a partner above 20000.
std::optional<int> lockedPartner(double originalEdited, double originalPartner, int v);

} // namespace exportsize
