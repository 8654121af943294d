#pragma once

#include "effects/EffectCarriedViewLinks.h"
#include "platform/services/PolledJob.h"
#include "platform/ui/View.h"
#include "render/EffectCarriedDocument.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>

class EffectImageView;
struct DraggingInfo;

namespace platform {
class Presenters;
}

// The image carrier: the view that owns the open document (EffectCarriedDocument) and shows its
// rendered layers. It reads picture files (open panel, double click, drop) and hands them to the
// canvas, which makes them the document; it takes each rendered layer from the render chain. Main thread only; the
// preview and save threads get copies of the document, never the carrier.
class EffectCarriedView : public platform::View {
public:
    EffectCarriedView(const platform::Rect& frame, platform::Presenters& presenters);

    // Outlets and back-references.
    void setImageview(EffectImageView* view) { imageview_ = view; }
    EffectImageView* imageview() const { return imageview_; }
    void setSuperView(CarrierCanvasLink* canvas) { canvas_ = canvas; }
    CarrierCanvasLink* getSuperview() const { return canvas_; }

    void awakeFromNib() override;

    // Opening. The carrier reads and decodes; the canvas makes a read file the document and shows it.
    // The open panel: true when a file was chosen and its decode started on a worker; `opened` gets
    // the read file on the main thread once a poll has seen the decode end. False for a cancelled
    // panel, which leaves everything as it was.
    bool loadImage(std::function<void(CarriedDocument)> opened);
    // The same decode for a file chosen elsewhere (a drop); false while another decode runs.
    bool readImage(const QString& path, std::function<void(CarriedDocument)> opened);
    // A dropped file is being checked, or a chosen or dropped file decoded.
    bool isDecoding() const { return decode_ != nullptr || check_ != nullptr; }
    // Stops the decode under way (the user's Cancel, Escape on the picture): it ends at its next read
    // and the load ends as for a file that cannot be read, without an alert. Nothing without a decode.
    void cancelDecode();
    // Shows a decoded picture as the document's display copy, the canvas fitting the carrier to it
    // first; YES also resets the crop rectangle and disables the tools. The second form takes a
    // picture decoded smaller than the file's `pixelSize`, for the display copy alone.
    void showLoadedPicture(const QImage& picture, bool flag) { showLoadedPicture(picture, picture.size(), flag); }
    void showLoadedPicture(const QImage& picture, QSize pixelSize, bool flag);
    // Reloads the loaded picture from the kept bytes, as showLoadedPicture shows it. False, with
    // nothing changed, when there is no picture to reload.
    bool loadImageFromPath(bool flag);
    // Shows the kept bytes already decoded into `picture` as loadImageFromPath(false) does, for a
    // caller that had to know the decode succeeded before changing anything.
    void showWholePicture(const QImage& picture) { showLoadedPicture(picture, false); }
    // The carrier's part of the reset after every load: no rotation, no crop.
    void loadImageOk() { document_.resetEdits(); }
    // A double click: the canvas's Open command.
    void superviewLoadImage();
    // Whether a drag may land on the picture now.
    bool takesDrops() const;
    // The drop on the image view; true when accepted. A dropped file is checked on a worker; a picture
    // file then goes to the canvas to load, and any other is refused with an alert.
    bool performDrop(const DraggingInfo& info);

    // The render chain's stores.
    void updateCurrentImage(const QImage& image);
    void updateEffectImage(const QImage& image);
    void updateLightImage(const QImage& image);
    void updateFrameImage(const QImage& image);
    // A crop in file pixels.
    void updateCropSizeImage(const QImage& crop);

    const QImage& currentimage() const { return currentimage_; }
    const QImage& effectimage() const { return effectimage_; }
    const QImage& lightimage() const { return lightimage_; }
    const QImage& frameimage() const { return frameimage_; }
    const QImage& firstloadimage() const { return document_.firstloadimage(); }
    const QImage& cropimage() const { return document_.cropimage(); }
    const QImage& cropsmallimage() const { return document_.cropsmallimage(); }

    const QString& imagepath() const { return document_.imagepath(); }
    void setImagepath(const QString& path) { document_.setImagepath(path); }
    // The encoded file as it was loaded; what crop and export read.
    const QByteArray& imagedata() const { return document_.imagedata(); }
    platform::Size originimagesize() const { return document_.originimagesize(); }
    void setOriginimagesize(platform::Size size) { document_.setOriginimagesize(size); }
    // The document's turn in degrees ("rotation"): 0, 90, 180 or 270.
    int nRation() const { return document_.nRation(); }
    void setNRation(int degrees) { document_.setNRation(degrees); }
    bool iscroped() const { return document_.iscroped(); }
    bool isloadimage() const { return document_.isloadimage(); }

    // Grows whenever the base picture changes (load, crop, rotation, mirror), so caches made from an
    // older base can tell.
    quint64 baseGeneration() const { return document_.baseGeneration(); }
    void noteBaseChanged() { document_.noteBaseChanged(); }

    // Pixels per point of the display copy and of every layer rendered from it.
    double displayPixelRatio() const { return document_.displayPixelRatio(); }
    // A rendered layer's size in the carrier's points.
    platform::Size pointSize(const QImage& layer) const;

    EffectCarriedDocument& document() { return document_; }
    const EffectCarriedDocument& document() const { return document_; }

    void draw(platform::Graphics& g, platform::Rect dirty) override;
    void mouseDown(const platform::Event& event) override;
    void mouseDragged(const platform::Event& event) override;
    bool acceptsFirstResponder() const override { return true; }

private:
    // The read file when it decoded; the user is told why when it did not.
    void decoded(CarriedDocument document, const std::function<void(CarriedDocument)>& opened);
    void alertUnreadable(const QString& reason);
    // A size in points as pixels of the display copy.
    platform::Size devicePixels(platform::Size points) const;
    // The largest display copy the canvas can ask for, in pixels: a file is decoded no larger.
    QSize largestDisplayCopy() const;

    platform::Presenters& presenters_;
    EffectImageView* imageview_ = nullptr;
    CarrierCanvasLink* canvas_ = nullptr;

    EffectCarriedDocument document_;
    QImage currentimage_;
    QImage effectimage_;
    QImage lightimage_;
    QImage frameimage_;
    // Set to stop the decode; shared with its worker, which may outlive a cancelled job's owner.
    std::shared_ptr<std::atomic<bool>> cancel_;
    // Last: destroyed first, joining the workers before anything they report to goes.
    std::unique_ptr<platform::PolledJob<QString>> check_;
    std::unique_ptr<platform::PolledJob<CarriedDocument>> decode_;
};
