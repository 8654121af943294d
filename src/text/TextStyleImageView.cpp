/*
 * Holds one icon picture and draws it centred in the bounds; a null picture draws nothing.
 */
#include "text/TextStyleImageView.h"

#include "platform/ui/Button.h"

void TextStyleImageView::setImage(const QImage& image)
{
    image_ = image;
    setNeedsDisplay();
}

void TextStyleImageView::draw(platform::Graphics& g, platform::Rect)
{
    if (!image_.isNull())
        platform::Button::drawCentred(g, image_, bounds());
}
