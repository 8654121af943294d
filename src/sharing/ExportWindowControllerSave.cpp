#include "sharing/ExportWindowController.h"

#include "controller/CanvasLink.h"
#include "controller/IMEffectController.h"
#include "effects/EffectCarriedView.h"
#include "platform/services/PolledJob.h"
#include "platform/services/Presenters.h"
#include "platform/services/Services.h"
#include "render/SaveJob.h"
#include "sharing/ExportSharing.h"
#include "sharing/PrintView.h"
#include "sharing/QualityView.h"
#include "sharing/SaveFormats.h"

#include <QFileInfo>
#include <QImage>
#include <new>

// Saving to disk and printing. A save runs its panel on the main thread, takes the snapshot there,
// renders and writes on the save thread and is ended by the main thread's poll: the failure alert,
// the tools back, the unsaved-changes flag, then whoever asked for the save.

namespace {
constexpr double kSavePollSeconds = 0.3;
constexpr float kDefaultQuality = 0.9f;
} // namespace

bool ExportWindowController::isSaving() const
{
    return panelRunning_ || threadsaveimage_ != nullptr;
}

void ExportWindowController::afterSave(std::function<void()> then)
{
    if (isSaving())
        afterSave_.push_back(std::move(then));
    else
        then();
}

bool ExportWindowController::isBusy() const
{
    return isSaving() || isRenderingPrint() || (sharing && sharing->isBusy());
}

void ExportWindowController::afterBusy(std::function<void()> then)
{
    // Each end may start nothing new, but asks again: a mail asked for while a save ran is waited for too.
    if (isSaving())
        afterSave([this, then = std::move(then)]() mutable { afterBusy(std::move(then)); });
    else if (isRenderingPrint())
        printWaiting_.push_back([this, then = std::move(then)]() mutable { afterBusy(std::move(then)); });
    else if (sharing && sharing->isBusy())
        sharing->whenIdle([this, then = std::move(then)]() mutable { afterBusy(std::move(then)); });
    else
        then();
}

void ExportWindowController::saveToDisk(std::function<void(SaveOutcome)> onEnded)
{
    // The close button stays live during a save; a second request must not replace the document's
    // file under the first, so it waits for the first to end.
    if (isSaving()) {
        waitingSaves_.push_back(std::move(onEnded));
        return;
    }
    startSave(std::move(onEnded));
}

void ExportWindowController::startSave(std::function<void(SaveOutcome)> onEnded)
{
    showUploadButtons();
    if (!imec_) {
        endSave(SaveOutcome::Cancelled, {}, onEnded);
        return;
    }
    platform::Presenters& presenters = services_.presenters();
    platform::SavePanelSpec spec;
    spec.nameFieldValue = strsavename;
    spec.startFolder = saveFolder();
    spec.allowedFileTypes = saveformats::panelFileTypes(qualityview ? qualityview->nFormat() : 0);
    if (qualityview) {
        qualityview->setSp(&presenters);
        spec.accessory = qualityview;
    }
    panelRunning_ = true;
    const QString path = presenters.runSavePanel(spec);
    panelRunning_ = false;
    btnChooseSizeQuality();
    if (path.isEmpty()) {
        // Nothing chosen in a cancelled panel stays chosen.
        if (qualityview)
            qualityview->panelEnded(std::nullopt);
        endSave(SaveOutcome::Cancelled, {}, onEnded);
        return;
    }
    // The bytes are what the name says: a name typed with the extension of a format the program writes
    // chooses that format (the panel gives any other name the chosen format's extension).
    const int format = saveformats::formatOfName(path).value_or(qualityview ? qualityview->nFormat() : 0);
    if (qualityview)
        qualityview->panelEnded(format);
    SaveJob::Request request;
    // The original size is the picture's own: rendered without a requested size, it follows every
    // crop and turn even where nothing has refreshed the size fields since.
    request.snapshot =
        diskSizeIsCustom() ? imec_->saveSnapshot(true, diskOutputSize()) : imec_->saveSnapshot(false, {});
    request.path = path;
    pendingSaveFolder_ = QFileInfo(path).absolutePath();
    request.nFormat = format;
    request.nQuality = qualityview ? qualityview->nQuality() : kDefaultQuality;
    jobChangeCount_ = imec_->changeCount();
    onEnded_ = std::move(onEnded);
    auto job = std::make_shared<SaveJob>(imec_->textureCache(), std::move(request));
    imec_->exportRenderStarted();
    threadsaveimage_ = std::make_unique<platform::PolledJob<platform::ImageWriteResult>>(
        services_.clock(), kSavePollSeconds,
        [job] {
            job->run();
            return job->result();
        },
        [this](const platform::ImageWriteResult& result) { upIbAfterSaveImage(result); });
}

QString ExportWindowController::saveFolder() const
{
    if (!lastSaveFolder_.isEmpty())
        return lastSaveFolder_;
    const EffectCarriedView* carrier = imec_ ? imec_->ecview() : nullptr;
    if (carrier && !carrier->imagepath().isEmpty())
        return QFileInfo(carrier->imagepath()).absolutePath();
    return {};
}

void ExportWindowController::upIbAfterSaveImage(const platform::ImageWriteResult& result)
{
    // Gone before anything modal runs, so the next save may start from the end of this one.
    threadsaveimage_.reset();
    if (imec_)
        imec_->exportRenderEnded();
    endSave(result.ok ? SaveOutcome::Saved : SaveOutcome::Failed, result.error, std::exchange(onEnded_, {}));
}

void ExportWindowController::endSave(SaveOutcome outcome, const QString& error,
                                     const std::function<void(SaveOutcome)>& onEnded)
{
    if (outcome == SaveOutcome::Failed) {
        platform::AlertSpec alert;
        alert.message = QStringLiteral("The picture was not saved.");
        alert.defaultButton = QStringLiteral("OK");
        alert.informativeText = error;
        services_.presenters().runAlert(alert);
    }
    if (imec_ && imec_->getSuperView())
        imec_->getSuperView()->showBtnAll();
    // An edit made while the thread rendered is not in the file: the picture stays changed.
    if (outcome == SaveOutcome::Saved && imec_ && imec_->changeCount() == jobChangeCount_)
        imec_->setIsChanges(false);
    if (outcome == SaveOutcome::Saved)
        lastSaveFolder_ = pendingSaveFolder_;
    if (onEnded)
        onEnded(outcome);
    for (const std::function<void()>& then : std::exchange(afterSave_, {}))
        then();
    while (!waitingSaves_.empty() && !isSaving()) {
        std::function<void(SaveOutcome)> next = std::move(waitingSaves_.front());
        waitingSaves_.erase(waitingSaves_.begin());
        // The save that just ended may already have written everything the waiting caller wanted.
        if (imec_ && !imec_->isChanges()) {
            if (next)
                next(SaveOutcome::Saved);
            continue;
        }
        startSave(std::move(next));
    }
}

void ExportWindowController::senderToPrint(std::function<void()> onRendered)
{
    showUploadButtons();
    if (!imec_ || !printview || printJob_) {
        if (onRendered)
            onRendered();
        return;
    }
    // A photograph with an effect takes seconds: the window keeps answering while it renders.
    auto snapshot = std::make_shared<RenderSnapshot>(imec_->saveSnapshot(false, {}));
    IMEffectController* imec = imec_;
    printRendered_ = std::move(onRendered);
    imec_->exportRenderStarted();
    printJob_ = std::make_unique<platform::PolledJob<QImage>>(
        services_.clock(), PrintPollSeconds,
        [imec, snapshot] {
            try {
                return imec->renderSaveImage(*snapshot);
            } catch (const std::bad_alloc&) {
                return QImage();
            }
        },
        [this](const QImage& picture) { printRendered(picture); });
}

void ExportWindowController::printRendered(const QImage& picture)
{
    printJob_.reset();
    if (imec_)
        imec_->exportRenderEnded();
    if (const std::function<void()> rendered = std::exchange(printRendered_, {}))
        rendered();
    if (picture.isNull()) {
        platform::AlertSpec alert;
        alert.message = QStringLiteral("The picture could not be printed.");
        alert.defaultButton = QStringLiteral("OK");
        alert.informativeText =
            QStringLiteral("There is not enough memory, or the picture's file can no longer be read.");
        services_.presenters().runAlert(alert);
    } else {
        printview->printImage(picture);
    }
    for (const std::function<void()>& then : std::exchange(printWaiting_, {}))
        then();
}
