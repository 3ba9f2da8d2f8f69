// Benchmarks of the reading of typed texts: what a refused row will cost
// before its message box shows, once the program says why it is wrong.
//
//   cmake --preset bench && cmake --build --preset bench --target bench_reading &&
//   build/bench/bench/bench_reading --benchmark_repetitions=5
//   --benchmark_report_aggregates_only=true
//
// Each level reads, one per iteration, the statements and every row of
// drawn exercises as a pupil who knows the answer fills them, the row's
// labels and boxes put back together; then the same rows refused at their
// very end, and the texts that cost the most: the longest text read, brackets
// as deep as allowed, and a megabyte refused unread. items_per_second counts
// texts read.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "levels/catalogue.h"
#include "reading/parser.h"
#include "toolkit/draw.h"

namespace {

// The seed and pool size of the logic benchmarks (bench/logic_bench.cpp).
constexpr std::uint32_t BenchSeed = 20261216;
constexpr std::size_t PoolSize = 256;

using Pieces = std::vector<std::string>;

// The statement as one piece, then each row as it reads on screen, its boxes
// filled with the usual form the row accepts.
std::vector<Pieces> TextsOfLevel(std::uint8_t level) {
    toolkit::Seed(BenchSeed);
    std::vector<Pieces> texts;
    for (std::size_t i = 0; i < PoolSize; ++i) {
        const levels::Exercise exercise = levels::Draw(level);
        texts.push_back({levels::Statement(exercise)});
        for (const levels::Row& row : levels::Rows(exercise)) {
            Pieces& pieces = texts.emplace_back();
            for (const levels::Piece& piece : row.reading) {
                pieces.push_back(piece.IsBox()
                                     ? row.accepted.front()[static_cast<std::size_t>(piece.box)]
                                     : piece.text);
            }
        }
    }
    return texts;
}

// The views the reading takes, made once, so that only the reading is timed.
std::vector<std::vector<std::string_view>> Views(const std::vector<Pieces>& texts) {
    std::vector<std::vector<std::string_view>> views;
    for (const Pieces& pieces : texts) {
        views.emplace_back(pieces.begin(), pieces.end());
    }
    return views;
}

void ReadEach(benchmark::State& state, const std::vector<std::vector<std::string_view>>& texts,
              bool expectRead) {
    std::size_t next = 0;
    for (auto _ : state) {
        const reading::Reading reading = reading::ReadJoined(texts[next]);
        if ((reading.Value() != nullptr) != expectRead) {
            state.SkipWithError(expectRead ? "a right row was not read" : "a wrong row was read");
            break;
        }
        benchmark::DoNotOptimize(reading);
        next = (next + 1) % texts.size();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
    state.SetLabel("texts read");
}

void BM_ReadRow(benchmark::State& state) {
    const std::vector<Pieces> texts = TextsOfLevel(static_cast<std::uint8_t>(state.range(0)));
    ReadEach(state, Views(texts), true);
}
BENCHMARK(BM_ReadRow)->DenseRange(levels::FirstLevel, levels::LastLevel);

// A character no reading takes, typed at the end of the last box: the whole
// row is read before it is refused.
void BM_ReadRefusedRow(benchmark::State& state) {
    std::vector<Pieces> texts = TextsOfLevel(static_cast<std::uint8_t>(state.range(0)));
    for (Pieces& pieces : texts) {
        pieces.back() += "=";
    }
    ReadEach(state, Views(texts), false);
}
BENCHMARK(BM_ReadRefusedRow)->DenseRange(levels::FirstLevel, levels::LastLevel);

void ReadOne(benchmark::State& state, const std::string& text, bool expectRead) {
    const std::vector<std::vector<std::string_view>> texts = {{text}};
    ReadEach(state, texts, expectRead);
}

// As long as a text may be, with a product and a sum at every step.
void BM_ReadLongest(benchmark::State& state) {
    std::string text = "2(x+1)";
    while (text.size() + 7 <= reading::MaxLength) {
        text += "-2(x+1)";
    }
    ReadOne(state, text, true);
}
BENCHMARK(BM_ReadLongest);

void BM_ReadDeepest(benchmark::State& state) {
    const std::string open(static_cast<std::size_t>(reading::MaxDepth), '(');
    const std::string close(static_cast<std::size_t>(reading::MaxDepth), ')');
    ReadOne(state, open + "3x²-2x+1" + close, true);
}
BENCHMARK(BM_ReadDeepest);

void BM_ReadMegabyte(benchmark::State& state) {
    ReadOne(state, std::string(std::size_t{1} << 20, '1'), false);
}
BENCHMARK(BM_ReadMegabyte);

}  // namespace
