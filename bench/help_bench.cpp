// Benchmarks of the help given with a refused row: the row checked, then read
// and explained, before its message box shows.
//
//   cmake --preset bench && cmake --build --preset bench --target bench_help &&
//   build/bench/bench/bench_help --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
//
// For each level, rows of drawn exercises, each with one box changed as a
// pupil's slip would change it (a box swapped with another of the row, a
// character dropped, a sign or a digit put in), refused, one per iteration:
// BM_RefusedRow times the check and the explanation together, what a
// "Valider" costs before its box shows. BM_PupilMistake does the same over
// the tests' model of the mistakes pupils make (tests/help/pupil_mistakes.h),
// most of which get a second line. BM_RowShown times the row the program
// fills for "Voir la ligne". items_per_second counts rows; explained is the
// share of the rows timed that got a second line.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "help/explain.h"
#include "levels/catalogue.h"
#include "tests/help/pupil_mistakes.h"
#include "toolkit/draw.h"

namespace {

constexpr std::uint32_t BenchSeed = 20261216;
constexpr std::size_t PoolSize = 256;

struct Refused {
    levels::Exercise exercise;
    std::size_t row;
    levels::Typed typed;
    // The row, as the level window keeps it with its exercise.
    levels::Row shape = levels::Rows(exercise)[row];
};

// Refused rows of drawn exercises, one box changed in each.
std::vector<Refused> RefusedRows(std::uint8_t level) {
    toolkit::Seed(BenchSeed);
    std::mt19937 changes(BenchSeed);
    std::vector<Refused> pool;
    while (pool.size() < PoolSize) {
        const levels::Exercise exercise = levels::Draw(level);
        const std::vector<levels::Row> rows = levels::Rows(exercise);
        for (std::size_t row = 0; row < rows.size(); ++row) {
            levels::Typed typed = rows[row].accepted.front();
            std::string& box = typed[changes() % typed.size()];
            switch (changes() % 3) {
                case 0:
                    box = typed[changes() % typed.size()];
                    break;
                case 1:
                    if (!box.empty()) {
                        box.erase(changes() % box.size(), 1);
                    }
                    break;
                default:
                    box.insert(changes() % (box.size() + 1), 1, "+-2x"[changes() % 4]);
                    break;
            }
            if (levels::Check(exercise, row, typed)) {
                pool.push_back({exercise, row, std::move(typed)});
            }
        }
    }
    return pool;
}

// Refused rows of drawn exercises, each a mistake of the model, every kind
// in turn.
std::vector<Refused> ModelMistakes(std::uint8_t level) {
    toolkit::Seed(BenchSeed);
    std::vector<Refused> pool;
    while (pool.size() < 4 * PoolSize) {
        const levels::Exercise exercise = levels::Draw(level);
        for (std::size_t row = 0; row < levels::Rows(exercise).size(); ++row) {
            for (testing::PupilMistake& mistake : testing::PupilMistakes(exercise, row)) {
                pool.push_back({exercise, row, std::move(mistake.typed)});
            }
        }
    }
    return pool;
}

void TimeRefusals(benchmark::State& state, const std::vector<Refused>& pool) {
    std::size_t next = 0;
    std::size_t explained = 0;
    for (auto _ : state) {
        const Refused& refused = pool[next];
        next = (next + 1) % pool.size();
        const toolkit::Verdict verdict =
            levels::Check(refused.exercise, refused.row, refused.typed);
        const std::optional<help::Explanation> why =
            help::Explain(refused.exercise, refused.row, refused.shape, refused.typed);
        explained += why.has_value();
        benchmark::DoNotOptimize(verdict);
        benchmark::DoNotOptimize(why);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
    state.counters["explained"] =
        benchmark::Counter(double(explained) / double(state.iterations()));
}

void BM_RefusedRow(benchmark::State& state) {
    TimeRefusals(state, RefusedRows(static_cast<std::uint8_t>(state.range(0))));
}
BENCHMARK(BM_RefusedRow)->DenseRange(1, 9);

void BM_PupilMistake(benchmark::State& state) {
    TimeRefusals(state, ModelMistakes(static_cast<std::uint8_t>(state.range(0))));
}
BENCHMARK(BM_PupilMistake)->DenseRange(1, 9);

void BM_RowShown(benchmark::State& state) {
    const std::vector<Refused> pool = RefusedRows(static_cast<std::uint8_t>(state.range(0)));
    std::size_t next = 0;
    for (auto _ : state) {
        const Refused& refused = pool[next];
        next = (next + 1) % pool.size();
        benchmark::DoNotOptimize(help::RowToShow(refused.shape));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_RowShown)->DenseRange(1, 9);

}  // namespace
