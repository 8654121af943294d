#pragma once

#include "platform/Geometry.h"

#include <functional>

class QObject;

// What the image carrier needs of its neighbours. The canvas, the effect controller and the export
// controller live in libraries above this one, so they reach the carrier through these interfaces.

// How a save started from a save-changes prompt ended.
enum class SaveOutcome { Saved, Cancelled, Failed };

// The export side: a save to disk that reports its end. The continuation runs on the main thread
// once the file is written, the write failed or the panel was cancelled.
class ExportLink {
public:
    virtual ~ExportLink() = default;
    virtual void saveToDisk(std::function<void(SaveOutcome)> onEnded) = 0;
};

// The canvas as the carrier uses it (main thread only).
class CarrierCanvasLink {
public:
    virtual ~CarrierCanvasLink() = default;

    // NO while the preview thread, a save or an option panel holds the tools.
    virtual bool isthreadfinish() const = 0;
    virtual bool iscroping() const = 0;
    virtual bool isContrast() const = 0;
    // The crop overlay or the comparison is showing the picture: nothing may change or replace it.
    bool isCroppingOrComparing() const { return iscroping() || isContrast(); }

    virtual void hideBtnAll() = 0;
    virtual void showBtnAll() = 0;
    virtual void showBtnLoad() = 0;
    virtual void removeAllText() = 0;
    // Sizes and places the carrier and its image view for a picture of that pixel size; the
    // carrier's frame has its new size when this returns.
    virtual void updateViewFromLoadImage(platform::Size pixelSize) = 0;
    virtual void upTiltShiftData() = 0;
    virtual void upViewsWhenLoadImage() = 0;
    virtual void upVignetteData(double r, const platform::Rect& oldr, const platform::Rect& newr) = 0;
    // Starts the preview thread and its poll.
    virtual void availableIBWhenLoadImage() = 0;
    // Shows the progress indicator and starts its animation.
    virtual void showIBProgress() = 0;
    // The canvas's Open action (it asks the save-changes question first).
    virtual void loadImage(QObject* sender) = 0;
    virtual ExportLink* getEwc() = 0;
};

// The effect controller as the carrier uses it (main thread only).
class CarrierImecLink {
public:
    virtual ~CarrierImecLink() = default;

    virtual bool isChanges() const = 0;
    virtual void setIsChanges(bool changed) = 0;
    // No effect, light or border selected, no rotation, no mirroring.
    virtual void removeSelectState() = 0;
    // Empties the browser's thumbnail lists.
    virtual void clearAllData() = 0;
    // Renders the adjustments in force over the shown picture, which they outlive.
    virtual void showAdjustments() = 0;
};
