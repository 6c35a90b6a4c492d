// Runs the window-system benchmarks offscreen unless a platform is asked for, and prints the
// main dialog's targets at the end.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "bench/RatioReporter.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    tessaly::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Wall-clock time: the window's work includes painting and the disk's.
    reporter.PrintTargets({{"BM_Parse", "BM_ParseBaseline", 2.0, true},
                           {"BM_TabReturn", "BM_ParseBaseline", 1.5, true},
                           {"BM_Save", "BM_SaveSyncedBaseline", 2.0, true},
                           {"BM_SaveOutputsFloor", "BM_SaveSyncedBaseline", 2.0, true},
                           {"BM_Save", "BM_SaveOutputsFloor", 2.0, true},
                           {"BM_ListEditsLast100", "BM_ListEditsFirst100", 1.2, true}});
    benchmark::Shutdown();
    return 0;
}
