#pragma once

#include <functional>
#include <optional>

class ExportWindowController;
class QImage;
class QWidget;

namespace platform {
class Presenters;
}

// The export controller's neighbours in this folder: the save panel's accessory, the printing view,
// the custom size sheet and the mail and upload side.

// The save panel's accessory: the file format and the JPEG quality chosen in it.
class ExportQualityLink {
public:
    virtual ~ExportQualityLink() = default;
    // 0 JPEG, 1 TIFF, anything else PNG.
    virtual int nFormat() const = 0;
    // 0.0 to 1.0; used by JPEG only.
    virtual float nQuality() const = 0;
    virtual QWidget* accessoryView() = 0;
    // The presenters whose running save panel the format choice sets the required type of.
    virtual void setSp(platform::Presenters* panel) = 0;
    // The panel has ended: a picture was saved in `savedFormat`, which the choice now shows (the name
    // typed may have chosen it), or nothing was (none), and the choice is back to what it was before.
    virtual void panelEnded(std::optional<int> savedFormat) = 0;
};

// Prints a picture, running the platform's print panel first (a modal run).
class ExportPrintLink {
public:
    virtual ~ExportPrintLink() = default;
    virtual void printImage(const QImage& picture) = 0;
};

// The custom size sheet, of which only the closing acts.
class ExportCustomSizeLink {
public:
    virtual ~ExportCustomSizeLink() = default;
    virtual void btnCSWCancel() = 0;
};

// Mail and uploads: the mail program and the two upload objects with the copy of the picture they send.
class ExportSharingLink {
public:
    virtual ~ExportSharingLink() = default;
    // The controller's start hands itself over: the upload objects' views join the sheet's web area.
    virtual void setEpwc(ExportWindowController& epwc) = 0;
    virtual void senderToEmail() = 0;
    virtual void senderToFlickr() = 0;
    virtual void senderToFacebook() = 0;
    // Writes the copy that is uploaded, hands its path to both upload objects and then runs `send`, on
    // the main thread; when it could not be written the user is told and nothing may be sent, so `send`
    // does not run.
    virtual void getTempImage(std::function<void()> send) = 0;
    virtual void fbUpload() = 0;
    virtual void flkUpload() = 0;
    virtual void fbLogout() = 0;
    // The sheet was closed: a login under way stops asking for its token.
    virtual void sheetClosed() = 0;
    // A copy is being written, a mail waits for it or an upload is under way: quitting now would drop
    // or cut it off.
    virtual bool isBusy() const = 0;
    // Runs `then` on the main thread once nothing is busy any more, at once when nothing is.
    virtual void whenIdle(std::function<void()> then) = 0;
};
