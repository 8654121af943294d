#pragma once

// The save as a user meets it, for the export and memory benchmarks: a photograph opened in the
// program's window through the Open panel (so the document holds the file's bytes and its display
// copy, and the save runs at the program's own pixel scale), a look chosen as a click chooses it, and
// the Save command's job timed from the snapshot the window takes to the written file.
#include "BenchCatalogue.h"
#include "BenchSupport.h"
#include "ProgramSupport.h"
#include "canvas/TextModuleView.h"
#include "canvas/TiltShiftPanel.h"
#include "controller/IMEffectController.h"
#include "effects/EffectCarriedView.h"
#include "platform/io/ImageIO.h"
#include "platform/ui/DoubleSlider.h"
#include "render/EffectData.h"
#include "render/SaveJob.h"
#include "text/AssetCollectionView.h"
#include "text/AssetCollectionViewNode.h"
#include "text/SlideCarrierView.h"

#include <QImage>
#include <QImageWriter>
#include <QString>

#include <algorithm>
#include <chrono>
#include <thread>

#include <sys/resource.h>

namespace bench {

// A w x h photograph as a JPEG file at `path` (progressive when asked): TAVRIN_BENCH_PHOTO brought to
// that size, else a generated one with smooth gradients and fine texture. False when it could not be
// written.
inline bool writePhotoFile(const QString& path, QSize size, bool progressive = false)
{
    QImage picture;
    if (const auto named = setting("TAVRIN_BENCH_PHOTO"))
        picture = QImage(*named);
    if (picture.isNull())
        picture = photo(size.width(), size.height());
    else if (picture.size() != size)
        picture = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    picture = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (!progressive)
        return platform::writeJPEG(picture, path, 0.9).ok;
    QImageWriter writer(path, "jpeg");
    writer.setQuality(90);
    writer.setProgressiveScanWrite(true);
    return writer.write(picture);
}

// What one save cost: the wait from the snapshot to the written file, the processor time all the
// process's threads spent meanwhile (steadier than the wait on a busy machine, where other work takes
// turns on the same cores), the process's peak resident memory meanwhile, and the written file's size.
struct SaveRun {
    bool ok = false;
    double seconds = 0;
    double cpuSeconds = 0;
    double peakMiB = 0;
    QSize written;
    QString error;
};

// The program's window with a photograph open, and its Save command's job.
class ProgramSave {
public:
    explicit ProgramSave(const QString& photoPath, double loadSeconds = 600)
        : program_(photoPath, loadSeconds), path_(photoPath)
    {}

    bool loaded() const { return program_.loaded() && !carrier().currentimage().isNull(); }
    IMEffectController& controller() const { return *program_.editor().imec; }
    EffectCarriedView& carrier() const { return *program_.editor().ecview; }
    EditorInterface& editor() const { return program_.editor(); }
    const QString& photoPath() const { return path_; }

    // The display copy the look is judged on.
    QSize displaySize() const { return carrier().document().baseimage().size(); }
    // What the full-size render multiplies the catalogue's lengths by: the file's long side over the
    // display copy's.
    double pixelScale() const
    {
        const QSize file = platform::readImageFileSize(path_);
        const QSize shown = displaySize();
        const int display = std::max(shown.width(), shown.height());
        return display > 0 ? double(std::max(file.width(), file.height())) / display : 1.0;
    }

    // The effect, light and border with these catalogue indices (-1 for none) chosen, and the canvas
    // rendered as after a click.
    void choose(int effect, int light, int border)
    {
        auto& records = EffectData::sharedEffectData().lightandborderarray();
        for (const int layer : {light, border})
            if (layer >= 0)
                records[std::size_t(layer)]->setSelected(true);
        controller().setNeffectselectedindex(effect);
        controller().setNlightselectedindex(light);
        controller().setNborderselectedindex(border);
        controller().renderSelectionChange();
    }

    // The rotate tool: a quarter turn.
    void turn() { controller().btnRotation(); }

    // The adjustment panel's sliders off neutral and the vignette on at its default radius.
    void adjust()
    {
        AdjustmentArguments& a = controller().dicnewargument();
        moveEverySlider(a, 0.96 * std::max(carrier().frame().width(), carrier().frame().height()));
        controller().dicnewokargument() = a;
        controller().renderSelectionChange();
    }

    // The tilt-shift panel: switched on with blur `b` over the editor's first area, then OK.
    void tiltShift(double b)
    {
        TiltShiftPanel& panel = *editor().tiltShiftPanel;
        panel.btTiltShiftView();
        panel.slidertiltshiftblur()->setDoubleValue(b);
        panel.slideTiltShiftBlurVal();
        panel.btnOKTiltShiftView();
    }

    // A text object added through the text panel, with `text` in it.
    void addText(const QString& text)
    {
        platform::Button* tool = editor().canvas->btnText;
        tool->action()(tool);
        platform::Button* add = editor().textargmentview->btnaddtext();
        add->action()(add);
        if (!editor().acv->nodes().empty())
            editor().acv->nodes().back()->rootView()->setString_t(text);
        tool->action()(tool);
    }

    // The Save command as `format` into `target`, at the original size or at `size` when it is valid:
    // the window's snapshot, then the job on a thread of its own as the save thread runs it. The peak
    // is the process's since just before the snapshot.
    SaveRun save(const QString& target, int format = imageformat::jpeg, QSize size = QSize())
    {
        SaveRun run;
        resetPeakResident();
        const double cpuStart = processCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        SaveJob job(controller().textureCache(),
                    {controller().saveSnapshot(size.isValid(), size), target, format, 0.9f});
        std::thread thread([&job] { job.run(); });
        thread.join();
        run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        run.cpuSeconds = processCpuSeconds() - cpuStart;
        run.peakMiB = peakResidentMiB();
        run.ok = job.result().ok;
        run.error = job.result().error;
        run.written = run.ok ? platform::readImageFileSize(target) : QSize();
        return run;
    }

private:
    static double processCpuSeconds()
    {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
        return seconds(usage.ru_utime) + seconds(usage.ru_stime);
    }

    OpenProgram program_;
    QString path_;
};

} // namespace bench
