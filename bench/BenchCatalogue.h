#pragma once

// What the export and render benchmarks share about the shipped catalogue: effects, lights and borders
// chosen by name from the environment (TAVRIN_BENCH_EFFECT, TAVRIN_BENCH_LIGHT, TAVRIN_BENCH_BORDER), and
// the ImageMagick command line that does an effect's steps, timed as a whole process.
#include "BenchSupport.h"
#include "modal/IMEffectLengths.h"
#include "platform/services/ProgramPaths.h"
#include "render/EffectData.h"
#include "render/EffectKeys.h"

#include <QStringList>

#include <algorithm>
#include <chrono>
#include <optional>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace bench {

// The effect named `name` in the catalogue, or -1.
inline int effectNamed(const EffectData& catalogue, const QString& name)
{
    const auto& effects = catalogue.effectarray();
    for (std::size_t i = 0; i < effects.size(); ++i)
        if (!effects[i].empty() && effects[i].front()->name() == name)
            return int(i);
    return -1;
}

// The light or border named `name`, or -1 (as for "none").
inline int layerNamed(const EffectData& catalogue, const QString& name)
{
    const auto& layers = catalogue.lightandborderarray();
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i]->name() == name)
            return int(i);
    return -1;
}

// The index the environment variable `variable` names, else `fallback`'s; -1 when neither names one.
template <typename Lookup>
int chosen(const EffectData& catalogue, const char* variable, const QString& fallback, Lookup lookup)
{
    return lookup(catalogue, setting(variable).value_or(fallback));
}

// The command line options that do an effect's steps on a picture `scale` times the display copy the
// look was judged on: the step's pixel lengths multiplied as the engine multiplies them, so both draw
// the same picture. Nothing when a step has no option here.
inline std::optional<QStringList> commandLineSteps(const Effect& effect, double scale)
{
    using namespace effectkey;
    QStringList options;
    for (const EffectStepPtr& step : effect) {
        const int code = step->intValue(xmlneffectfunction);
        const EffectParameters p = scaledParameters(code,
                                                    {step->floatValue(xmlradius), step->floatValue(xmlsigma),
                                                     step->floatValue(xmlbrightness), step->floatValue(xmlcontrast)},
                                                    scale);
        const auto n = [](float value) { return QString::number(value, 'g', 10); };
        if (code == 21)
            options << "-brightness-contrast" << n(p.radius) + "x" + n(p.sigma);
        else if (code == 110)
            options << "-modulate" << n(p.radius) + "," + n(p.sigma) + "," + n(p.brightness);
        else if (code == 115)
            options << "-negate";
        else if (code == 157)
            options << "-sepia-tone" << QString::number(p.radius / 655.35, 'g', 10) + "%";
        else if (code == 204)
            options << (step->flagValue(xmlimboolval1) ? "-sigmoidal-contrast" : "+sigmoidal-contrast")
                    << n(p.radius) + "x" + QString::number(p.sigma / 655.35, 'g', 10) + "%";
        else if (code == 224)
            options << "-unsharp" << n(p.radius) + "x" + n(p.sigma) + "+" + n(p.brightness) + "+" + n(p.contrast);
        else if (code == 226)
            options << "-vignette"
                    << n(p.radius) + "x" + n(p.sigma) + (p.brightness < 0 ? "" : "+") + n(p.brightness) +
                           (p.contrast < 0 ? "" : "+") + n(p.contrast);
        else
            return std::nullopt;
    }
    return options;
}

struct ProcessRun {
    bool ok = false;
    double seconds = 0;
    double peakMiB = 0;
};

// The peak resident memory (VmHWM) of a running child, in MiB; 0 once it has gone.
inline double childPeakMiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// Runs `program` with `arguments` (no shell) and the program's policy file, and waits for it: its wall
// time and its own peak resident memory, read while it runs (the exit status's figure would count this
// process's memory, which the child shared until it started the program).
inline ProcessRun runProcess(const QString& program, const QStringList& arguments)
{
    useProgramPolicy();
    std::vector<QByteArray> storage{program.toLocal8Bit()};
    for (const QString& argument : arguments)
        storage.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& s : storage)
        argv.push_back(s.data());
    argv.push_back(nullptr);
    ProcessRun run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return run;
    int status = 0;
    pid_t reaped = 0;
    while ((reaped = waitpid(pid, &status, WNOHANG)) == 0) {
        run.peakMiB = std::max(run.peakMiB, childPeakMiB(pid));
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (reaped != pid)
        return run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

} // namespace bench
