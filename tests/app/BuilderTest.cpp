/*
 * Tests that loadMainInterface builds the main window with fake services. It checks the order in
 * which the parts wake, the launch's removal of the scratch folder and its log lines, the help
 * menu commands that open pages through the fake workspace, the close button and Ctrl+Q ending the
 * program through the controller, and the header band dragging the window. Each test builds its
 * own fakes and interface. The helpers find a help menu action by its title and send synthetic
 * left clicks to the host widget.
 */
#include "ShellFakes.h"

#include "app/MainInterface.h"
#include "app/MainWindow.h"
#include "app/MainWindowController.h"
#include "app/TavrinAppDelegate.h"
#include "canvas/HeadView.h"
#include "canvas/SubWindowView.h"
#include "canvas/TestBotton.h"
#include "platform/services/ProgramPaths.h"
#include "platform/ui/HostWidget.h"
#include "platform/ui/Menu.h"
#include "platform/ui/NativeView.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Reports a test failure and returns null when no help item has the title.
QAction* helpAction(MainInterface& ui, const QString& title)
{
    for (platform::MenuItem* item : ui.helpMenu->itemArray()) {
        if (item->title() == title)
            return item->qAction();
    }
    ADD_FAILURE() << "no menu item " << qPrintable(title);
    return nullptr;
}

void clickHost(platform::HostWidget* host, platform::Point inWindow, quint64 ms)
{
    // Window points are y-up and widget points y-down: with a host 650 high, y 630 becomes 20.
    const QPoint at(int(inWindow.x), int(host->height() - inWindow.y));
    for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, QPointF(at), QPointF(host->mapToGlobal(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        // Each event gets the next timestamp, so the press and release come in order.
        e.setTimestamp(ms++);
        QApplication::sendEvent(host, &e);
    }
}

} // namespace

TEST(Builder, WakesInItsFixedOrderThenFinishesLaunching)
{
    shellfakes::Services fakes;
    // Runs the whole launch, from waking the parts through applicationDidFinishLaunching.
    const auto ui = loadMainInterface(fakes.services, defaultMetrics, fakes.print);
    // The exact list, so a part added, dropped or moved fails the test.
    EXPECT_EQ(ui->wakeOrder, QStringList({"SubWindowView",
                                          "ToolView",
                                          "HeadView",
                                          "TestBotton:close",
                                          "TestBotton:minimise",
                                          "BrowserView",
                                          "DropDownButton:effect",
                                          "DropDownButton:light",
                                          "DropDownButton:border",
                                          "EffectArgumentView",
                                          "EffectCarriedView",
                                          "EffectImageView",
                                          "MyView",
                                          "AssetCollectionView",
                                          "ShapeView",
                                          "SuperView",
                                          "MiddleTextView",
                                          "IMEffectController",
                                          "ExportWindowController",
                                          "CustomSizeWindow",
                                          "MainWindowController",
                                          "TavrinAppDelegate",
                                          "applicationDidFinishLaunching"}));
    EXPECT_EQ(platform::UserDefaults::standard().integerForKey("BrowseImageHeight"), 94);
    EXPECT_FALSE(ui->menusurpport->isHidden());
    EXPECT_EQ(ui->delegate->window(), ui->window.get());
    EXPECT_TRUE(ui->host->isVisible());
    // 650 is the window height the drag test below relies on.
    EXPECT_EQ(ui->host->size(), QSize(1000, 650));
    EXPECT_EQ(ui->window->contentView(), static_cast<platform::View*>(ui->background.get()));
}

TEST(Builder, LaunchRemovesTheScratchFolderAndLogs)
{
    shellfakes::Services fakes;
    // The scratch folder exists before launch, so its absence afterwards shows that the launch
    // removed it.
    const QString temp = platform::programFolderPath() + "/tempimage";
    QDir().mkpath(temp);
    QDir().mkpath(platform::logFolderPath());
    const auto ui = loadMainInterface(fakes.services, defaultMetrics, fakes.print);
    EXPECT_FALSE(QFileInfo::exists(temp));
    QString logged;
    for (const QFileInfo& f : QDir(platform::logFolderPath()).entryInfoList(QDir::Files)) {
        QFile file(f.filePath());
        if (file.open(QIODevice::ReadOnly))
            logged += QString::fromUtf8(file.readAll());
    }
    for (const char* line :
         {"MainWindow awakeFromNib begin", "MainWindow awakeFromNib end", "applicationDidFinishLaunching"})
        EXPECT_TRUE(logged.contains(line)) << line;
    // The main window finishes waking before the last finish-launching line is logged.
    EXPECT_LT(logged.indexOf("MainWindow awakeFromNib end"), logged.lastIndexOf("applicationDidFinishLaunching"));
}

TEST(Builder, MenuCommandsOpenTheirPagesAndTheLogFolder)
{
    shellfakes::Services fakes;
    const auto ui = loadMainInterface(fakes.services, defaultMetrics, fakes.print);
    QDir().mkpath(platform::logFolderPath());
    // A custom help address is set to show that the help item opens the stored address.
    platform::UserDefaults::standard().setObject("https://example.net/help?q=1", "OnlineHelpPageAddress");

    helpAction(*ui, "Show Log Folder")->trigger();
    helpAction(*ui, "Support")->trigger();
    helpAction(*ui, "Tavrin Help")->trigger();
    helpAction(*ui, "Write a Review")->trigger();
    // The workspace records pages in trigger order; the log folder is opened as a file URL.
    EXPECT_EQ(fakes.workspace.opened,
              QStringList({"file:" + platform::logFolderPath(), "https://tavrin.example.org/support",
                           "https://example.net/help?q=1", "https://tavrin.example.org/review"}));
    // Support and help stop a modal run first; the review page does not.
    EXPECT_EQ(fakes.presenters.stopModalCount(), 2);
    // Defaults are shared between tests, so the address is removed again.
    platform::UserDefaults::standard().removeObjectForKey("OnlineHelpPageAddress");

    // With no log folder, showing it opens nothing.
    QDir(platform::logFolderPath()).removeRecursively();
    fakes.workspace.opened.clear();
    helpAction(*ui, "Show Log Folder")->trigger();
    EXPECT_TRUE(fakes.workspace.opened.isEmpty());
}

TEST(Builder, WindowButtonsAndTheQuitKeyReachTheController)
{
    shellfakes::Services fakes;
    const auto ui = loadMainInterface(fakes.services, defaultMetrics, fakes.print);
    ui->host->activateWindow();
    // Only an active window receives the key shortcut below.
    ASSERT_TRUE(QTest::qWaitForWindowActive(ui->host));

    const platform::Rect close = ui->btnClose->convertRectTo(ui->btnClose->bounds(), nullptr);
    // In y-up coordinates, the header is the band at least windowHeight - headerHeight from the
    // bottom.
    EXPECT_GE(close.minY(), defaultMetrics.windowHeight - defaultMetrics.headerHeight); // in the header
    clickHost(ui->host, {close.midX(), close.midY()}, 5000);
    // The fakes count each request to end the program.
    EXPECT_EQ(fakes.terminated, 1);

    QTest::keyClick(ui->host, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(fakes.terminated, 2);

    // The menu bar sits in the header, at its y-up frame.
    QMenuBar* bar = ui->menuBar->native();
    EXPECT_EQ(bar->parentWidget(), ui->host);
    EXPECT_TRUE(bar->isVisible());
    // In the widget's y-down coordinates, the bar's bottom lies above the header's lower edge.
    EXPECT_LT(bar->geometry().bottom(), int(defaultMetrics.headerHeight));
}

TEST(Builder, TheHeaderBandDragsTheWindowThroughTheViews)
{
    shellfakes::Services fakes;
    const auto ui = loadMainInterface(fakes.services, defaultMetrics, fakes.print);
    ui->window->setFrameOrigin({100, 80});
    const platform::Point start = ui->window->frame().origin;
    // An empty spot of the header, between the menu bar and the window buttons.
    const QPoint at(600, 20);
    const QPoint global = ui->host->mapToGlobal(at);
    auto send = [&](QEvent::Type type, QPoint move, Qt::MouseButtons buttons, quint64 ms) {
        QMouseEvent e(type, QPointF(at), QPointF(global + move), Qt::LeftButton, buttons, Qt::NoModifier);
        e.setTimestamp(ms);
        QApplication::sendEvent(ui->host, &e);
    };
    send(QEvent::MouseButtonPress, {}, Qt::LeftButton, 100);
    // The screen is y-down, so moving up 20 on screen raises the y-up origin by 20.
    send(QEvent::MouseMove, {30, -20}, Qt::LeftButton, 110);
    send(QEvent::MouseButtonRelease, {30, -20}, Qt::NoButton, 120);
    EXPECT_EQ(ui->window->frame().origin, (platform::Point{start.x + 30, start.y + 20}));
    // The host's top-left is y-down: screen height minus the origin y, minus the window's height
    // of 650.
    EXPECT_EQ(ui->host->pos(), QPoint(int(start.x + 30), int(ui->window->screenSize().height - start.y - 20 - 650)));
    // Releasing the button ends the window's moving state.
    EXPECT_FALSE(ui->window->iscanmove);

    // Below the band, the same drag leaves the window where it is.
    const QPoint below(600, 60);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(below), QPointF(ui->host->mapToGlobal(below)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(ui->host, &press);
    QMouseEvent drag(QEvent::MouseMove, QPointF(below), QPointF(ui->host->mapToGlobal(below) + QPoint(30, -20)),
                     Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(ui->host, &drag);
    // The origin is still the one the first drag left.
    EXPECT_EQ(ui->window->frame().origin, (platform::Point{start.x + 30, start.y + 20}));
}
