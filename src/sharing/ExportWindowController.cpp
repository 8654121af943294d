#include "sharing/ExportWindowController.h"

#include "controller/CanvasLink.h"
#include "controller/IMEffectController.h"
#include "platform/io/ImageIO.h"
#include "platform/services/PolledJob.h"
#include "platform/services/Services.h"
#include "platform/services/UserDefaults.h"
#include "platform/ui/Window.h"
#include "render/EffectData.h"
#include "sharing/CustomSizeWindow.h"
#include "sharing/ExportSharing.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

// The controller's start, the sheet's mode buttons and its closing. The sheet's widgets are made in
// ExportWindowControllerSheet.cpp, the size fields handled in ExportWindowControllerSizes.cpp, saving
// and printing in ExportWindowControllerSave.cpp.

const QString ExportWindowController::SaveModelKey = QStringLiteral("SAVEMODEL");

namespace {
enum Mode { Disk = 0, Print = 1, Mail = 2, PhotoSharing = 3, SocialNetwork = 4 };

// A mode button in state 0 (the chosen mode) shows pressed.
void setState(QPushButton* button, int state)
{
    if (button)
        button->setChecked(state == 0);
}
} // namespace

ExportWindowController::ExportWindowController(platform::Services& services) : services_(services)
{
    buildSheet();
}

ExportWindowController::~ExportWindowController()
{
    // A save or a print still rendering finishes first: its job refers to the effect controller, whose
    // flag it then lowers.
    const int running = (threadsaveimage_ ? 1 : 0) + (printJob_ ? 1 : 0);
    threadsaveimage_.reset();
    printJob_.reset();
    for (int i = 0; imec_ && i < running; ++i)
        imec_->exportRenderEnded();
    delete window_;
}

void ExportWindowController::awakeFromNib()
{
    EffectData::saveTheLogInfo(QStringLiteral("ExportWindowController awakeFromNib begin"));
    webView->hide();
    ibtextinfo->setText(QStringLiteral("Save the picture to disk, print it, mail it or upload it."));
    ibtextinfo->show();
    if (sharing)
        sharing->setEpwc(*this);
    sizes_ = OutputSizes();
    showPair(sizes_.disk, ibwidth, ibheight);
    showPair(sizes_.mail, ibwidthexp, ibheightexp);
    for (QLineEdit* field : {ibwidth, ibheight, ibwidthexp, ibheightexp})
        field->setEnabled(false);
    // Without mail and uploads their buttons stay in place, disabled, so the sheet keeps its layout.
    for (QPushButton* button : {btnemail, btnflikr, btnfacebook, ibupload, ibfblogout})
        button->setEnabled(sharing != nullptr);
    ibfblogout->show();
    EffectData::saveTheLogInfo(QStringLiteral("ExportWindowController awakeFromNib end"));
}

void ExportWindowController::showSheet(platform::Window* window)
{
    if (!window)
        return;
    sheetWindow_ = window;
    window->beginSheet(window_, [this](int returnCode) {
        if (sheetDidEnd)
            sheetDidEnd(returnCode);
    });
    // Keys reach the controller while the sheet is up (Escape closes it).
    window_->setFocus();
}

void ExportWindowController::closeSheet()
{
    if (sharing)
        sharing->sheetClosed();
    window_->hide();
    if (platform::Window* shownOn = sheetWindow_) {
        sheetWindow_ = nullptr;
        shownOn->endSheet(window_, 1);
    }
}

void ExportWindowController::twCancel(QObject*)
{
    closeSheet();
}

void ExportWindowController::setModeButtons(int flikr, int facebook, int email)
{
    setState(btnflikr, flikr);
    setState(btnfacebook, facebook);
    setState(btnemail, email);
}

void ExportWindowController::chooseMode(int mode, bool showWeb, bool closes)
{
    webView->setVisible(showWeb);
    services_.defaults().setInteger(mode, SaveModelKey);
    if (closes)
        closeSheet();
    beginExport();
}

// The sheet's Disk and Print do what the canvas's Save and Print commands do, at the sizes chosen here.
void ExportWindowController::btnDisk(QObject*)
{
    chooseMode(Disk, false, true);
    if (!imec_)
        return;
    if (CanvasLink* canvas = imec_->getSuperView())
        canvas->hideBtnAll();
    saveToDisk({});
}

void ExportWindowController::btnPrint(QObject*)
{
    chooseMode(Print, false, true);
    senderToPrint({});
}

void ExportWindowController::btnEmail(QObject*)
{
    setModeButtons(1, 1, 0);
    chooseMode(Mail, false, true);
}

void ExportWindowController::btnFlickr(QObject*)
{
    setModeButtons(0, 1, 1);
    chooseMode(PhotoSharing, true, false);
}

void ExportWindowController::btnFacebook(QObject*)
{
    setModeButtons(1, 0, 1);
    chooseMode(SocialNetwork, true, false);
}

// Disk and print start from the canvas's own commands, never from here.
void ExportWindowController::beginExport()
{
    if (!sharing)
        return;
    switch (services_.defaults().integerForKey(SaveModelKey)) {
    case Mail:
        sharing->senderToEmail();
        break;
    case PhotoSharing:
        sharing->senderToFlickr();
        break;
    case SocialNetwork:
        sharing->senderToFacebook();
        break;
    default:
        break;
    }
}

void ExportWindowController::upload(QObject*)
{
    if (!sharing)
        return;
    // The sharing side owns the copy's render, so it outlives every call it makes back.
    switch (services_.defaults().integerForKey(SaveModelKey)) {
    case SocialNetwork:
        sharing->getTempImage([link = sharing] { link->fbUpload(); });
        break;
    case PhotoSharing:
        sharing->getTempImage([link = sharing] { link->flkUpload(); });
        break;
    default:
        break;
    }
}

// The photo-sharing service has no logout of its own: both login modes log out of the social network.
void ExportWindowController::logoutfb(QObject*)
{
    const int mode = services_.defaults().integerForKey(SaveModelKey);
    if (sharing && (mode == PhotoSharing || mode == SocialNetwork))
        sharing->fbLogout();
}

void ExportWindowController::showStaticWebView()
{
    webView->show();
}

void ExportWindowController::hideStaticWebView()
{
    webView->hide();
}

void ExportWindowController::btnCSWCancel()
{
    if (customSizeWindow)
        customSizeWindow->btnCSWCancel();
}

void ExportWindowController::showUploadButtons()
{
    ibupload->show();
    ibfblogout->hide();
}
