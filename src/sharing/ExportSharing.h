#pragma once

#include "sharing/ShareCopy.h"

#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

class ExportWindowController;
class IMEffectController;
class flickr;
class sharefacebook;

namespace platform {
class MailComposer;
class Services;
template <class Result> class PolledJob;
} // namespace platform

// Mail and uploads for the export sheet: the copies of the picture, the message in the desktop's mail
// program, and the photo-sharing and social-network upload objects, whose views lie over the sheet's
// web area. Every mail and upload has a copy of its own, which only it removes. Main thread only, except the copy's
// render, which runs on a worker thread from a snapshot taken before it starts, so a large picture does not hold up the
// window.
class ExportSharing {
public:
    // How often the main thread looks for the end of the copy's render.
    static constexpr double CopyPollSeconds = 0.1;

    ExportSharing(flickr& flk, sharefacebook& fb, platform::MailComposer& mail, platform::Services& services);
    ~ExportSharing();
    ExportSharing(const ExportSharing&) = delete;
    ExportSharing& operator=(const ExportSharing&) = delete;

    // The controller's start hands itself over: the upload objects' views join the sheet's web area.
    void setEpwc(ExportWindowController& epwc);
    void senderToEmail();
    void senderToFlickr();
    void senderToFacebook();
    // Writes the copy that is uploaded, hands its path to both upload objects and then runs `send`, on
    // the main thread; when it could not be written the user is told and nothing may be sent, so `send`
    // does not run.
    void getTempImage(std::function<void()> send);
    void fbUpload();
    void flkUpload();
    void fbLogout();
    // The sheet was closed: a login under way stops asking for its token.
    void sheetClosed();
    // A copy is being written, a mail waits for it or an upload is under way: quitting now would drop
    // or cut it off.
    bool isBusy() const;
    // Runs `then` on the main thread once nothing is busy any more, at once when nothing is.
    void whenIdle(std::function<void()> then);

    // A copy is being written, or waits for the one before it.
    bool isPreparingCopy() const { return copyJob_ != nullptr || !waitingCopies_.empty(); }

private:
    using CopyDone = std::function<void(const QString& path)>;

    // Writes a copy of the request's own, then hands its path to `done` on the main thread; when there
    // is none the user is told why and `done` does not run. Copies are written one after another, each
    // as the picture was when it was asked for.
    void writeCopy(CopyDone done);
    // An upload of the copy at `sent` has ended: that copy goes, and whoever waits for the end of the
    // work is told when nothing runs any more.
    void uploadEnded(const QString& sent);
    void tellIfIdle();
    void startNextCopy();
    void copyEnded(const ShareCopy::Result& copy);
    // The sheet as a login shows it: web area, upload and logout buttons shown, the information text
    // and both objects' own views hidden until their page has loaded.
    void showLoginSheet();

    flickr& flk_;
    sharefacebook& fb_;
    platform::MailComposer& mail_;
    platform::Services& services_;
    ExportWindowController* epwc_ = nullptr;
    std::unique_ptr<platform::PolledJob<ShareCopy::Result>> copyJob_;
    // Whose full-size render the running copy is.
    IMEffectController* copyImec_ = nullptr;
    CopyDone copyDone_;
    std::deque<CopyDone> waitingCopies_;
    std::vector<std::function<void()>> whenIdle_;
};
