// Draws the editor's window with two text objects on a photograph, the second selected, grown and
// turned by its scale-and-turn handle as a person drags it, with its marching ants and handle icons:
//   text_scene <output.png> <photograph>
// The objects are placed from here, as the text panel would add them; every press and drag goes
// through the canvas's own mouse handlers. scripts/screenshot runs it for its "text" scene.
#include "ProgramSupport.h"
#include "platform/Event.h"
#include "text/AssetCollectionView.h"
#include "text/AssetCollectionViewNode.h"
#include "text/SlideCarrierView.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>

namespace {

using platform::Event;
using platform::EventType;
using platform::Point;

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
    bench::useScratchHome(home);
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <output.png> <photograph>\n", argv[0]);
        return 2;
    }
    bench::OpenProgram program(QString::fromLocal8Bit(argv[2]), 120);
    bench::runLoopFor(1);
    SuperView& canvas = program.canvas();
    AssetCollectionView& layer = *program.editor().acv;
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
    bench::runLoopFor(1);
    program.ui->host->show();
    bench::runLoopFor(0.5);
    if (!program.ui->host->grab().save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "could not write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
