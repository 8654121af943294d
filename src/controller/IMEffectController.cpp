/*
 * Drives the screen's render from the selection. The effect, light and border indices, the quarter
 * turn and the two mirrors feed renderInputs, which every layer reads. A change goes through
 * rerender: it takes the display base from layers_, hands it to the carrier and runs doeffects,
 * which applies the effect, then the light, then doEffectArg. doEffectArg adds the adjustments,
 * the tilt-shift and, when selected, the border, and the canvas is refitted when a turn or a
 * nine-piece frame changes the shape. A save instead renders a main-thread snapshot at full size
 * while the export count is raised.
 */
#include "controller/IMEffectController.h"

#include "controller/CanvasLink.h"
#include "controller/CanvasTextPanelLink.h"
#include "effects/EffectCarriedView.h"
#include "effects/EffectImageView.h"
#include "effects/EffectsViewController.h"
#include "effects/MyView.h"
#include "modal/TextureCache.h"
#include "modal/Utilities.h"
#include "platform/services/ProgramPaths.h"
#include "render/EffectData.h"
#include "render/FullSizeRender.h"
#include "render/RenderLayers.h"
#include "text/AssetCollectionView.h"
#include "text/PictureTurn.h"

#include <algorithm>
#include <cmath>

namespace {

const QString kAllKinds = QStringLiteral("All");
// The catalogue's second effect darkens a picture before some lights go on.
constexpr int kDarkEffectIndex = 1;

// Copies the steps of catalogue effect `index` by value. An index out of range, -1 included, gives
// an empty list, which doEffect treats as no effect.
std::vector<EffectStep> effectSteps(const EffectData& catalogue, int index)
{
    std::vector<EffectStep> steps;
    const auto& effects = catalogue.effectarray();
    if (index < 0 || index >= int(effects.size()))
        return steps;
    for (const EffectStepPtr& step : effects[std::size_t(index)])
        steps.push_back(*step);
    return steps;
}

// Lowers the flag on every way out of a full-size render.
class ExportSavingScope {
public:
    explicit ExportSavingScope(IMEffectController& imec) : imec_(imec) { imec_.exportRenderStarted(); }
    ~ExportSavingScope() { imec_.exportRenderEnded(); }
    ExportSavingScope(const ExportSavingScope&) = delete;
    ExportSavingScope& operator=(const ExportSavingScope&) = delete;

private:
    IMEffectController& imec_;
};

} // namespace

IMEffectController::IMEffectController(EffectData& catalogue, TextureCache& cache, platform::Services& services)
    : streffectkind(kAllKinds), strlightkind(kAllKinds), strborderkind(kAllKinds), catalogue_(catalogue), cache_(cache),
      services_(services)
{}

IMEffectController::IMEffectController(platform::Services& services)
    : IMEffectController(EffectData::sharedEffectData(), TextureCache::shared(), services)
{}

void IMEffectController::setOptionPanels(platform::View* effectargumentview, platform::View* textargmentview,
                                         platform::View* tiltshiftargmentview, platform::View* vignetteargmentview)
{
    effectargumentview_ = effectargumentview;
    textargmentview_ = textargmentview;
    tiltshiftargmentview_ = tiltshiftargmentview;
    vignetteargmentview_ = vignetteargmentview;
}

void IMEffectController::awakeFromNib()
{
    // The count of running full-size renders starts from zero whenever the controller is woken,
    // before the canvas hands it on to export.
    exportRenders_ = 0;
    if (superview_)
        superview_->setImec(this);
}

bool IMEffectController::optionPanelsHidden() const
{
    for (const platform::View* panel :
         {effectargumentview_, textargmentview_, tiltshiftargmentview_, vignetteargmentview_}) {
        // A panel that was never set counts as hidden.
        if (panel && !panel->isHidden())
            return false;
    }
    return true;
}

RenderInputs IMEffectController::renderInputs() const
{
    RenderInputs inputs;
    inputs.neffectselectedindex = neffectselectedindex_;
    inputs.nlightselectedindex = nlightselectedindex_;
    inputs.nborderselectedindex = nborderselectedindex_;
    inputs.effect = effectSteps(catalogue_, neffectselectedindex_);
    // The darkening steps are taken whatever is selected.
    inputs.darkeffect = effectSteps(catalogue_, kDarkEffectIndex);
    // The records run are the ones the indices name; the marks only show the selection.
    const auto& records = catalogue_.lightandborderarray();
    const auto record = [&records](int index) -> const EffectStep* {
        return index >= 0 && index < int(records.size()) ? records[std::size_t(index)].get() : nullptr;
    };
    // An index naming a border record in the light slot, or the reverse, is dropped, and that
    // stage then has nothing to run.
    if (const EffectStep* light = record(nlightselectedindex_); light && light->isLight())
        inputs.light = *light;
    if (const EffectStep* border = record(nborderselectedindex_); border && border->isBorder())
        inputs.borders.push_back(*border);
    inputs.isflip = isflip_;
    inputs.isflop = isflop_;
    inputs.resourcesPath = platform::resourcesPath();
    inputs.adjustments = adjustments_.dicnewargument;
    // The editor's area, as a mask at its size: the full-size render stretches it over the picture.
    if (myview_ && inputs.adjustments.enabletiltshiftblur)
        inputs.tiltshiftmask = myview_->createImage();
    if (ecview_) {
        const EffectCarriedDocument& document = ecview_->document();
        inputs.nRation = document.nRation();
        inputs.source = document.baseimage();
        inputs.displayWidth = ecview_->currentimage().width();
        // The display copy has the screen's density: the catalogue's lengths, written for points,
        // are that many of its pixels.
        inputs.pixelScale = document.displayPixelRatio();
    }
    return inputs;
}

void IMEffectController::refitCanvas(const QImage& picture)
{
    // The fit divides by the picture's size.
    if (!superview_ || picture.isNull())
        return;
    // The canvas is fitted to the picture's size in points when there is a carrier to convert it,
    // else to its pixel size.
    superview_->updateViewFromLoadImage(ecview_ ? ecview_->pointSize(picture)
                                                : platform::Size{double(picture.width()), double(picture.height())});
    superview_->upTiltShiftData();
}

void IMEffectController::btnRotation(QObject*)
{
    // With isBtnRotation_ off the button only re-renders, without turning.
    rerender(isBtnRotation_);
}

void IMEffectController::rerender(bool turn)
{
    // Nothing happens while cropping or comparing, or before the canvas and carrier are set.
    if (!superview_ || !ecview_ || superview_->isCroppingOrComparing())
        return;
    if (turn) {
        const int turned = ecview_->nRation() + 90;
        // Quarter turns wrap: 270 + 90 gives 0, not 360.
        ecview_->setNRation(turned >= 360 ? 0 : turned);
    }
    // Both frames are taken before the new base goes in, so the vignette and the text can be moved
    // from the old shape to the new one.
    const platform::Rect before = ecview_->frame();
    const platform::Size textBefore = acv() ? acv()->frame().size : before.size;
    const QImage base = getCropOkImage();
    ecview_->updateCurrentImage(base);
    // The canvas is refitted only on a turn, with every option panel hidden and a base to fit.
    if (optionPanelsHidden() && turn && !base.isNull()) {
        if (ecview_->imageview())
            ecview_->imageview()->setImage(base);
        refitCanvas(base);
        const platform::Rect after = ecview_->frame();
        // The vignette radius becomes the new frame's longer side, for example 600 for a 600 by
        // 400 frame.
        superview_->upVignetteData(std::max(after.width(), after.height()), before, after);
    }
    doeffects();
    superview_->updateCompareImageState(turn);
    if (turn) {
        // The turn comes before the mirrors: under one mirror the picture on screen turns clockwise.
        PictureTurn change;
        // +1 with neither mirror or with both, since isflip_ == isflop_ holds for false/false and
        // true/true; -1 with exactly one.
        change.quarterTurns = isflip_ == isflop_ ? 1 : -1;
        followPicture(textBefore, change);
    }
}

void IMEffectController::followPicture(platform::Size textBefore, const PictureTurn& change)
{
    if (!acv())
        return;
    acv()->followPicture(textBefore, change);
    if (text_.outlets.textPanel)
        text_.outlets.textPanel->updateShapeViewState();
}

void IMEffectController::btnFlip(QObject*)
{
    toggleMirror(isflip_);
}

void IMEffectController::btnFlop(QObject*)
{
    toggleMirror(isflop_);
}

void IMEffectController::toggleMirror(bool& mirrored)
{
    if (!superview_ || superview_->isCroppingOrComparing())
        return;
    mirrored = !mirrored;
    // The carrier hears of the changed base before the re-render reads it.
    if (ecview_)
        ecview_->noteBaseChanged();
    const platform::Size textBefore = acv() ? acv()->frame().size : platform::Size();
    renderSelectionChange();
    // The flag is told apart by its address: flip mirrors the text top to bottom (mirrorY), flop
    // left to right (mirrorX).
    PictureTurn change;
    (&mirrored == &isflip_ ? change.mirrorY : change.mirrorX) = true;
    followPicture(textBefore, change);
}

void IMEffectController::renderSelectionChange()
{
    rerender(false);
}

void IMEffectController::doeffects()
{
    // The effect and light stages run only when selected; the adjustments always run, even with
    // nothing selected.
    if (neffectselectedindex_ >= 0)
        doEffect(false);
    if (nlightselectedindex_ >= 0)
        dolight();
    doEffectArg();
}

QImage IMEffectController::getCropOkImage()
{
    if (!ecview_)
        return {};
    const QImage& base = layers_.base(renderInputs());
    // The base's size in points becomes the carrier's original size; a null base leaves the last
    // size.
    if (!base.isNull())
        ecview_->setOriginimagesize(ecview_->pointSize(base));
    return base;
}

void IMEffectController::doEffect(bool)
{
    if (!ecview_)
        return;
    const RenderInputs inputs = renderInputs();
    // An index outside the catalogue gives no steps and leaves the effect image as it was.
    if (inputs.effect.empty())
        return;
    ecview_->updateEffectImage(layers_.effect(inputs, ecview_->currentimage()));
}

void IMEffectController::dolight()
{
    if (!ecview_)
        return;
    const RenderInputs inputs = renderInputs();
    if (!inputs.light)
        return;
    // The light goes over the effect image when an effect is selected, else over the display base.
    const QImage& input = neffectselectedindex_ < 0 ? ecview_->currentimage() : ecview_->effectimage();
    if (input.isNull())
        return;
    // Laid at the unframed picture's own size: a frame the canvas was refitted to must not squash it.
    ecview_->updateLightImage(layers_.light(inputs, input, cache_));
}

void IMEffectController::doborder(const QImage& picture)
{
    if (!ecview_)
        return;
    const render::BorderResult& result = layers_.border(renderInputs(), picture, cache_);
    if (!result.applied)
        return;
    ecview_->updateFrameImage(result.image);
    // The text objects lie between the picture and its frame on the canvas, as in a save.
    if (EffectImageView* view = ecview_->imageview()) {
        // The split is redone only when the framed picture's cacheKey changed; the same framed
        // picture reuses the last split.
        if (shownBorderFor_ != result.image.cacheKey()) {
            shownBorder_ = render::splitBorder(renderInputs(), picture, result, cache_);
            shownBorderFor_ = result.image.cacheKey();
        }
        if (!shownBorder_.frame.isNull())
            view->setFramedImage(shownBorder_.picture, shownBorder_.frame);
    }
    // A nine-piece frame changes the picture's shape, so the canvas is refitted to the framed
    // picture; fittedToBorder_ lets doEffectArg refit back once the border is gone.
    if (result.ninePiece && superview_ && !result.image.isNull()) {
        refitCanvas(result.image);
        fittedToBorder_ = true;
        superview_->mouseUp(platform::Event::none());
    }
}

QImage IMEffectController::doEffectArg()
{
    if (!ecview_)
        return {};
    const QImage picture = doTiltShift(adjustedPicture(true), false);
    // The picture is marked changed even when the chain yields nothing.
    setIsChanges(true);
    if (picture.isNull())
        return {};
    if (nborderselectedindex_ >= 0) {
        doborder(picture);
        // With a border the framed picture is returned, not the adjusted one.
        return ecview_->frameimage();
    }
    // The canvas was fitted to a trimmed frame; without it the picture has its own aspect again.
    if (fittedToBorder_) {
        fittedToBorder_ = false;
        refitCanvas(picture);
    }
    return showAdjusted(picture);
}

QImage IMEffectController::getDarkImage(int index, const QImage& cgimg)
{
    // Runs catalogue effect `index` at the screen's pixel scale; an index out of range gives no
    // steps.
    return render::runEffect(effectSteps(catalogue_, index), cgimg, screenPixelScale());
}

void IMEffectController::removeSelectState()
{
    neffectselectedindex_ = -1;
    nlightselectedindex_ = -1;
    nborderselectedindex_ = -1;
    // The turn, the mirrors and the border fit all go back to none; the kept layers are left as
    // they are.
    if (ecview_)
        ecview_->setNRation(0);
    isflip_ = false;
    isflop_ = false;
    fittedToBorder_ = false;
}

void IMEffectController::clearAllData()
{
    if (EffectsViewController* evc = selection_.evc)
        evc->clearAllData();
}

RenderSnapshot IMEffectController::saveSnapshot(bool customsize, QSize size) const
{
    RenderSnapshot snapshot;
    snapshot.inputs = renderInputs();
    snapshot.customsize = customsize;
    snapshot.size = size;
    if (ecview_) {
        const EffectCarriedDocument& document = ecview_->document();
        snapshot.filebytes = document.imagedata();
        snapshot.iscroped = document.iscroped();
        // The crop result is copied only for a cropped picture; the file's bytes are taken every
        // time.
        if (snapshot.iscroped)
            snapshot.cropimage = document.cropimage();
    }
    // Without a text source the snapshot carries no text objects.
    if (textObjects_)
        snapshot.text = textObjects_();
    return snapshot;
}

QImage IMEffectController::renderSaveImage(const RenderSnapshot& snapshot) const
{
    return renderFullSize(snapshot, cache_);
}

QImage IMEffectController::getSaveImage(bool flag, QSize customsize)
{
    // Keeps isExportSaving true from the snapshot to the end of the render.
    const ExportSavingScope saving(*this);
    return renderSaveImage(saveSnapshot(flag, customsize));
}

void IMEffectController::exportRenderEnded()
{
    // An end with no matching start, as after awakeFromNib reset the count, leaves the count at 0.
    if (exportRenders_ > 0)
        --exportRenders_;
}
