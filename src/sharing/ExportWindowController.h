#pragma once

#include "canvas/CanvasExportLink.h"
#include "platform/Geometry.h"
#include "sharing/OutputSizes.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class CustomSizeWindow;
class ExportSharing;
class IMEffectController;
class PrintView;
class QButtonGroup;
class QGridLayout;
class QLabel;
class QLineEdit;
class QObject;
class QPushButton;
class QWidget;
class QualityView;

namespace platform {
template <class Result> class PolledJob;
class Services;
class Window;
struct ImageWriteResult;
} // namespace platform

// The export controller: the export sheet with its two pairs of aspect-locked output-size fields and
// its remembered mode, the save to disk on a worker thread, and printing. Main thread only, except the
// body of the save thread, which works on a snapshot taken before it starts.
class ExportWindowController : public CanvasExportLink {
public:
    explicit ExportWindowController(platform::Services& services);
    ~ExportWindowController() override;
    ExportWindowController(const ExportWindowController&) = delete;
    ExportWindowController& operator=(const ExportWindowController&) = delete;

    // The user default that remembers the export mode: 0 disk, 1 print, 2 mail, 3 photo sharing,
    // 4 social network.
    static const QString SaveModelKey;

    // The sheet and its outlets; the controller makes them and keeps them.
    QWidget* window() const { return window_; }
    QWidget* webView = nullptr;
    QLabel* ibtextinfo = nullptr;
    QPushButton* ibupload = nullptr;
    QPushButton* ibfblogout = nullptr;
    QPushButton* btndisk = nullptr;
    QPushButton* btnprint = nullptr;
    QPushButton* btnflikr = nullptr;
    QPushButton* btnfacebook = nullptr;
    QPushButton* btnemail = nullptr;
    QLineEdit* ibwidth = nullptr;
    QLineEdit* ibheight = nullptr;
    QLineEdit* ibwidthexp = nullptr;
    QLineEdit* ibheightexp = nullptr;
    // Disk size choice by column, mail and upload size choice by row: 0 original, 1 custom.
    QButtonGroup* ibmatrix = nullptr;
    QButtonGroup* ibmatrixexp = nullptr;

    // Outlets set by the builder; a null one leaves its part of the program out.
    QualityView* qualityview = nullptr;
    PrintView* printview = nullptr;
    CustomSizeWindow* customSizeWindow = nullptr;
    ExportSharing* sharing = nullptr;
    // Told the return code when the sheet shown by showSheet ends.
    std::function<void(int)> sheetDidEnd;

    QString strsavename = QStringLiteral("Untitled");

    void awakeFromNib();

    void setImec(IMEffectController* imec) override { imec_ = imec; }
    IMEffectController* imec() const { return imec_; }

    // The output sizes, which the canvas refreshes after every load, crop and rotation.
    platform::Size customsize() const { return sizes_.original; }
    platform::Size customnewsize() const { return sizes_.disk.recorded; }
    platform::Size customnewsizeexp() const { return sizes_.mail.recorded; }
    void setCustomsize(platform::Size size) { sizes_.original = size; }
    void setCustomnewsize(platform::Size size) { sizes_.disk.recorded = size; }
    void setCustomnewsizeexp(platform::Size size) { sizes_.mail.recorded = size; }
    // The sizes the four fields display.
    const OutputSizes& outputSizes() const { return sizes_; }
    // What the canvas does with the output size of a picture: all three sizes and the four fields.
    void upSizeForOutput(QSize size) override;
    // The size a save to disk writes: the disk fields when the choice is custom and both are non-zero,
    // otherwise the original size.
    QSize diskOutputSize() const;
    // Whether a save to disk uses the custom size: the custom choice with both fields non-zero.
    bool diskSizeIsCustom() const;
    // The same two for the copy that is mailed or uploaded, from the mail and upload pair.
    QSize mailOutputSize() const;
    bool mailSizeIsCustom() const;

    // The sheet.
    void showSheet(platform::Window* window) override;
    bool canShare() const override { return sharing != nullptr; }
    void twCancel(QObject* sender = nullptr);
    void btnDisk(QObject* sender = nullptr);
    void btnPrint(QObject* sender = nullptr);
    void btnEmail(QObject* sender);
    void btnFlickr(QObject* sender);
    void btnFacebook(QObject* sender);
    void btnEmail() override { btnEmail(nullptr); }
    void btnFlickr() override { btnFlickr(nullptr); }
    void btnFacebook() override { btnFacebook(nullptr); }
    void beginExport();
    void upload(QObject* sender = nullptr);
    void logoutfb(QObject* sender = nullptr);
    void btnChooseSizeQuality(QObject* sender = nullptr);
    void btnChooseSize(QObject* sender = nullptr);
    void showStaticWebView();
    void hideStaticWebView();
    // An upload object's views join the web area: its web view fills it, its spinner turns in the middle
    // of the placeholder and its upload bar lies along the bottom.
    void placeShareViews(QWidget* web, QWidget* spinner, QWidget* bar);
    // The aspect lock: a user's edit of one of the four size fields.
    void textDidChange(QLineEdit* field);
    void btnCSWCancel() override;

    // Saving. `onEnded` runs on the main thread once the file is written, the write failed or the
    // panel was cancelled. A request made while a save runs waits for it to end.
    void saveToDisk(std::function<void(SaveOutcome)> onEnded) override;
    // The end of a save, on the main thread: the save thread's 0.3 s poll has seen it return.
    void upIbAfterSaveImage(const platform::ImageWriteResult& result);
    bool isSaving() const;
    // Runs `then` once the running save has ended, at once when none runs.
    void afterSave(std::function<void()> then);
    // A save, a print's render, a copy for mail or an upload runs: quitting now would lose it.
    bool isBusy() const;
    // Runs `then` on the main thread once none of them runs any more, at once when none does.
    void afterBusy(std::function<void()> then);

    // Renders the picture at its original size on a worker thread from a snapshot taken now, the window
    // going on meanwhile, then (after `onRendered`) runs the print panel. A print asked for while one
    // renders is not started twice.
    void senderToPrint(std::function<void()> onRendered) override;
    bool isRenderingPrint() const { return printJob_ != nullptr; }
    // How often the main thread looks for the end of the print's render.
    static constexpr double PrintPollSeconds = 0.1;

private:
    void buildSheet();
    void setModeButtons(int flikr, int facebook, int email);
    void chooseMode(int mode, bool showWeb, bool closes);
    void closeSheet();
    // Shows the pair's size in its two fields, `except` the one the user is typing in.
    void showPair(const OutputSizePair& pair, QLineEdit* width, QLineEdit* height, QLineEdit* except = nullptr);
    void chooseSize(OutputSizePair& pair, QButtonGroup* matrix, QLineEdit* width, QLineEdit* height);
    void startSave(std::function<void(SaveOutcome)> onEnded);
    // Where the save panel starts: the folder of the last save in this run, else the open picture's.
    QString saveFolder() const;
    void endSave(SaveOutcome outcome, const QString& error, const std::function<void(SaveOutcome)>& onEnded);
    void showUploadButtons();
    void printRendered(const QImage& picture);

    platform::Services& services_;
    IMEffectController* imec_ = nullptr;
    QWidget* window_ = nullptr;
    QGridLayout* webArea_ = nullptr;
    platform::Window* sheetWindow_ = nullptr;
    OutputSizes sizes_;

    std::unique_ptr<platform::PolledJob<platform::ImageWriteResult>> threadsaveimage_;
    quint64 jobChangeCount_ = 0;
    QString lastSaveFolder_;
    QString pendingSaveFolder_;
    bool panelRunning_ = false;
    std::function<void(SaveOutcome)> onEnded_;
    std::vector<std::function<void(SaveOutcome)>> waitingSaves_;
    std::vector<std::function<void()>> afterSave_;
    std::unique_ptr<platform::PolledJob<QImage>> printJob_;
    std::function<void()> printRendered_;
    std::vector<std::function<void()>> printWaiting_;
};
