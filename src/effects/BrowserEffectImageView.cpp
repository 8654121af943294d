/*
 * Draws a thumbnail clipped to rounded corners over a translucent grey backdrop, and on
 * construction stores its frame size in the user defaults as the thumbnail size.
 */
#include "effects/BrowserEffectImageView.h"

#include "platform/services/UserDefaults.h"
#include "platform/ui/Graphics.h"

#include <QPainterPath>

namespace {

const QColor kBackdrop = QColor::fromRgbF(0.5, 0.5, 0.5, 0.9);

} // namespace

BrowserEffectImageView::BrowserEffectImageView(const platform::Rect& frame, platform::UserDefaults& defaults)
    : View(frame)
{
    // int() truncates, so a frame 123.6 points wide records 123.
    defaults.setInteger(int(frame.width()), BrowseImageWidth);
    defaults.setInteger(int(frame.height()), BrowseImageHeight);
}

void BrowserEffectImageView::setImage(const QImage& image)
{
    image_ = image;
    setNeedsDisplay();
}

void BrowserEffectImageView::draw(platform::Graphics& g, platform::Rect)
{
    const platform::Rect r = platform::insetRect(bounds(), 1, 1);
    QPainterPath rounded;
    rounded.addRoundedRect(platform::toQt(r), kCornerRadius, kCornerRadius);
    g.fillPath(rounded, kBackdrop);
    if (image_.isNull())
        return;
    // The save and restore pair keeps the rounded clip from confining later drawing.
    g.save();
    g.clipToPath(rounded);
    g.drawImage(r, image_);
    g.restore();
}
