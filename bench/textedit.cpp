// Editing text objects on the real window, offscreen: a 1000 x 700 picture with text objects in the
// text-art benchmark's full style (shadow, stroke, glow with a tint, three-colour gradient over a
// tiled texture, DejaVu Sans Bold 36). "handle7_drag": one two-line object, selected, its handle 7
// dragged in 200 events, each one step of the canvas's drag handler followed by one paint of the
// window. "keystroke": two selected three-line objects take a new text one character longer or shorter
// than before, as the text entry pushes it to each selected object, then one paint. "long_keystroke/N":
// one object in the gallery's glow style (glow with a tint ring) holding N characters of words, a
// character typed at its end and taken back, each followed by one paint, once its first art is drawn
// in full (the paints that finish it are not counted). "long_paste/N": the same
// object's text replaced by N characters at once, then one paint: the longest the window waits.
// Reported: median and largest per event.
#include "BenchSupport.h"
#include "ProgramSupport.h"
#include "platform/ui/Event.h"
#include "render/TextStyleFile.h"
#include "text/AssetCollectionView.h"
#include "text/AssetCollectionViewNode.h"
#include "text/SlideCarrierView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using platform::Event;
using platform::EventType;
using platform::Point;

// The program's window with a picture open, its paints counted.
struct Editor {
    bench::OpenProgram program{bench::photo(1000, 700)};
    bench::PaintCounter paints;

    Editor()
    {
        bench::runLoopFor(0.5);
        program.ui->host->installEventFilter(&paints);
    }
    ~Editor() { program.ui->host->removeEventFilter(&paints); }
    SuperView& canvas() const { return program.canvas(); }
    AssetCollectionView& layer() const { return *program.editor().acv; }

    // A new object in the full style with `text`, at `origin` in the layer, not selected.
    SlideCarrierView& addObject(const QString& text, Point origin)
    {
        layer().addNewOneNodewithDic();
        SlideCarrierView& view = *layer().nodes().back()->rootView();
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setBold(true);
        font.setPointSizeF(36);
        view.setFont_t(font);
        view.setString_t(text);
        view.setColorMode_t(2);
        view.setIsGlow_t(true);
        view.setIsTint_t(true);
        view.setDisPlayMode_t(1);
        view.setImagePath_t(platform::resourcesPath() + QStringLiteral("/lighttexture04.jpg"));
        view.setIsPattern_t(true);
        view.setFrameOrigin(origin);
        view.setIsselected(false);
        view.setNeedsDisplay();
        return view;
    }
    // A new object in the glow style of the gallery's third style, holding `text`, not selected.
    SlideCarrierView& addGlowObject(const QString& text)
    {
        layer().addNewOneNodewithDic();
        SlideCarrierView& view = *layer().nodes().back()->rootView();
        const std::optional<TextStyleRecord> record = TextStyleFile::read(
            platform::resourcesPath() + QStringLiteral("/TextStyleResourcesAll.bundle/textstyle003.xml"));
        TextStyleFields fields = view.styleFields();
        if (record)
            readTextStyleRecord(*record, TextStyleReader::Whole, fields);
        view.setStyle_t(fields.style);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSizeF(36);
        view.setFont_t(font);
        view.setString_t(text);
        view.setFrameOrigin({10, 10});
        view.setIsselected(false);
        view.setNeedsDisplay();
        return view;
    }
    // A click on a point of an object, as the picture hands it to the canvas.
    void click(const SlideCarrierView& view, Point local)
    {
        const Point at = canvas().convertPoint(local, &view);
        canvas().mouseDown(Event::mouse(EventType::LeftMouseDown, at));
        canvas().mouseUp(Event::mouse(EventType::LeftMouseUp, at));
    }
    // The paint the window's pending update asks for: the region the step changed.
    void paint() const
    {
        const int before = paints.count;
        QApplication::sendPostedEvents();
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (paints.count == before)
            static_cast<QWidget*>(program.ui->host)->repaint();
    }
    // Paints until the window asks for no more: a new object's art drawn in full, as the user sees it
    // before typing into it. Bounded, so a paint that always asks for another cannot hang the run.
    // The longest of those paints, in milliseconds.
    double settle() const
    {
        double longest = 0;
        for (int i = 0; i < 1000; ++i) {
            const int before = paints.count;
            QElapsedTimer one;
            one.start();
            QApplication::sendPostedEvents();
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            if (paints.count == before)
                break;
            longest = std::max(longest, double(one.nsecsElapsed()) / 1e6);
        }
        return longest;
    }
};

void report(benchmark::State& state, std::vector<double>& ms)
{
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms.empty() ? 0 : ms[ms.size() / 2];
    state.counters["max_ms"] = ms.empty() ? 0 : ms.back();
}

void BM_Handle7Drag(benchmark::State& state)
{
    Editor editor;
    SlideCarrierView& view = editor.addObject(QStringLiteral("Input Your\nText"), {300, 250});
    editor.click(view, {view.bounds().size.width / 2, view.bounds().size.height / 2});
    editor.paint();
    std::vector<double> ms;
    std::vector<double> dragged; // the canvas's drag step, before the paint
    const int paintsBefore = editor.paints.count;
    for (auto _ : state) {
        // Out along the corner and back round, growing, shrinking and turning.
        const platform::Size size = view.bounds().size;
        Point at = editor.canvas().convertPoint({size.width, size.height}, &view);
        editor.canvas().mouseDown(Event::mouse(EventType::LeftMouseDown, at));
        for (int k = 0; k < 200; ++k) {
            const double turn = k * M_PI / 100;
            at = {at.x + 3 * std::cos(turn), at.y + 3 * std::sin(turn)};
            QElapsedTimer step;
            step.start();
            editor.canvas().mouseDragged(Event::mouse(EventType::LeftMouseDragged, at));
            dragged.push_back(double(step.nsecsElapsed()) / 1e6);
            editor.paint();
            ms.push_back(double(step.nsecsElapsed()) / 1e6);
        }
        editor.canvas().mouseUp(Event::mouse(EventType::LeftMouseUp, at));
    }
    report(state, ms);
    std::sort(dragged.begin(), dragged.end());
    state.counters["step_median_ms"] = dragged.empty() ? 0 : dragged[dragged.size() / 2];
    state.counters["paints"] = editor.paints.count - paintsBefore;
}

void BM_Keystroke(benchmark::State& state)
{
    Editor editor;
    const QString lines = QStringLiteral("Input\nYour\nText");
    SlideCarrierView& first = editor.addObject(lines, {80, 200});
    SlideCarrierView& second = editor.addObject(lines, {420, 200});
    editor.canvas().nodeSelectAll();
    editor.paint();
    std::vector<double> ms;
    std::vector<double> layout; // the two objects' text laid out, before the paint
    QString typed = lines;
    for (auto _ : state) {
        // A letter typed, then taken back, so the text keeps its length.
        typed = typed.size() == lines.size() ? lines + QLatin1Char('s') : lines;
        QElapsedTimer step;
        step.start();
        for (SlideCarrierView* view : {&first, &second}) {
            view->setString_t(typed);
            view->setNeedsDisplay();
        }
        layout.push_back(double(step.nsecsElapsed()) / 1e6);
        editor.paint();
        ms.push_back(double(step.nsecsElapsed()) / 1e6);
    }
    report(state, ms);
    std::sort(layout.begin(), layout.end());
    state.counters["layout_median_ms"] = layout.empty() ? 0 : layout[layout.size() / 2];
}

// `n` characters of words and spaces, no line break: a pasted paragraph.
QString words(int n)
{
    const QString source = QStringLiteral("the quick brown fox jumps over a lazy dog while seven wizards quietly hex ");
    QString text;
    while (text.size() < n)
        text += source;
    return text.left(n);
}

void BM_LongKeystroke(benchmark::State& state)
{
    Editor editor;
    const QString text = words(int(state.range(0)));
    SlideCarrierView& view = editor.addGlowObject(text);
    editor.paint();
    const double settling = editor.settle();
    std::vector<double> ms;
    std::vector<double> layout; // the text laid out, before the paint
    QString typed = text;
    for (auto _ : state) {
        typed = typed.size() == text.size() ? text + QLatin1Char('s') : text;
        QElapsedTimer step;
        step.start();
        view.setString_t(typed);
        view.setNeedsDisplay();
        layout.push_back(double(step.nsecsElapsed()) / 1e6);
        editor.paint();
        ms.push_back(double(step.nsecsElapsed()) / 1e6);
    }
    report(state, ms);
    std::sort(layout.begin(), layout.end());
    state.counters["layout_median_ms"] = layout.empty() ? 0 : layout[layout.size() / 2];
    state.counters["settle_paint_max_ms"] = settling;
    state.counters["width_pt"] = view.frame().size.width;
    state.counters["height_pt"] = view.frame().size.height;
}

void BM_LongPaste(benchmark::State& state)
{
    Editor editor;
    SlideCarrierView& view = editor.addGlowObject(QStringLiteral("Input Your Text"));
    editor.paint();
    const QString text = words(int(state.range(0)));
    std::vector<double> ms;
    for (auto _ : state) {
        QElapsedTimer step;
        step.start();
        view.setString_t(text);
        view.setNeedsDisplay();
        editor.paint();
        ms.push_back(double(step.nsecsElapsed()) / 1e6);
        state.PauseTiming();
        view.setString_t(QStringLiteral("Input Your Text"));
        view.setNeedsDisplay();
        editor.paint();
        state.ResumeTiming();
    }
    report(state, ms);
}

BENCHMARK(BM_Handle7Drag)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Keystroke)->Iterations(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongKeystroke)->Arg(300)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongKeystroke)->Arg(1000)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongKeystroke)->Arg(3000)->Iterations(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongKeystroke)->Arg(10000)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongPaste)->Arg(2000)->Arg(3000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    bench::useScratchHome(home);
    bench::offscreenUnlessSet();
    QApplication app(argc, argv);
    return bench::runBenchmarks(argc, argv);
}
