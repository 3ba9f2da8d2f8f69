// Benchmarks of a worksheet as "zorbelin fiche" and the home window's dialog
// make it: the exercises drawn and worked out row by row, then the whole PDF
// laid out, drawn and written to a file.

#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdint>

#include "fiche/pdf.h"
#include "fiche/worksheet.h"

namespace {

// Every run draws the same exercises, so that two runs differ only in the
// code they time.
constexpr std::uint32_t BenchSeed = 20261216;

fiche::Request EveryLevel(std::int64_t count) {
    return {.levels = {1, 2, 3, 4, 5, 6, 7, 8, 9},
            .count = static_cast<int>(count),
            .seed = BenchSeed,
            .title = "Factorisation, 3e B"};
}

void BM_MakeWorksheet(benchmark::State& state) {
    const fiche::Request request = EveryLevel(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(fiche::MakeWorksheet(request));
    }
}
BENCHMARK(BM_MakeWorksheet)->Arg(12)->Arg(fiche::MostExercises)->Unit(benchmark::kMicrosecond);

// The whole sheet: drawn, laid out, drawn into the PDF, written beside the
// target and renamed onto it, as a teacher waits for it.
void BM_WriteWorksheetPdf(benchmark::State& state) {
    const fiche::Request request = EveryLevel(state.range(0));
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("fiche.pdf"));
    for (auto _ : state) {
        if (fiche::WritePdf(fiche::MakeWorksheet(request), path)) {
            state.SkipWithError("the sheet could not be written");
            break;
        }
    }
    state.counters["kB"] = static_cast<double>(QFileInfo(path).size()) / 1000;
}
BENCHMARK(BM_WriteWorksheetPdf)->Arg(12)->Arg(fiche::MostExercises)->Unit(benchmark::kMillisecond);

}  // namespace

// The PDF writer and the fonts need an application object; offscreen, as
// the command makes its own.
int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    const QGuiApplication application(qtArgc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
