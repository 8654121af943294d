#pragma once

#include <QFont>
#include <QImage>

class SlideCarrierView;

// The 72 x 72 icon of a text style: the letter "A" in `font`, drawn with the object's style in a
// 100 x 180 frame at scale 1, the square from (14, 70) counted from the top-left. The object's text,
// font and frame are put back afterwards, in that order, so its size does not change.
QImage renderStyleIcon(SlideCarrierView& object, const QFont& font);
