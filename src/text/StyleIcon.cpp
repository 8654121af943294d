/*
 * Temporarily puts a sample letter, the given font and a fixed frame on the object, then renders
 * it and measures its art margins. It restores all three before cropping the icon out of the
 * rendered image.
 */
#include "text/StyleIcon.h"

#include "text/SlideCarrierView.h"

QImage renderStyleIcon(SlideCarrierView& object, const QFont& font)
{
    const QString text = object.textstring();
    const QFont kept = object.font_t();
    const platform::Rect frame = object.frame();
    object.setString_t(QStringLiteral("A"));
    object.setFont_t(font);
    object.setvRect(platform::Rect(frame.origin.x, frame.origin.y, 100, 180));
    const QImage drawn = object.createImage(1, 1);
    const TextArtMargins reach = textArtMargins(object.snapshot(), 1, 1);
    object.setString_t(text);
    object.setFont_t(kept);
    object.setvRect(frame);
    QImage icon(72, 72, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    // If rendering failed, the transparent square is returned. Otherwise the crop moves by the
    // art's left and top reach, truncated to whole pixels: a left reach of 3.7 starts the crop at
    // x 17 instead of 14.
    if (!drawn.isNull())
        icon = drawn.copy(14 + int(reach.left), 70 + int(reach.top), 72, 72).convertToFormat(QImage::Format_ARGB32);
    return icon;
}
