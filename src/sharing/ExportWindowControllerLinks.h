#pragma once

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

// Mail and uploads. Until they are part of the program nothing is sent and nothing pretends to be.
class ExportSharingLink {
public:
    virtual ~ExportSharingLink() = default;
    virtual void senderToEmail() {}
    virtual void senderToFlickr() {}
    virtual void senderToFacebook() {}
    virtual void getTempImage() {}
    virtual void fbUpload() {}
    virtual void flkUpload() {}
    virtual void fbLogout() {}
};
