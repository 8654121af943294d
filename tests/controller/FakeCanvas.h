/*
 * Stands in for the canvas in controller tests: it records each call it gets, by name, in `calls`
 * and in order, so a test can check which steps the carrier and controller drive and in what
 * sequence. The queries report fields that tests set directly, except `threadFinished`, which
 * `hideBtnAll` clears and `showBtnAll` sets. `updateViewFromLoadImage` sizes the carrier's frame
 * into `area`, scaling down but never up, and pins the image view to the carrier's bounds, while
 * `fitCarrierToPicture` runs it and then `upTiltShiftData`. Without a carrier set, fits are only
 * recorded.
 */
#pragma once

#include "controller/CanvasLink.h"
#include "effects/EffectCarriedView.h"
#include "effects/EffectImageView.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>

// A canvas that records what it is asked, in order, and sizes the carrier the way a fit would: the
// picture scaled down (never up) into a fixed area.
class FakeCanvas : public CanvasLink {
public:
    explicit FakeCanvas(EffectCarriedView* carrier = nullptr) : carrier_(carrier) {}
    void setCarrier(EffectCarriedView* carrier) { carrier_ = carrier; }

    QStringList calls;
    // Starts true, so the canvas reads as idle until `hideBtnAll` runs.
    bool threadFinished = true;
    bool cropping = false;
    bool comparing = false;
    int viewState = 0;
    platform::Size area{724, 544};
    platform::Size lastFitSize;
    // Counts only the `mouseUp` calls whose event is none, such as the release sent after a border
    // refit.
    int noneReleases = 0;
    double vignetteRadius = 0;
    platform::Rect vignetteOld, vignetteNew;
    std::function<void()> onLoadImage;
    // What a drop that reaches the canvas answers.
    bool dropAnswer = true;

    bool isthreadfinish() const override { return threadFinished; }
    bool iscroping() const override { return cropping; }
    bool isContrast() const override { return comparing; }
    int nviewstate() const override { return viewState; }

    void hideBtnAll() override
    {
        calls << "hideBtnAll";
        threadFinished = false;
    }
    void showBtnAll() override
    {
        calls << "showBtnAll";
        threadFinished = true;
    }
    // The canvas's own steps around a picture the carrier shows, recorded by their names.
    void fitCarrierToPicture(platform::Size size) override
    {
        updateViewFromLoadImage(size);
        upTiltShiftData();
    }
    void carrierShowedPicture(const platform::Rect& before, bool reset) override
    {
        // A reset records `upViewsWhenLoadImage` and then `hideBtnAll`, which also clears
        // `threadFinished`.
        if (reset) {
            calls << "upViewsWhenLoadImage";
            hideBtnAll();
        }
        // With no carrier the old rect is also used as the new one, so the radius then comes from
        // the old rect.
        const platform::Rect after = carrier_ ? carrier_->frame() : before;
        upVignetteData(std::max(after.width(), after.height()), before, after);
    }
    void updateViewFromLoadImage(platform::Size size) override
    {
        calls << "updateViewFromLoadImage";
        lastFitSize = size;
        // `lastFitSize` is kept even when the fit is skipped because there is no carrier or a side
        // is zero or negative.
        if (!carrier_ || size.width <= 0 || size.height <= 0)
            return;
        // For example, 1000 x 750 in the 724 x 544 area gives min(1, 0.724, 0.725) = 0.724, so 724
        // x 543, while 40 x 30 keeps scale 1.
        const double s = std::min({1.0, area.width / size.width, area.height / size.height});
        carrier_->setFrame(platform::Rect(10, 60, size.width * s, size.height * s));
        if (carrier_->imageview())
            carrier_->imageview()->setFrame(carrier_->bounds());
    }
    void upTiltShiftData() override { calls << "upTiltShiftData"; }
    void upVignetteData(double r, const platform::Rect& oldr, const platform::Rect& newr) override
    {
        calls << "upVignetteData";
        vignetteRadius = r;
        vignetteOld = oldr;
        vignetteNew = newr;
    }
    void loadImage(QObject*) override
    {
        calls << "loadImage";
        if (onLoadImage)
            onLoadImage();
    }
    // A double click goes through `loadImage`, so it is recorded as "loadImage" and also fires
    // `onLoadImage`.
    void openOnDoubleClick() override { loadImage(nullptr); }
    bool loadDroppedImage(const QString& path) override
    {
        // Only the part after the last '/' is recorded, so "/tmp/a/photo.png" gives
        // "loadDroppedImage:photo.png".
        calls << "loadDroppedImage:" + path.section('/', -1);
        return dropAnswer;
    }
    void mouseUp(const platform::Event& event) override
    {
        calls << "mouseUp";
        if (event.isNone())
            ++noneReleases;
    }
    void updateCompareImageState(bool isBtnRotation) override
    {
        calls << QStringLiteral("updateCompareImageState:%1").arg(isBtnRotation ? "YES" : "NO");
    }
    void setImec(IMEffectController*) override { calls << "setImec"; }

private:
    EffectCarriedView* carrier_;
};
