#pragma once

// What the benchmark programs share: stand-in photographs and the start and end of main. Each
// bench/*.cpp is a program of its own; this header only saves them writing the same lines again.
#include "modal/IMEffectModule.h"
#include "platform/services/MemorySettings.h"
#include "platform/services/ProgramPaths.h"
#include "render/AdjustmentArguments.h"

#include <QImage>
#include <QString>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

namespace bench {

// A w x h opaque picture whose pixel at (x, y) is pixel(x, y).
template <typename Pixel> QImage paintedPhoto(int w, int h, Pixel pixel)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = pixel(x, y);
    }
    return image;
}

// Smooth gradients with fine texture, so coders and filters have photo-like work to do.
inline QImage photo(int w, int h)
{
    return paintedPhoto(w, h, [w, h](int x, int y) { return qRgb((x * 255) / w, (y * 255) / h, ((x ^ y) * 7) & 255); });
}

// As the program does: the policy lifts the library's default size limits, and it must be found before
// the library starts.
inline void useProgramPolicy()
{
    setenv("MAGICK_CONFIGURE_PATH", platform::resourcesPath().toLocal8Bit().constData(), 1);
}

// A setting given to a benchmark through the environment (TAVRIN_BENCH_PHOTO and the like); nothing
// when it is unset.
inline std::optional<QString> setting(const char* name)
{
    if (!qEnvironmentVariableIsSet(name))
        return std::nullopt;
    return qEnvironmentVariable(name);
}

// The process's peak resident memory (VmHWM) in MiB, and its reset, so a case reports its own peak.
inline double peakResidentMiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

inline void resetPeakResident()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Headless unless a platform is asked for; for the programs that make an application.
inline void offscreenUnlessSet()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Runs the benchmarks the command line selects (refusing options it does not know) with the program's
// allocator settings, then stops the image library as the program does when it quits.
inline int runBenchmarks(int& argc, char** argv)
{
    platform::applyMemorySettings();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    IMEffectModule::shutdown();
    return 0;
}

// Every adjustment slider off neutral, as a user who tried them all would leave them, and the vignette
// on at `vignetteRadius`.
inline void moveEverySlider(AdjustmentArguments& a, double vignetteRadius)
{
    a.argbright = 0.05;
    a.argcontrast = 1.1;
    a.argsaturation = 1.2;
    a.argexposure = 0.3;
    a.argsharpen = 0.4;
    a.argnoise = 10;
    a.enableargvignette = true;
    a.argvignette = vignetteRadius;
}

} // namespace bench
