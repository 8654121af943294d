// The program's entry: its folders, the image library's policy, then the application.
#include "app/MainInterface.h"
#include "platform/services/Clock.h"
#include "platform/ui/Application.h"
#ifdef TAVRIN_WITH_WEBENGINE
#include "platform/services/EngineWebArea.h"
#endif
#include "platform/services/FileHelpers.h"
#include "platform/services/HandOffListener.h"
#include "platform/services/HandOffSender.h"
#include "platform/services/MemorySettings.h"
#include "platform/services/NotificationCenter.h"
#include "platform/services/ProgramPaths.h"
#include "platform/services/QtPresenters.h"
#include "platform/services/Services.h"
#include "platform/services/UserDefaults.h"
#include "platform/services/Workspace.h"
#include "platform/ui/HostWidget.h"
#include "sharing/QtPrintPresenter.h"
#include "sharing/ShareAddressRouter.h"
#include "sharing/flickr.h"
#include "sharing/sharefacebook.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdlib>

namespace {

void makeFolderWhenMissing(const QString& path)
{
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        QDir().mkpath(path); // a failure is ignored: the program runs without the folder
}

} // namespace

int main(int argc, char** argv)
{
    // Started by the desktop with a "share-image" address: the running program takes it over. With none
    // running, nothing awaits the address and the program starts as usual.
    if (const QUrl address = platform::HandOffSender::addressIn(argc, argv); !address.isEmpty())
        if (platform::HandOffSender::send(address, platform::HandOffListener::socketPath()))
            return 0;

    platform::applyMemorySettings();
    // The image library reads its resource limits once, when it starts: point it at our policy first.
    setenv("MAGICK_CONFIGURE_PATH", platform::resourcesPath().toLocal8Bit().constData(), 1);

    makeFolderWhenMissing(platform::programFolderPath());
    // The log tells what the user did: its folder is the user's alone.
    platform::makePrivateFolder(platform::logFolderPath());

#ifdef TAVRIN_WITH_WEBENGINE
    platform::EngineWebArea::prepareApplication();
#endif
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavrin"));
    QApplication::setApplicationVersion(QStringLiteral(TAVRIN_VERSION));
    platform::Application::prepare();

    platform::QtPresenters presenters;
    // The print dialog opens before the window exists to parent it; it centres on the screen.
    QtPrintPresenter print;
    platform::DesktopWorkspace workspace;
    platform::Services services(platform::UserDefaults::standard(), platform::NotificationCenter::defaultCenter(),
                                platform::Clock::shared(), presenters, workspace);
    const std::unique_ptr<MainInterface> ui = loadMainInterface(services, defaultMetrics, print);
    presenters.setDialogParent(ui->host);
    // The addresses the desktop hands to later starts of the program (see above) reach the uploads here.
    platform::HandOffListener handOff(
        [&ui](const QUrl& address) { routeShareAddress(address, *ui->editor->flk, *ui->editor->fb); });
    handOff.listen();
    return app.exec();
}
