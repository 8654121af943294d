/*
 * Builds the main window and everything in it in three passes over one MainInterface, with
 * construct making the objects, connect wiring them and wake rousing them, then finishes launching
 * and shows the window. The passes share only the MainInterface fields, so each pass relies on the
 * fields the one before filled in. Each wake step appends a name to wakeOrder, so the recorded
 * order is exactly the order of the calls in wake, followed by "applicationDidFinishLaunching".
 */
#include "app/MainInterface.h"

#include "app/MainWindow.h"
#include "app/MainWindowController.h"
#include "app/TavrinAppDelegate.h"
#include "canvas/CanvasInterface.h"
#include "canvas/HeadView.h"
#include "canvas/SubWindowView.h"
#include "canvas/TestBotton.h"
#include "canvas/ToolView.h"
#include "platform/services/Presenters.h"
#include "platform/services/ProgramPaths.h"
#include "platform/services/Services.h"
#include "platform/ui/Event.h"
#include "platform/ui/HostWidget.h"
#include "platform/ui/Menu.h"
#include "platform/ui/NativeView.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>

using platform::Rect;

MainInterface::MainInterface() = default;
// Members are destroyed in reverse declaration order, so the editor goes before the window, which
// is declared first and owns the host.
MainInterface::~MainInterface()
{
    // The editor, and with it the drop target, goes before the window that owns the host.
    if (host)
        host->setDropTarget(nullptr);
}

namespace {

QImage icon(const QString& name)
{
    // The icon is read from the resources folder's icons directory and converted to premultiplied
    // ARGB; a file that cannot be read gives a null image.
    return QImage(platform::joinPath(platform::resourcesPath(), QStringLiteral("icons/") + name))
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// `fromRight` counts the buttons from the header's right end.
std::unique_ptr<TestBotton> makeWindowButton(const Metrics& m, int fromRight, const QString& name)
{
    const double size = m.windowButtonSize;
    // With the default metrics, the close button (fromRight 0) gets x = 1000 - 12 - 24 = 964 and
    // the minimise button (fromRight 1) gets 964 - 30 = 934.
    const double x = m.windowWidth - m.windowButtonInset - size - fromRight * (size + m.windowButtonGap);
    // These coordinates are in the header's own space, since the buttons become subviews of
    // headview; (44 - 24) / 2 = 10.
    const double y = (m.headerHeight - size) / 2; // in the header
    auto button = std::make_unique<TestBotton>(Rect(x, y, size, size));
    // The hover image is the main image and the plain one the alternate.
    button->setImage(icon(name + QStringLiteral("_hover.png")));
    button->setAlternateImage(icon(name + QStringLiteral(".png")));
    return button;
}

// The window opens centred on the screen (y-up screen coordinates).
Rect initialWindowFrame(const Metrics& m)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen a 1280 by 800 screen is assumed, which places the window at (140,
    // 75).
    const QSize available = screen ? screen->geometry().size() : QSize(1280, 800);
    return Rect((available.width() - m.windowWidth) / 2, (available.height() - m.windowHeight) / 2, m.windowWidth,
                m.windowHeight);
}

// Phase 1: every long-lived object, with its frame. Nothing refers to anything else yet.
void construct(MainInterface& ui, platform::Services& services, const Metrics& m, PrintPresenter& print)
{
    ui.window = std::make_unique<MainWindow>(initialWindowFrame(m));
    // The host is made here, before anything is shown, because its window flags must be set before
    // the first show.
    ui.host = ui.window->attachHost();

    ui.background = std::make_unique<SubWindowView>(m.windowContent());
    ui.editor = makeEditorInterface(services, m, print);
    ui.toolview = std::make_unique<ToolView>(m.toolbarFrame());
    ui.headview = std::make_unique<HeadView>(m.headerFrame());
    // The menu bar is vertically centred in the header: (44 - 26) / 2 = 9.
    ui.menuBar = std::make_unique<platform::NativeView<QMenuBar>>(
        Rect(m.menuBarLeft, (m.headerHeight - m.menuBarHeight) / 2, m.menuBarWidth, m.menuBarHeight));
    ui.btnClose = makeWindowButton(m, 0, QStringLiteral("close"));
    ui.btnMin = makeWindowButton(m, 1, QStringLiteral("minimize"));

    ui.appMenu = std::make_unique<platform::Menu>(QStringLiteral("Tavrin"));
    ui.helpMenu = std::make_unique<platform::Menu>(QStringLiteral("Help"));

    // Constructing the window controller writes its launch defaults into services.defaults().
    ui.mwc = std::make_unique<MainWindowController>(ui.window.get(), services);
    ui.delegate = std::make_unique<TavrinAppDelegate>(services);
}

void buildMenus(MainInterface& ui)
{
    TavrinAppDelegate* d = ui.delegate.get();
    MainWindowController* mwc = ui.mwc.get();
    ui.appMenu->addItem(QStringLiteral("About Tavrin"), [d](QObject* s) { d->openAboutPanel(s); });
    ui.appMenu->addItem(platform::MenuItem::separatorItem());
    platform::MenuItem* quit = ui.appMenu->addItem(
        QStringLiteral("Quit Tavrin"), [mwc](QObject* s) { mwc->comandQ(s); }, QStringLiteral("q"));
    quit->setKeyEquivalentModifierMask(platform::EventModifier::Command);
    // Ctrl+Q quits from anywhere in the program, whichever window has the focus.
    quit->qAction()->setShortcutContext(Qt::ApplicationShortcut);

    ui.helpMenu->addItem(QStringLiteral("Tavrin Help"), [d](QObject* s) { d->goOnlinehelp(s); });
    ui.menusurpport = ui.helpMenu->addItem(QStringLiteral("Support"), [d](QObject* s) { d->goFeedback(s); });
    ui.menusurpport->setHidden(true);
    ui.helpMenu->addItem(QStringLiteral("Show Log Folder"), [d](QObject* s) { d->showLogInfo(s); });
    ui.helpMenu->addItem(platform::MenuItem::separatorItem());
    ui.helpMenu->addItem(QStringLiteral("Velmora"), [d](QObject* s) { d->moreAppVelmora(s); });
    ui.helpMenu->addItem(QStringLiteral("Ombrisk"), [d](QObject* s) { d->moreAppOmbrisk(s); });
    ui.helpMenu->addItem(QStringLiteral("Drennic"), [d](QObject* s) { d->moreAppDrennic(s); });
    ui.helpMenu->addItem(platform::MenuItem::separatorItem());
    ui.helpMenu->addItem(QStringLiteral("Write a Review"), [d](QObject* s) { d->review_app(s); });

    QMenuBar* bar = ui.menuBar->native();
    bar->setNativeMenuBar(false);
    // The bar sits on the dark header: no face of its own, light titles.
    bar->setStyleSheet(QStringLiteral("QMenuBar { background: transparent; color: #c9cdd3; font-size: 13px; }"
                                      "QMenuBar::item { background: transparent; padding: 4px 10px;"
                                      " border-radius: 4px; }"
                                      "QMenuBar::item:selected { background: rgba(255, 255, 255, 28); }"
                                      "QMenuBar::item:pressed { background: rgba(255, 255, 255, 40); }"));
    bar->setFocusPolicy(Qt::NoFocus);
    bar->addMenu(ui.appMenu->qMenu());
    // The edit menu comes from the editor, so this needs construct to have made ui.editor; it sits
    // between the app menu and the help menu.
    bar->addMenu(ui.editor->canvasParts->editMenu->qMenu());
    bar->addMenu(ui.helpMenu->qMenu());
}

// Phase 2: outlets, actions, menus, and the view tree in z-order.
void connect(MainInterface& ui, platform::Services& services)
{
    MainWindowController* mwc = ui.mwc.get();
    ui.delegate->setWindow(ui.window.get());
    ui.delegate->mwc = mwc;
    ui.window->setPresenters(&services.presenters());

    ui.btnClose->setAction([mwc](QObject* s) { mwc->btnClose(s); });
    ui.btnMin->setAction([mwc](QObject* s) { mwc->btnMin(s); });
    buildMenus(ui);
    ui.delegate->menusurpport = ui.menusurpport;

    ui.window->setContentView(ui.background.get());
    // Subviews added after this call lie in front of whatever the editor puts in the view tree, so
    // the menu bar and the buttons end up on top.
    connectEditorInterface(*ui.editor,
                           {ui.background.get(), ui.toolview.get(), ui.headview.get(), ui.host, ui.mwc.get()});
    // This must come after connectEditorInterface, which receives the window controller; before
    // that the delegate would copy whatever mwc->imec held, which is null by default.
    ui.delegate->imec = ui.mwc->imec;
    ui.headview->addSubview(ui.menuBar.get());
    // The close button is added before the minimise button, so the minimise button lies in front
    // of it.
    for (TestBotton* b : {ui.btnClose.get(), ui.btnMin.get()})
        ui.headview->addSubview(b);
}

// Phase 3: each object wakes once everything is connected, in a fixed order.
void wake(MainInterface& ui)
{
    auto wakeUp = [&ui](const QString& name, platform::View* view) {
        view->awakeFromNib();
        ui.wakeOrder << name;
    };
    // Chrome and leaf views first.
    wakeUp(QStringLiteral("SubWindowView"), ui.background.get());
    wakeUp(QStringLiteral("ToolView"), ui.toolview.get());
    wakeUp(QStringLiteral("HeadView"), ui.headview.get());
    wakeUp(QStringLiteral("TestBotton:close"), ui.btnClose.get());
    wakeUp(QStringLiteral("TestBotton:minimise"), ui.btnMin.get());
    // The editor wakes its own parts and appends their names through this callback.
    wakeEditorInterface(*ui.editor, [&ui](const QString& name) { ui.wakeOrder << name; });
    ui.mwc->awakeFromNib(); // hands itself to the canvas (setMwc)
    ui.wakeOrder << QStringLiteral("MainWindowController");
    // The delegate is only recorded here; no wake call is made on it.
    ui.wakeOrder << QStringLiteral("TavrinAppDelegate");
}

} // namespace

std::unique_ptr<MainInterface> loadMainInterface(platform::Services& services, const Metrics& metrics,
                                                 PrintPresenter& print)
{
    auto ui = std::make_unique<MainInterface>();
    construct(*ui, services, metrics, print);
    connect(*ui, services);
    wake(*ui);
    // Launching finishes only after every object is connected and awake.
    ui->delegate->applicationDidFinishLaunching();
    ui->wakeOrder << QStringLiteral("applicationDidFinishLaunching");
    // The window is shown last, so the host's frameless and translucent settings are already in
    // place at the first show.
    ui->window->orderFront();
    return ui;
}
