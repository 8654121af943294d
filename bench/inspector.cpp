// The text inspector on the real window, offscreen: a 1000 x 700 picture with one text object, the
// inspector open on it. One iteration is one user change of a control, run as the control runs it:
// the action writes the editing mirror (several setters for a shorthand), each write copies the style
// onto the text object and re-reads every control of the inspector. The event loop does not turn, so
// nothing is painted: the object is only marked for redisplay. The re-read alone is measured too.
#include "BenchSupport.h"
#include "ProgramSupport.h"
#include "controller/IMEffectController.h"
#include "text/TextObjectController.h"
#include "text/TextObjectWindow.h"

#include <QApplication>
#include <QTemporaryDir>

namespace {

// The program with a picture open, one text object selected and the inspector open on it.
struct OpenInspector {
    bench::OpenProgram program{bench::photo(1000, 700)};
    TextObjectController* toc = nullptr;

    OpenInspector()
    {
        IMEffectController& imec = *program.editor().imec;
        imec.btnAddText();
        imec.setUpTextObjectWindow();
        toc = imec.toc();
        bench::runLoopFor(0.3);
    }
    ~OpenInspector() { bench::runLoopFor(0.1); }
};

// Which control the user moves: the shadow blur (effect on, then the blur), the stroke width (stroke
// on, then the width) or the third colour's place (fill on, gradient, then the place).
enum Control { ShadowBlurSlider, StrokeWidthSlider, ThirdColourSlider };

void BM_InspectorAction(benchmark::State& state)
{
    OpenInspector open;
    if (!open.toc) {
        state.SkipWithError("the inspector did not open");
        return;
    }
    TextObjectWindow& w = open.toc->window();
    platform::DoubleSlider& slider = state.range(0) == ShadowBlurSlider    ? w.shadowBlurSlider
                                     : state.range(0) == StrokeWidthSlider ? w.strokeWidthSlider
                                                                           : w.color3RepButton;
    int step = 0;
    for (auto _ : state) {
        // A drag's next position, as the widget reports it.
        slider.native()->setValue(1000 + (step++ % 2) * 3000);
    }
}

// The inspector's part of it: every control re-read from the mirror, once.
void BM_InspectorReread(benchmark::State& state)
{
    OpenInspector open;
    if (!open.toc) {
        state.SkipWithError("the inspector did not open");
        return;
    }
    MiddleTextView* mirror = open.toc->textView2();
    for (auto _ : state)
        open.toc->setTextView2(mirror);
}

BENCHMARK(BM_InspectorAction)
    ->ArgName("control")
    ->Arg(ShadowBlurSlider)
    ->Arg(StrokeWidthSlider)
    ->Arg(ThirdColourSlider)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_InspectorReread)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    bench::useScratchHome(home);
    bench::offscreenUnlessSet();
    QApplication app(argc, argv);
    return bench::runBenchmarks(argc, argv);
}
