#pragma once

#include "platform/ui/View.h"

#include <QImage>

// The selected border's frame alone, laid over the text objects so that they go under the frame on
// the canvas as they do in a saved picture. The picture's view places it; it never takes the pointer.
class FrameOverlayView : public platform::View {
public:
    using View::View;

    const QImage& image() const { return image_; }
    void setImage(const QImage& image);

    platform::View* hitTest(platform::Point) override { return nullptr; }
    void draw(platform::Graphics& g, platform::Rect dirty) override;

private:
    QImage image_;
};
