#include "effects/EffectImageView.h"

#include "effects/EffectCarriedView.h"
#include "platform/services/SystemLog.h"
#include "platform/ui/Graphics.h"

#include <QColor>
#include <QMimeData>
#include <QPainter>
#include <QUrl>
#include <algorithm>
#include <cmath>

DraggingInfo DraggingInfo::fromMimeData(const QMimeData& data)
{
    DraggingInfo info;
    info.hasColor = data.hasColor();
    if (data.hasUrls()) {
        info.hasFilenames = true;
        for (const QUrl& url : data.urls()) {
            if (url.isLocalFile())
                info.filenames << url.toLocalFile();
        }
    }
    return info;
}

void EffectImageView::setImage(const QImage& image)
{
    if (!frameOverlay_.image().isNull()) {
        frameOverlay_.setImage(QImage());
        placeFrameOverlay();
    }
    if (image.cacheKey() == image_.cacheKey() && !image.isNull())
        return;
    image_ = image;
    scaled_ = QImage();
    setNeedsDisplay();
}

void EffectImageView::setFramedImage(const QImage& picture, const QImage& frame)
{
    setImage(picture);
    frameOverlay_.setImage(frame);
    placeFrameOverlay();
}

void EffectImageView::placeFrameOverlay()
{
    const platform::View* above = frameOverlay_.superview();
    const bool shown = above && !frameOverlay_.image().isNull() && !isHiddenOrHasHiddenAncestor();
    if (shown) {
        const platform::Rect place = convertRectTo(imageRect(), above);
        if (frameOverlay_.frame() != place)
            frameOverlay_.setFrame(place);
    }
    if (frameOverlay_.isHidden() == shown)
        frameOverlay_.setHidden(!shown);
}

platform::Rect EffectImageView::imageRect() const
{
    const platform::Rect b = bounds();
    if (image_.isNull() || b.isEmpty())
        return {};
    // Never enlarged: a picture smaller than the view keeps its size in points.
    const double ratio = pixelRatio();
    const double s = std::min({1.0, b.width() * ratio / image_.width(), b.height() * ratio / image_.height()});
    const double w = image_.width() / ratio * s;
    const double h = image_.height() / ratio * s;
    return platform::Rect((b.width() - w) / 2, (b.height() - h) / 2, w, h);
}

void EffectImageView::draw(platform::Graphics& g, platform::Rect)
{
    const platform::Rect r = imageRect();
    if (r.isEmpty())
        return;
    // Scaled for the device's pixels, not the points, so a high-density screen gets all of them.
    const QPaintDevice* device = g.painter().device();
    const double density = device ? device->devicePixelRatioF() : 1.0;
    const QSize target(std::max(1, int(std::lround(r.width() * density))),
                       std::max(1, int(std::lround(r.height() * density))));
    if (target == image_.size() || liveResize_) {
        g.drawImage(r, image_);
        return;
    }
    if (scaled_.size() != target || scaledKey_ != image_.cacheKey()) {
        scaled_ = image_.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        scaledKey_ = image_.cacheKey();
    }
    g.drawImage(r, scaled_);
}

double EffectImageView::pixelRatio() const
{
    if (ecview_)
        return ecview_->displayPixelRatio();
    return image_.devicePixelRatio() > 0 ? image_.devicePixelRatio() : 1.0;
}

void EffectImageView::setLiveResize(bool live)
{
    liveResize_ = live;
    if (live) {
        scaled_ = QImage();
        viewGeometryChanged();
    }
    setNeedsDisplay();
}

void EffectImageView::viewGeometryChanged()
{
    placeFrameOverlay();
    // Only the carrier's own image view follows its superview; another one keeps its frame.
    if (!liveResize_ || !ecview_ || superview() != ecview_)
        return;
    const platform::Rect fill = superview()->bounds();
    if (frame() != fill)
        setFrame(fill);
}

bool EffectImageView::performDragOperation(const DraggingInfo& info)
{
    return ecview_ && ecview_->performDrop(info);
}

void EffectImageView::mouseDown(const platform::Event& event)
{
    platform::systemLog(QStringLiteral("image:mouseDown"));
    if (event.clickCount == 2 && ecview_)
        ecview_->superviewLoadImage();
    // The carrier would open the panel a second time on the same double click: the press goes
    // straight to the canvas, which routes every press on the picture.
    if (ecview_ && ecview_->superview())
        ecview_->superview()->mouseDown(event);
}

void EffectImageView::mouseDragged(const platform::Event& event)
{
    if (superview())
        superview()->mouseDragged(event);
}

void EffectImageView::keyDown(const platform::Event& event)
{
    // Delete never clears the picture.
    if (event.characters.startsWith(QChar(127)))
        return;
    // Escape stops a picture that is taking long to open.
    if (ecview_ && ecview_->isDecoding() && event.characters.startsWith(QChar(27))) {
        ecview_->cancelDecode();
        return;
    }
    View::keyDown(event);
}
