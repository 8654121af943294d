#pragma once

#include "platform/ui/View.h"

#include <QImage>

// A style's icon in the gallery, drawn centred at its own size; presses go on to the icon's box.
class TextStyleImageView : public platform::View {
public:
    using platform::View::View;

    const QImage& image() const { return image_; }
    void setImage(const QImage& image);
    void draw(platform::Graphics& g, platform::Rect dirty) override;

private:
    QImage image_;
};
