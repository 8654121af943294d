#pragma once

#include "platform/Geometry.h"

#include <QImage>
#include <QSizeF>

// The fill rule of the display copy: the picture is scaled so that it covers the carrier's frame,
// matching the width on a tie, and overflows it on one side when the aspects differ (never
// letter-boxed). All four numbers are single precision, as the rule has always computed them.

// The target size before truncation; an invalid size for a zero, negative or non-finite input.
QSizeF fillRuleSize(QSize picture, platform::Size frame);

// The picture redrawn at that size (truncated to whole pixels); null when the rule refuses the sizes
// or the picture is null.
QImage fillRuleImage(const QImage& picture, platform::Size frame);
// The same for a picture of `pictureSize` pixels drawn from `picture`, a smaller copy of it: the size
// is the one the whole picture gives.
QImage fillRuleImage(const QImage& picture, QSize pictureSize, platform::Size frame);
