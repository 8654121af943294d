// Draws the editor's window with two text objects on a photograph, the second selected, grown and
// turned by its scale-and-turn handle as a person drags it, with its marching ants and handle icons:
//   text_scene <output.png> <photograph>
// With "captions", an Arabic, a Hebrew and a mixed caption instead, the picture turned once by the
// canvas's turn button, and the result saved at full size and 1200 pixels wide into <folder>:
//   text_scene <output.png> <photograph> captions <folder>
// The objects are placed from here, as the text panel would add them; every press and drag goes
// through the canvas's own mouse handlers. scripts/screenshot runs it for its "text" scene.
#include "ProgramSupport.h"
#include "controller/IMEffectController.h"
#include "platform/io/ImageIO.h"
#include "platform/ui/Event.h"
#include "render/SaveJob.h"
#include "text/AssetCollectionView.h"
#include "text/AssetCollectionViewNode.h"
#include "text/SlideCarrierView.h"

#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <thread>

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

bool grab(const bench::OpenProgram& program, const char* path)
{
    program.ui->host->show();
    bench::runLoopFor(0.5);
    if (program.ui->host->grab().save(QString::fromLocal8Bit(path)))
        return true;
    std::fprintf(stderr, "could not write %s\n", path);
    return false;
}

// Three captions near the picture's edges, the picture turned a quarter, then saved twice.
int captions(const bench::OpenProgram& program, const char* output, const QString& folder)
{
    AssetCollectionView& layer = *program.editor().acv;
    const platform::Size area = layer.bounds().size;
    addObject(layer, QString::fromUtf8("مرحبا بالعالم"), {area.width * 0.05, area.height * 0.08}, false);
    addObject(layer, QString::fromUtf8("שלום עולם"), {area.width * 0.55, area.height * 0.4}, true);
    addObject(layer, QString::fromUtf8("مرحبا\nHello שלום world"), {area.width * 0.1, area.height * 0.65}, false);
    IMEffectController& controller = *program.editor().imec;
    controller.btnRotation();
    bench::runLoopFor(2);
    if (!grab(program, output))
        return 1;
    const auto save = [&](bool custom, QSize size, const QString& target) {
        SaveJob job(controller.textureCache(),
                    {controller.saveSnapshot(custom, size), target, imageformat::jpeg, 0.9f});
        std::thread thread([&job] { job.run(); });
        thread.join();
        if (!job.result().ok)
            std::fprintf(stderr, "could not save %s\n", qPrintable(target));
        return job.result().ok;
    };
    const QString full = folder + QStringLiteral("/captions-full.jpg");
    if (!save(false, QSize(), full))
        return 1;
    const QSize whole = platform::readImageFileSize(full);
    const QSize small(1200, qRound(1200.0 * whole.height() / std::max(1, whole.width())));
    return save(true, small, folder + QStringLiteral("/captions-1200.jpg")) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    bench::useScratchHome(home);
    QApplication app(argc, argv);
    const bool withCaptions = argc == 5 && QByteArray(argv[3]) == "captions";
    if (argc != 3 && !withCaptions) {
        std::fprintf(stderr, "usage: %s <output.png> <photograph> [captions <folder>]\n", argv[0]);
        return 2;
    }
    bench::OpenProgram program(QString::fromLocal8Bit(argv[2]), 120);
    bench::runLoopFor(1);
    if (withCaptions)
        return captions(program, argv[1], QString::fromLocal8Bit(argv[4]));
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
    return grab(program, argv[1]) ? 0 : 1;
}
