#pragma once

#include "sharing/ExportWindowControllerLinks.h"

#include <QString>

class flickr;
class sharefacebook;

namespace platform {
class MailComposer;
class Presenters;
} // namespace platform

// Mail and uploads for the export sheet: the copy of the picture, the message in the desktop's mail
// program, and the photo-sharing and social-network upload objects, whose views lie over the sheet's
// web area. Main thread only; the copy is rendered there while the interface waits.
class ExportSharing : public ExportSharingLink {
public:
    ExportSharing(flickr& flk, sharefacebook& fb, platform::MailComposer& mail, platform::Presenters& presenters);

    void setEpwc(ExportWindowController& epwc) override;
    void senderToEmail() override;
    void senderToFlickr() override;
    void senderToFacebook() override;
    bool getTempImage() override;
    void fbUpload() override;
    void flkUpload() override;
    void fbLogout() override;
    void sheetClosed() override;

private:
    // Writes the copy; its path, or empty once the user has been told why there is none.
    QString writeCopy();
    // The sheet as a login shows it: web area, upload and logout buttons shown, the information text
    // and both objects' own views hidden until their page has loaded.
    void showLoginSheet();

    flickr& flk_;
    sharefacebook& fb_;
    platform::MailComposer& mail_;
    platform::Presenters& presenters_;
    ExportWindowController* epwc_ = nullptr;
};
