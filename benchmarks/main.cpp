// The benchmarks run inside a Qt widget application on the off-screen platform unless another
// is asked for, so the engine can compose its pictures, with the game folder the build wrote.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "data/game_state.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);  // the battle window needs widgets
    GBaseDir = CALDERYN_GAME_DIR;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
