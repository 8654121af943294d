/*
 * Stores the border's frame picture and draws it stretched over the view's bounds; a null picture
 * draws nothing.
 */
#include "effects/FrameOverlayView.h"

#include "platform/ui/Graphics.h"

void FrameOverlayView::setImage(const QImage& image)
{
    image_ = image;
    setNeedsDisplay();
}

void FrameOverlayView::draw(platform::Graphics& g, platform::Rect)
{
    if (!image_.isNull())
        g.drawImage(bounds(), image_);
}
