#pragma once

#include "platform/ui/View.h"

#include <QImage>

// The image slot inside a text object's view. Text objects show no image: it stays empty, takes no
// room and passes every event on to the object's view.
class SlideImageView : public platform::View {
public:
    SlideImageView() = default;

    const QImage& image() const { return image_; }
    void setImage(const QImage& image) { image_ = image; }

private:
    QImage image_;
};
