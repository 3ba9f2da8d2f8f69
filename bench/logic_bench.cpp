// Benchmarks of the logic a pupil's click runs through: draws, statements, row
// checks, factor texts and the level choice of "Lancer". The draws count
// exercises and the checks count rows, so that Google Benchmark reports
// exercises drawn and rows checked per second (items_per_second) at each level.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "accueil/training.h"
#include "levels/catalogue.h"
#include "niv1/exercise.h"
#include "niv2/exercise.h"
#include "niv3/exercise.h"
#include "niv4/exercise.h"
#include "toolkit/draw.h"
#include "toolkit/two_products.h"

namespace {

// Every benchmark starts from the same seed, so that two runs draw the same
// exercises and differ only in the code they time.
constexpr std::uint32_t BenchSeed = 20261216;

// Large enough that the pools do not fit a pattern the branch predictor learns,
// small enough to stay in the first-level cache.
constexpr std::size_t PoolSize = 256;

std::string SignText(bool plus) {
    return plus ? "+" : "-";
}

// What a pupil who knows the answer types into the level-1 rows.
struct Level1Answer {
    niv1::Exercise exercise;
    niv1::TermsRow terms;
    std::string factorised;
};

Level1Answer CorrectAnswer(const niv1::Exercise& exercise) {
    const std::string k = std::to_string(exercise.common);
    return {.exercise = exercise,
            .terms = {.firstTermLeft = k,
                      .firstTermRight = exercise.aText,
                      .sign = SignText(exercise.plus),
                      .secondTermLeft = k,
                      .secondTermRight = exercise.bText},
            .factorised = niv1::Factorised(exercise)};
}

std::vector<Level1Answer> Level1Answers() {
    toolkit::Seed(BenchSeed);
    std::vector<Level1Answer> answers;
    answers.reserve(PoolSize);
    for (std::size_t i = 0; i < PoolSize; ++i) {
        answers.push_back(CorrectAnswer(niv1::Draw()));
    }
    return answers;
}

std::vector<toolkit::Binomial> Binomials() {
    toolkit::Seed(BenchSeed);
    std::vector<toolkit::Binomial> factors(PoolSize);
    std::uint8_t k = 0;
    for (toolkit::Binomial& factor : factors) {
        toolkit::DrawBinomial(k, factor);
    }
    return factors;
}

// Reduced factors as level 2 builds them, P + Q; a sum whose x or constant
// vanishes is redrawn, as the text routines need both to be non-zero.
std::vector<toolkit::ReducedFactor> ReducedFactors() {
    toolkit::Seed(BenchSeed);
    std::vector<toolkit::ReducedFactor> reduced;
    reduced.reserve(PoolSize);
    std::uint8_t k = 0;
    while (reduced.size() < PoolSize) {
        toolkit::TwoProducts products;
        toolkit::DrawBinomial(k, products.first);
        toolkit::DrawBinomial(k, products.second);
        products.Reduce(2);
        if (products.reduced.xCoefficient != 0 && products.reduced.constant != 0) {
            reduced.push_back(products.reduced);
        }
    }
    return reduced;
}

void BM_DrawBinomial(benchmark::State& state) {
    toolkit::Seed(BenchSeed);
    std::uint8_t k = 0;
    toolkit::Binomial factor;
    for (auto _ : state) {
        toolkit::DrawBinomial(k, factor);
        benchmark::DoNotOptimize(factor);
    }
}
BENCHMARK(BM_DrawBinomial);

// Exercises drawn, and rows checked, per iteration.
void CountExercises(benchmark::State& state) {
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
    state.SetLabel("exercises drawn");
}

void CountRows(benchmark::State& state, std::int64_t rows) {
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * rows);
    state.SetLabel("rows checked");
}

void BM_Niv1DrawAndStatement(benchmark::State& state) {
    toolkit::Seed(BenchSeed);
    for (auto _ : state) {
        const niv1::Exercise exercise = niv1::Draw();
        benchmark::DoNotOptimize(niv1::Statement(exercise));
    }
    CountExercises(state);
}
BENCHMARK(BM_Niv1DrawAndStatement);

// Both rows of a solved exercise, as the two presses of "Valider" check them.
void BM_Niv1CheckCorrectRows(benchmark::State& state) {
    const std::vector<Level1Answer> answers = Level1Answers();
    std::size_t next = 0;
    for (auto _ : state) {
        const Level1Answer& answer = answers[next];
        next = (next + 1) % answers.size();
        const toolkit::Verdict first = niv1::CheckTermsRow(answer.exercise, answer.terms);
        const toolkit::Verdict second =
            niv1::CheckFactorisedRow(answer.exercise, answer.factorised);
        if (first || second) {
            state.SkipWithError("a correct level-1 answer was refused");
            break;
        }
    }
    CountRows(state, 2);
}
BENCHMARK(BM_Niv1CheckCorrectRows);

// The whole life of a level-1 exercise: drawn, shown, answered right twice.
void BM_Niv1Exercise(benchmark::State& state) {
    toolkit::Seed(BenchSeed);
    for (auto _ : state) {
        const Level1Answer answer = CorrectAnswer(niv1::Draw());
        benchmark::DoNotOptimize(niv1::Statement(answer.exercise));
        if (niv1::CheckTermsRow(answer.exercise, answer.terms) ||
            niv1::CheckFactorisedRow(answer.exercise, answer.factorised)) {
            state.SkipWithError("a correct level-1 answer was refused");
            break;
        }
    }
}
BENCHMARK(BM_Niv1Exercise);

void BM_FactorText(benchmark::State& state) {
    const std::vector<toolkit::Binomial> factors = Binomials();
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(toolkit::FactorText(factors[next]));
        next = (next + 1) % factors.size();
    }
}
BENCHMARK(BM_FactorText);

void BM_ReducedFactorText(benchmark::State& state) {
    const std::vector<toolkit::ReducedFactor> reduced = ReducedFactors();
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(toolkit::TextXFirst(reduced[next]));
        next = (next + 1) % reduced.size();
    }
}
BENCHMARK(BM_ReducedFactorText);

// Each launch mode takes a different path: the typed level is parsed, the
// random level is drawn, the increasing run moves on without reading the box.
void BM_ChooseLevelTyped(benchmark::State& state) {
    toolkit::Seed(BenchSeed);
    accueil::TrainingState training;
    for (auto _ : state) {
        const bool chosen = accueil::ChooseLevel(training, "4");
        benchmark::DoNotOptimize(chosen);
        benchmark::DoNotOptimize(training);
    }
}
BENCHMARK(BM_ChooseLevelTyped);

void BM_ChooseLevelRandom(benchmark::State& state) {
    toolkit::Seed(BenchSeed);
    accueil::TrainingState training{.RandomMode = true};
    for (auto _ : state) {
        const bool chosen = accueil::ChooseLevel(training, "");
        benchmark::DoNotOptimize(chosen);
        benchmark::DoNotOptimize(training);
    }
}
BENCHMARK(BM_ChooseLevelRandom);

void BM_ChooseLevelIncreasing(benchmark::State& state) {
    toolkit::Seed(BenchSeed);
    for (auto _ : state) {
        // A fresh run each time: the level only moves on from a full success count.
        accueil::TrainingState training{
            .Level = 1, .SuccessCount = accueil::SuccessesPerLevel, .IncreasingMode = true};
        const bool chosen = accueil::ChooseLevel(training, "");
        benchmark::DoNotOptimize(chosen);
        benchmark::DoNotOptimize(training);
    }
}
BENCHMARK(BM_ChooseLevelIncreasing);

// Levels 2 to 9, one run per level: the draw with its redraw loops and the
// statement, then every row checked against the expected answers.
template <typename Exercise>
void DrawAndState(benchmark::State& state, Exercise (*draw)(std::uint8_t),
                  std::string (*statement)(const Exercise&)) {
    toolkit::Seed(BenchSeed);
    const auto level = static_cast<std::uint8_t>(state.range(0));
    for (auto _ : state) {
        const Exercise exercise = draw(level);
        benchmark::DoNotOptimize(statement(exercise));
    }
    CountExercises(state);
}

template <typename Exercise>
void CheckCorrectRows(benchmark::State& state, Exercise (*draw)(std::uint8_t),
                      bool (*acceptsAll)(const Exercise&), std::int64_t rows) {
    toolkit::Seed(BenchSeed);
    const auto level = static_cast<std::uint8_t>(state.range(0));
    std::vector<Exercise> exercises;
    for (std::size_t i = 0; i < PoolSize; ++i) {
        exercises.push_back(draw(level));
    }
    std::size_t next = 0;
    for (auto _ : state) {
        if (!acceptsAll(exercises[next])) {
            state.SkipWithError("a correct answer was refused");
            break;
        }
        next = (next + 1) % exercises.size();
    }
    CountRows(state, rows);
}

bool Niv2AcceptsAll(const niv2::Exercise& e) {
    return !niv2::CheckBracketRow(e, niv2::ExpectedBracketRow(e)) &&
           !niv2::CheckExpandedRow(e, niv2::ExpectedExpandedRow(e)) &&
           !niv2::CheckFinalRow(e, niv2::ExpectedFinals(e)[1]);
}

bool Niv3AcceptsAll(const niv3::Exercise& e) {
    return !niv3::CheckIsolatedTermsRow(e, niv3::ExpectedIsolatedTermsRow(e)) &&
           !niv3::CheckBracketRow(e, niv3::ExpectedBracketRow(e)) &&
           !niv3::CheckExpandedRow(e, niv3::ExpectedExpandedRow(e)) &&
           !niv3::CheckFinalRow(e, niv3::ExpectedFinals(e)[1]);
}

// Level 9 draws at its one level.
niv4::Exercise Niv4Draw(std::uint8_t) {
    return niv4::Draw();
}

// The last of the eight final forms is the last compared.
bool Niv4AcceptsAll(const niv4::Exercise& e) {
    return !niv4::CheckBracketsRow(e, niv4::ExpectedBracketsRow(e, false)) &&
           !niv4::CheckFactorsRow(e, niv4::ExpectedFactorsRow(e, false)) &&
           !niv4::CheckFinalRow(e, niv4::ExpectedFinals(e)[7]);
}

levels::LevelRange Served(levels::Window window) {
    return levels::LevelsOf(window);
}

void BM_Niv2DrawAndStatement(benchmark::State& state) {
    DrawAndState(state, &niv2::Draw, &niv2::Statement);
}
BENCHMARK(BM_Niv2DrawAndStatement)
    ->DenseRange(Served(levels::Window::TwoProducts).first,
                 Served(levels::Window::TwoProducts).last);

void BM_Niv2CheckCorrectRows(benchmark::State& state) {
    CheckCorrectRows(state, &niv2::Draw, &Niv2AcceptsAll, 3);
}
BENCHMARK(BM_Niv2CheckCorrectRows)
    ->DenseRange(Served(levels::Window::TwoProducts).first,
                 Served(levels::Window::TwoProducts).last);

void BM_Niv3DrawAndStatement(benchmark::State& state) {
    DrawAndState(state, &niv3::Draw, &niv3::Statement);
}
BENCHMARK(BM_Niv3DrawAndStatement)
    ->DenseRange(Served(levels::Window::ProductAndTerms).first,
                 Served(levels::Window::ProductAndTerms).last);

void BM_Niv3CheckCorrectRows(benchmark::State& state) {
    CheckCorrectRows(state, &niv3::Draw, &Niv3AcceptsAll, 4);
}
BENCHMARK(BM_Niv3CheckCorrectRows)
    ->DenseRange(Served(levels::Window::ProductAndTerms).first,
                 Served(levels::Window::ProductAndTerms).last);

void BM_Niv4DrawAndStatement(benchmark::State& state) {
    DrawAndState(state, &Niv4Draw, &niv4::Statement);
}
BENCHMARK(BM_Niv4DrawAndStatement)->Arg(Served(levels::Window::DifferenceOfSquares).first);

void BM_Niv4CheckCorrectRows(benchmark::State& state) {
    CheckCorrectRows(state, &Niv4Draw, &Niv4AcceptsAll, 3);
}
BENCHMARK(BM_Niv4CheckCorrectRows)->Arg(Served(levels::Window::DifferenceOfSquares).first);

}  // namespace
