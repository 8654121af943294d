#pragma once

#include <QSize>
#include <functional>

class IMEffectController;

namespace platform {
class Window;
}

// How a save started from a save-changes prompt ended.
enum class SaveOutcome { Saved, Cancelled, Failed };

// The export sheet as the canvas calls it. The sheet lives in src/sharing, above the canvas, and
// implements this.
class CanvasExportLink {
public:
    virtual ~CanvasExportLink() = default;
    // A save to disk that reports its end. The continuation runs on the main thread once the file is
    // written, the write failed or the panel was cancelled.
    virtual void saveToDisk(std::function<void(SaveOutcome)> onEnded) = 0;
    // The effect controller that renders the full-size picture.
    virtual void setImec(IMEffectController* imec) = 0;
    // The picture's size at its original size, after a load, a crop or a turn.
    virtual void upSizeForOutput(QSize size) = 0;
    // Renders the picture off the main thread, runs `onRendered` once that has ended, then prints it
    // (a modal run).
    virtual void senderToPrint(std::function<void()> onRendered) = 0;
    // Shows the export window as a sheet on `window`, ended through the main window controller, and
    // makes the export controller the sheet's first responder.
    virtual void showSheet(platform::Window* window) = 0;
    // Whether mail and uploads are there to offer: without them the Share command stays off.
    virtual bool canShare() const = 0;
    virtual void btnEmail() = 0;
    virtual void btnFlickr() = 0;
    virtual void btnFacebook() = 0;
    // The custom size sheet's cancel, which closes that sheet.
    virtual void btnCSWCancel() = 0;
};
