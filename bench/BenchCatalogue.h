#pragma once

// What the export and render benchmarks share about the shipped catalogue: effects, lights and borders
// chosen by name from the environment (TAVRIN_BENCH_EFFECT, TAVRIN_BENCH_LIGHT, TAVRIN_BENCH_BORDER), and
// the ImageMagick command line that does an effect's steps, timed as a whole process.
#include "BenchSupport.h"
#include "effects/EffectData.h"
#include "effects/EffectKeys.h"
#include "platform/ProgramPaths.h"

#include <QStringList>

#include <chrono>
#include <optional>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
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

// The command line options that do an effect's steps, or nothing when a step has no option here.
inline std::optional<QStringList> commandLineSteps(const Effect& effect)
{
    using namespace effectkey;
    QStringList options;
    for (const EffectStepPtr& step : effect) {
        const auto v = [&](QLatin1String key) { return QString::number(step->floatValue(key), 'g', 10); };
        const int code = step->intValue(xmlneffectfunction);
        if (code == 21)
            options << "-brightness-contrast" << v(xmlradius) + "x" + v(xmlsigma);
        else if (code == 110)
            options << "-modulate" << v(xmlradius) + "," + v(xmlsigma) + "," + v(xmlbrightness);
        else if (code == 115)
            options << "-negate";
        else if (code == 157)
            options << "-sepia-tone" << QString::number(step->floatValue(xmlradius) / 655.35, 'g', 10) + "%";
        else if (code == 204)
            options << (step->flagValue(xmlimboolval1) ? "-sigmoidal-contrast" : "+sigmoidal-contrast")
                    << v(xmlradius) + "x" + QString::number(step->floatValue(xmlsigma) / 655.35, 'g', 10) + "%";
        else if (code == 224)
            options << "-unsharp" << v(xmlradius) + "x" + v(xmlsigma) + "+" + v(xmlbrightness) + "+" + v(xmlcontrast);
        else if (code == 226)
            options << "-vignette" << v(xmlradius) + "x" + v(xmlsigma) + "+" + v(xmlbrightness) + "+" + v(xmlcontrast);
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

// Runs `program` with `arguments` (no shell) and the program's policy file, and waits for it: its wall
// time and its own peak resident memory.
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
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakMiB = double(usage.ru_maxrss) / 1024.0;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

} // namespace bench
