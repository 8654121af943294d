#include "effects/EffectCarriedView.h"

#include "effects/EffectImageView.h"
#include "modal/Utilities.h"
#include "platform/io/ImageIO.h"
#include "platform/io/ImageIOScaled.h"
#include "platform/services/Clock.h"
#include "platform/services/Presenters.h"
#include "platform/services/ProgramPaths.h"
#include "platform/services/SystemLog.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/ScreenPixelRatio.h"
#include "platform/ui/Window.h"
#include "render/EffectData.h"
#include "render/FillRule.h"

#include <QDir>
#include <cmath>

namespace {

const QString kPlaceholderName = QStringLiteral("dragimage.png");
// How often the main thread looks for the end of a decode.
constexpr double kDecodePollSeconds = 0.1;

} // namespace

EffectCarriedView::EffectCarriedView(const platform::Rect& frame, platform::Presenters& presenters)
    : View(frame), presenters_(presenters)
{
    document_.setOriginimagesize(frame.size);
}

void EffectCarriedView::awakeFromNib()
{
    document_.setOriginimagesize(frame().size);
    if (!imageview_)
        return;
    if (imageview_->superview() != this)
        addSubview(imageview_);
    imageview_->setFrame(bounds());
    imageview_->setScview(this);
}

bool EffectCarriedView::loadImage(std::function<void(CarriedDocument)> opened)
{
    platform::OpenPanelSpec spec;
    spec.allowedExtensions = {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),
                              QStringLiteral("tif"), QStringLiteral("tiff")};
    spec.startFolder = QDir::homePath() + QStringLiteral("/Documents");
    spec.allowsMultipleSelection = false;
    const QStringList chosen = presenters_.runOpenPanel(spec);
    if (chosen.isEmpty())
        return false;
    return readImage(chosen.first(), std::move(opened));
}

bool EffectCarriedView::readImage(const QString& path, std::function<void(CarriedDocument)> opened)
{
    if (isDecoding())
        return false;
    cancel_ = std::make_shared<std::atomic<bool>>(false);
    // A large photograph takes seconds to decode: the worker does it while the window keeps drawing,
    // bounded in time and stopped by the user's cancel.
    decode_ = std::make_unique<platform::PolledJob<CarriedDocument>>(
        platform::Clock::shared(), kDecodePollSeconds,
        [path, cancel = cancel_, cover = largestDisplayCopy()] {
            platform::ImageReadLimits limits;
            limits.cancel = cancel.get();
            CarriedDocument document;
            document.path = path;
            // Only the display copy is made now; a save decodes the kept bytes whole when it runs.
            platform::ImageReadResult read = platform::readImageFileCovering(path, cover, &document.bytes, limits);
            document.image = std::move(read.image);
            document.pixelSize = read.size;
            document.error = read.error;
            document.cancelled = read.status == platform::ImageReadStatus::Cancelled;
            return document;
        },
        [this, opened = std::move(opened)](CarriedDocument document) {
            decode_.reset();
            cancel_.reset();
            decoded(std::move(document), opened);
        });
    // Escape reaches the picture while it decodes; every other key passes on to the canvas as before.
    if (imageview_ && imageview_->window())
        imageview_->window()->makeFirstResponder(imageview_);
    return true;
}

void EffectCarriedView::cancelDecode()
{
    if (cancel_)
        cancel_->store(true);
}

void EffectCarriedView::decoded(CarriedDocument document, const std::function<void(CarriedDocument)>& opened)
{
    // A cancelled decode needs no alert: the user asked for it. The log keeps what happened.
    if (document.cancelled)
        EffectData::saveTheLogInfo(document.error);
    else if (!document.ok() && !document.error.isEmpty())
        alertUnreadable(document.error);
    if (opened)
        opened(std::move(document));
}

bool EffectCarriedView::loadImageFromPath(bool flag)
{
    const QImage picture = EffectCarriedDocument::decode(document_.imagedata());
    if (picture.isNull())
        return false;
    showLoadedPicture(picture, flag);
    return true;
}

void EffectCarriedView::showLoadedPicture(const QImage& picture, QSize pixels, bool flag)
{
    const platform::Rect before = frame();
    const platform::Size pixelSize{double(pixels.width()), double(pixels.height())};
    document_.setOriginimagesize(pixelSize);
    if (canvas_)
        canvas_->fitCarrierToPicture(pixelSize);
    // Made for the screen's density, so a high-density screen shows it as sharp as the chrome.
    document_.setDisplayPixelRatio(platform::screenPixelRatio());
    const QImage shown = fillRuleImage(picture, pixels, devicePixels(frame().size));
    currentimage_ = shown;
    document_.showPicture(pixelSize, shown);
    if (imageview_)
        imageview_->setImage(currentimage_);
    if (canvas_)
        canvas_->carrierShowedPicture(before, flag);
}

void EffectCarriedView::superviewLoadImage()
{
    if (canvas_)
        canvas_->openOnDoubleClick();
}

bool EffectCarriedView::takesDrops() const
{
    // Not while the tools are held; and a new picture under the crop overlay or the comparison would
    // leave either showing the old one.
    return canvas_ && !isDecoding() && canvas_->isthreadfinish() && !canvas_->isCroppingOrComparing();
}

bool EffectCarriedView::performDrop(const DraggingInfo& info)
{
    if (!takesDrops())
        return false;
    if (info.hasColor)
        return true;
    if (!info.hasFilenames || info.filenames.isEmpty())
        return true;
    const QString path = info.filenames.first();
    // Asking to save for a file that then cannot be opened would be for nothing, so the file is looked
    // at first; on a worker, as a slow disk or a hostile file must not hold the window.
    check_ = std::make_unique<platform::PolledJob<QString>>(
        platform::Clock::shared(), kDecodePollSeconds, [path] { return platform::imageFileProblem(path); },
        [this, path](QString problem) {
            check_.reset();
            if (!problem.isEmpty())
                alertUnreadable(problem);
            // The window may have changed meanwhile (a mode, a save): the drop lands only where it still may.
            else if (takesDrops())
                canvas_->loadDroppedImage(path);
        });
    return true;
}

void EffectCarriedView::alertUnreadable(const QString& reason)
{
    platform::AlertSpec spec;
    spec.message = QStringLiteral("The picture could not be opened.");
    spec.defaultButton = QStringLiteral("OK");
    spec.informativeText = reason;
    presenters_.runAlert(spec);
}

void EffectCarriedView::updateCurrentImage(const QImage& image)
{
    currentimage_ = image;
}

void EffectCarriedView::updateEffectImage(const QImage& image)
{
    if (image.cacheKey() != effectimage_.cacheKey())
        effectimage_ = image;
}

void EffectCarriedView::updateLightImage(const QImage& image)
{
    if (image.cacheKey() != lightimage_.cacheKey())
        lightimage_ = image;
}

void EffectCarriedView::updateFrameImage(const QImage& image)
{
    if (image.cacheKey() != frameimage_.cacheKey())
        frameimage_ = image;
    if (imageview_)
        imageview_->setImage(frameimage_);
}

void EffectCarriedView::updateCropSizeImage(const QImage& crop)
{
    const QImage full = NSImageFromCGImage(crop);
    document_.setCrop(full, fillRuleImage(full, devicePixels(frame().size)));
}

platform::Size EffectCarriedView::devicePixels(platform::Size points) const
{
    const double ratio = displayPixelRatio();
    return {points.width * ratio, points.height * ratio};
}

QSize EffectCarriedView::largestDisplayCopy() const
{
    // The canvas fits the carrier inside itself.
    const platform::Size area = superview() ? superview()->bounds().size : frame().size;
    const double ratio = platform::screenPixelRatio();
    return {int(std::ceil(area.width * ratio)), int(std::ceil(area.height * ratio))};
}

platform::Size EffectCarriedView::pointSize(const QImage& layer) const
{
    const double ratio = displayPixelRatio();
    return {layer.width() / ratio, layer.height() / ratio};
}

void EffectCarriedView::draw(platform::Graphics& g, platform::Rect dirty)
{
    if (document_.isloadimage())
        return;
    // Read anew at every redraw; a missing resource draws nothing.
    const QImage placeholder = LoadCGImageAtPath(platform::joinPath(platform::resourcesPath(), kPlaceholderName));
    if (placeholder.isNull())
        return;
    const double w = placeholder.width();
    const double h = placeholder.height();
    g.drawImage(platform::Rect((dirty.width() - w) / 2, (dirty.height() - h) / 2, w, h), placeholder);
}

void EffectCarriedView::mouseDown(const platform::Event& event)
{
    platform::systemLog(QStringLiteral("slideview:mouseDown"));
    if (event.clickCount == 2)
        superviewLoadImage();
    if (superview())
        superview()->mouseDown(event);
}

void EffectCarriedView::mouseDragged(const platform::Event& event)
{
    if (superview())
        superview()->mouseDragged(event);
}
