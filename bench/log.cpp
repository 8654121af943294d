// One line into the program's log file through its only entry, as the text layout and the catalogue
// write theirs; and several threads writing at once. The log file is in a scratch program folder.
#include "BenchSupport.h"
#include "modal/MyLog.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

void BM_SaveMyLog(benchmark::State& state)
{
    const QString line = QStringLiteral("SlideNnView calulateBoundRect begin");
    for (auto _ : state)
        benchmark::DoNotOptimize(saveMyLog(line));
}
BENCHMARK(BM_SaveMyLog)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveMyLog)->Threads(4)->UseRealTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    platform::setApplicationSupportOverride(home.path());
    QDir().mkpath(platform::logFolderPath());
    return bench::runBenchmarks(argc, argv);
}
