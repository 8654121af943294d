#pragma once

#include "effects/FrameOverlayView.h"
#include "platform/ui/View.h"

#include <QImage>
#include <QStringList>

class EffectCarriedView;
class QMimeData;

// What a drag brings to the picture: a colour swatch, file names, or neither.
struct DraggingInfo {
    bool hasColor = false;
    bool hasFilenames = false;
    QStringList filenames;

    // Local files become file names; a colour is a colour whatever else comes with it.
    static DraggingInfo fromMimeData(const QMimeData& data);
};

// The child of the image carrier that shows the current rendering, scaled down proportionally and
// centred, and takes the files dropped on the picture.
class EffectImageView : public platform::View {
public:
    using View::View;

    void setScview(EffectCarriedView* carrier) { ecview_ = carrier; }
    EffectCarriedView* scview() const { return ecview_; }

    const QImage& image() const { return image_; }
    // Shows a picture with nothing over it.
    void setImage(const QImage& image);
    // Shows a framed picture as its two layers: `picture` here, `frame` in the frame overlay.
    void setFramedImage(const QImage& picture, const QImage& frame);
    // The frame's view, for the canvas to lay over the text objects; it follows this view's picture
    // wherever it goes and hides with it.
    FrameOverlayView& frameOverlay() { return frameOverlay_; }
    bool hasImage() const { return !image_.isNull(); }

    // The drop: true when it was accepted.
    bool performDragOperation(const DraggingInfo& info);

    void draw(platform::Graphics& g, platform::Rect dirty) override;
    void mouseDown(const platform::Event& event) override;
    void mouseDragged(const platform::Event& event) override;
    void keyDown(const platform::Event& event) override;
    bool acceptsFirstResponder() const override { return true; }

    // Where the picture is drawn inside the bounds.
    platform::Rect imageRect() const;
    // Pixels per point of the pictures shown: the carrier's display copy's, else the picture's own.
    double pixelRatio() const;

    // While a view animation resizes it at every frame: the carrier's view fills the carrier, and the
    // picture is drawn scaled by the painter, keeping no scaled copy (one would be rebuilt per frame).
    void setLiveResize(bool live);
    bool inLiveResize() const { return liveResize_; }

protected:
    void viewGeometryChanged() override;

private:
    void placeFrameOverlay();

    EffectCarriedView* ecview_ = nullptr;
    FrameOverlayView frameOverlay_;
    QImage image_;
    // The picture at the size it was last drawn, so repaints do not rescale it.
    QImage scaled_;
    qint64 scaledKey_ = 0;
    bool liveResize_ = false;
};
