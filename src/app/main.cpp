// The program's entry: its folders, the image library's policy, then the application.
#include "platform/ProgramPaths.h"

#include <QApplication>
#include <QDir>
#include <QMainWindow>

#include <cstdlib>

int main(int argc, char** argv)
{
    // The image library reads its resource limits once, when it starts: point it at our policy first.
    setenv("MAGICK_CONFIGURE_PATH", platform::resourcesPath().toLocal8Bit().constData(), 1);

    QDir().mkpath(platform::programFolderPath());
    QDir().mkpath(platform::logFolderPath());

    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Tavrin"));
    window.resize(1000, 650);
    window.show();
    return app.exec();
}
