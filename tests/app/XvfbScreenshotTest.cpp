#include "ShellFakes.h"

#include "app/MainInterface.h"
#include "app/MainWindow.h"
#include "platform/services/ProgramPaths.h"
#include "platform/ui/HostWidget.h"
#include "platform/ui/NativeView.h"

#include <QDir>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

bool near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) <= 2 && std::abs(qGreen(a) - qGreen(b)) <= 2 &&
           std::abs(qBlue(a) - qBlue(b)) <= 2;
}

} // namespace

// Runs only on a real X server (the "screenshot" ctest runs it under xvfb-run); the screen grab it
// leaves, "screenshot-test.png" in the working folder, is for looking at.
TEST(XvfbScreenshot, WindowChromeAndControlsSitWhereTheirYUpFramesSay)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X server (run through ctest -L screenshot)";
    shellfakes::Services fakes;
    const auto ui = loadMainInterface(fakes.services, defaultMetrics, fakes.print);
    ui->window->setFrameOrigin({100, 50});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ui->host));
    QTest::qWait(300);

    const double screenHeight = ui->window->screenSize().height;
    const QPoint topLeft(100, int(screenHeight - 50 - defaultMetrics.windowHeight));
    EXPECT_EQ(ui->host->geometry().topLeft(), topLeft);
    EXPECT_EQ(ui->host->size(), QSize(int(defaultMetrics.windowWidth), int(defaultMetrics.windowHeight)));

    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    screen.save(QDir::current().filePath(QStringLiteral("screenshot-test.png")));

    // The background tile starts at the window's lower-left corner.
    const QImage tile(platform::joinPath(platform::resourcesPath(), QStringLiteral("mainbgpro.png")));
    ASSERT_FALSE(tile.isNull());
    const QPoint lowerLeft(topLeft.x(), topLeft.y() + int(defaultMetrics.windowHeight) - 1);
    EXPECT_TRUE(near(screen.pixel(lowerLeft), tile.pixel(0, tile.height() - 1)));

    // The menu bar, a native widget, at its y-up frame in the header.
    const QMenuBar* bar = ui->menuBar->native();
    const platform::Rect frame = ui->menuBar->convertRectTo(ui->menuBar->bounds(), nullptr);
    const QPoint expected(topLeft.x() + int(frame.minX()),
                          topLeft.y() + int(defaultMetrics.windowHeight - frame.maxY()));
    EXPECT_EQ(bar->mapToGlobal(QPoint(0, 0)), expected);
}
