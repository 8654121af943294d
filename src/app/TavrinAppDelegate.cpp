#include "app/TavrinAppDelegate.h"

#include "app/MainWindow.h"
#include "app/WebAddresses.h"
#include "controller/IMEffectController.h"
#include "effects/BrowserDragOut.h"
#include "modal/MyLog.h"
#include "platform/services/Presenters.h"
#include "platform/services/ProgramPaths.h"
#include "platform/services/Services.h"
#include "platform/services/TempImageFolder.h"
#include "platform/services/Workspace.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/View.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdlib>
#include <ctime>

TavrinAppDelegate::TavrinAppDelegate(platform::Services& services) : services_(services) {}

void TavrinAppDelegate::applicationDidFinishLaunching()
{
    srandom(unsigned(std::time(nullptr)));
    removeTempImage();
    srand(unsigned(std::time(nullptr)));
    // The window is translucent from the start (its host is made so); its views draw everything.
    if (window_ && window_->contentView())
        window_->setNeedsDisplayInRect(window_->contentView()->bounds());
    if (imec)
        imec->upWhenAppLoadFinish();
    if (menusurpport)
        menusurpport->setHidden(false);
    saveMyLog(QStringLiteral("applicationDidFinishLaunching"));
}

// Another copy of the program may be running (a second start, or one started to hand an address
// over): only what ended runs left is removed, never a copy a running one has handed to a mail program.
void TavrinAppDelegate::removeTempImage()
{
    platform::TempImageFolder::removeUnowned();
    browserdragout::removeUnowned();
    QDir().mkpath(platform::programFolderPath());
}

void TavrinAppDelegate::openAboutPanel(QObject*)
{
    platform::AboutSpec spec;
    spec.applicationName = QCoreApplication::applicationName();
    spec.version = QCoreApplication::applicationVersion();
    spec.notice = QStringLiteral("A photo editor for effects, borders and text.\nMade with Qt and ImageMagick.");
    services_.presenters().runAbout(spec);
}

void TavrinAppDelegate::showLogInfo(QObject*)
{
    const QString log = platform::logFolderPath();
    if (QFileInfo::exists(log) || QFileInfo(log).isSymLink())
        services_.workspace().openFile(log);
}

void TavrinAppDelegate::openPageStoppingModal(const QString& key)
{
    services_.presenters().stopModal();
    services_.workspace().openURL(WebAddresses::address(services_.defaults(), key));
}

void TavrinAppDelegate::goFeedback(QObject*)
{
    openPageStoppingModal(WebAddresses::SupportKey);
}

void TavrinAppDelegate::goOnlinehelp(QObject*)
{
    openPageStoppingModal(WebAddresses::OnlineHelpKey);
}

void TavrinAppDelegate::moreAppVelmora(QObject*)
{
    openPageStoppingModal(WebAddresses::VelmoraKey);
}

void TavrinAppDelegate::moreAppOmbrisk(QObject*)
{
    openPageStoppingModal(WebAddresses::OmbriskKey);
}

void TavrinAppDelegate::moreAppDrennic(QObject*)
{
    openPageStoppingModal(WebAddresses::DrennicKey);
}

void TavrinAppDelegate::review_app(QObject*)
{
    services_.workspace().openURL(WebAddresses::address(services_.defaults(), WebAddresses::ReviewKey));
}
