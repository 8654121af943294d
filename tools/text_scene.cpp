// Draws the editor's window with two text objects on a photograph, the second selected, grown and
// turned by its scale-and-turn handle as a person drags it, with its marching ants and handle icons:
//   text_scene <output.png> <photograph>
// The objects are placed from here, as the text panel would add them; every press and drag goes
// through the canvas's own mouse handlers. scripts/screenshot runs it for its "text" scene.
#include "app/EditorInterface.h"
#include "app/MainInterface.h"
#include "canvas/SuperView.h"
#include "platform/Button.h"
#include "platform/Event.h"
#include "platform/FakePresenters.h"
#include "platform/HostWidget.h"
#include "platform/NotificationCenter.h"
#include "platform/ProgramPaths.h"
#include "platform/RealClock.h"
#include "platform/Services.h"
#include "platform/UserDefaults.h"
#include "platform/Workspace.h"
#include "sharing/PrintPresenter.h"
#include "text/AssetCollectionView.h"
#include "text/AssetCollectionViewNode.h"
#include "text/SlideCarrierView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

namespace {

using platform::Event;
using platform::EventType;
using platform::Point;

class NoWorkspace : public platform::Workspace {
public:
    bool openURL(const QUrl&) override { return false; }
    bool openFile(const QString&) override { return false; }
};

class NoPrinter : public PrintPresenter {
public:
    bool runPrintPanel(QPrinter&) override { return false; }
};

template <typename Done> void runLoopUntil(Done done, double seconds)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < seconds * 1000)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

SlideCarrierView& addObject(AssetCollectionView& layer, const QString& text, Point origin, bool textured)
{
    layer.addNewOneNodewithDic();
    SlideCarrierView& view = *layer.nodes().back()->rootView();
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPointSizeF(36);
    view.setFont_t(font);
    view.setString_t(text);
    view.setColorMode_t(2);
    if (textured) {
        view.setIsGlow_t(true);
        view.setDisPlayMode_t(1);
        view.setImagePath_t(platform::resourcesPath() + QStringLiteral("/lighttexture04.jpg"));
        view.setIsPattern_t(true);
    }
    view.setFrameOrigin(origin);
    view.setIsselected(false);
    view.setNeedsDisplay();
    return view;
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <output.png> <photograph>\n", argv[0]);
        return 2;
    }
    platform::UserDefaults::standard().useFile(home.path() + "/defaults.ini");
    platform::RealClock clock;
    platform::Clock::setShared(&clock);
    platform::FakePresenters presenters;
    NoWorkspace workspace;
    NoPrinter printer;
    platform::Services services(platform::UserDefaults::standard(), platform::NotificationCenter::defaultCenter(),
                                clock, presenters, workspace);
    int result = 0;
    {
        const auto ui = loadMainInterface(services, defaultMetrics, printer);
        SuperView& canvas = *ui->editor->canvas;
        presenters.scriptOpenPanel({QString::fromLocal8Bit(argv[2])});
        canvas.btnload->action()(canvas.btnload);
        runLoopUntil([&] { return !canvas.isLoading(); }, 120);
        runLoopUntil([] { return false; }, 1);

        AssetCollectionView& layer = *ui->editor->acv;
        const platform::Size area = layer.bounds().size;
        addObject(layer, QStringLiteral("Tavrin"), {area.width * 0.08, area.height * 0.1}, false);
        SlideCarrierView& turned =
            addObject(layer, QStringLiteral("Summer\nLight"), {area.width * 0.45, area.height * 0.45}, true);

        // A click on the body selects it; handle 7 dragged up and out grows it and turns it.
        const auto at = [&](Point local) { return canvas.convertPoint(local, &turned); };
        const platform::Size size = turned.bounds().size;
        const Point body = at({size.width / 2, size.height / 2});
        canvas.mouseDown(Event::mouse(EventType::LeftMouseDown, body));
        canvas.mouseUp(Event::mouse(EventType::LeftMouseUp, body));
        Point pointer = at({size.width, size.height});
        canvas.mouseDown(Event::mouse(EventType::LeftMouseDown, pointer));
        for (int k = 0; k < 20; ++k) {
            pointer = {pointer.x + 1.0, pointer.y + 3.0};
            canvas.mouseDragged(Event::mouse(EventType::LeftMouseDragged, pointer));
        }
        canvas.mouseUp(Event::mouse(EventType::LeftMouseUp, pointer));
        // A few ticks of the outline's redraw timer.
        runLoopUntil([] { return false; }, 1);
        ui->host->show();
        runLoopUntil([] { return false; }, 0.5);
        if (!ui->host->grab().save(QString::fromLocal8Bit(argv[1]))) {
            std::fprintf(stderr, "could not write %s\n", argv[1]);
            result = 1;
        }
    }
    platform::Clock::setShared(nullptr);
    return result;
}
