// The text inspector on the real window, offscreen: a 1000 x 700 picture with one text object, the
// inspector open on it. One iteration is one user change of a control, run as the control runs it:
// the action writes the editing mirror (several setters for a shorthand), each write copies the style
// onto the text object and re-reads every control of the inspector. The event loop does not turn, so
// nothing is painted: the object is only marked for redisplay. The re-read alone is measured too.
#include "BenchSupport.h"
#include "app/EditorInterface.h"
#include "app/MainInterface.h"
#include "canvas/SuperView.h"
#include "controller/IMEffectController.h"
#include "platform/Button.h"
#include "platform/FakePresenters.h"
#include "platform/NotificationCenter.h"
#include "platform/RealClock.h"
#include "platform/Services.h"
#include "platform/UserDefaults.h"
#include "platform/Workspace.h"
#include "sharing/PrintPresenter.h"
#include "text/TextObjectController.h"
#include "text/TextObjectWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <memory>

namespace {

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

// The program with a picture open, one text object selected and the inspector open on it.
struct OpenInspector {
    QTemporaryDir dir;
    platform::RealClock clock;
    platform::FakePresenters presenters;
    NoWorkspace workspace;
    NoPrinter printer;
    platform::Services services{platform::UserDefaults::standard(), platform::NotificationCenter::defaultCenter(),
                                clock, presenters, workspace};
    std::unique_ptr<MainInterface> ui;
    TextObjectController* toc = nullptr;

    OpenInspector()
    {
        platform::UserDefaults::standard().useFile(dir.path() + "/defaults.ini");
        platform::Clock::setShared(&clock);
        ui = loadMainInterface(services, defaultMetrics, printer);
        SuperView& canvas = *ui->editor->canvas;
        IMEffectController& imec = *ui->editor->imec;
        const QString photo = dir.path() + "/photo.png";
        bench::photo(1000, 700).save(photo);
        presenters.scriptOpenPanel({photo});
        canvas.btnload->action()(canvas.btnload);
        runLoopUntil([&] { return !canvas.isLoading(); }, 60);
        imec.btnAddText();
        imec.setUpTextObjectWindow();
        toc = dynamic_cast<TextObjectController*>(imec.toc());
        runLoopUntil([] { return false; }, 0.3);
    }
    ~OpenInspector()
    {
        runLoopUntil([] { return false; }, 0.1);
        ui.reset();
        platform::Clock::setShared(nullptr);
    }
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
    // The program's folders (log, settings) go to a scratch place, not the user's.
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    bench::offscreenUnlessSet();
    QApplication app(argc, argv);
    return bench::runBenchmarks(argc, argv);
}
