// How often the draws are taken again: over many exercises of each level, the
// numbers drawn per exercise, and how many of them went to the loops that
// draw again until a condition holds, DrawBinomial's loop until a and b are
// coprime and the loops that draw a whole factor again until the reduced
// factors keep both their terms (toolkit::DrawUntilTwoTerms, level 2 to 5's
// loop for Q, level 9's DrawUntilFourTerms).
//
//   bench_draws_again [exercises per level]   (1,000,000 when not given)
//
// The logic is linked as a shared library (zorbelin_logic_counted), so every
// call it makes to toolkit::DrawNumber goes through the dynamic linker and
// lands on the definition below, which notes the call and hands it on to the
// program's own. The program is not changed for the count.

#include <dlfcn.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "levels/catalogue.h"
#include "niv1/exercise.h"
#include "niv2/exercise.h"
#include "niv3/exercise.h"
#include "niv4/exercise.h"
#include "toolkit/draw.h"

namespace {

struct Call {
    std::uint8_t count;
    std::uint8_t lowest;
    std::uint8_t value;
};

std::vector<Call> calls;

using DrawNumberFunction = std::uint8_t (*)(std::uint8_t, std::uint8_t);

DrawNumberFunction ProgramsDrawNumber() {
    void* found = dlsym(RTLD_NEXT, "_ZN7toolkit10DrawNumberEhh");
    if (found == nullptr) {
        std::fprintf(stderr, "toolkit::DrawNumber not found in the logic library\n");
        std::exit(1);
    }
    return reinterpret_cast<DrawNumberFunction>(found);
}

bool Is(const Call& call, int count, int lowest) {
    return call.count == count && call.lowest == lowest;
}

// What one exercise drew.
struct Tally {
    std::size_t numbers = 0;       // calls of DrawNumber
    std::size_t coprimeAgain = 0;  // pairs (a, b) drawn again, not coprime
    std::size_t factorsAgain = 0;  // whole factors drawn again
};

// A factor from DrawBinomial starts with k, from 2 to 15, then a, from 1 to
// 14; a single number from 2 to 15 (levels 7 to 9) is followed by no a.
Tally Count(std::size_t factorsNeeded) {
    Tally tally{.numbers = calls.size()};
    std::size_t factors = 0;
    std::size_t pairs = 0;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (Is(calls[i], 14, 2) && i + 1 < calls.size() && Is(calls[i + 1], 14, 1)) {
            ++factors;
        }
        pairs += Is(calls[i], 14, 1);
    }
    tally.coprimeAgain = pairs / 2 - factors;
    tally.factorsAgain = factors - factorsNeeded;
    return tally;
}

// Draws one exercise of the level; returns the factors it needs when no loop
// draws again.
std::size_t DrawOne(std::uint8_t level) {
    struct {
        std::size_t operator()(const niv1::Exercise&) const { return 1; }
        std::size_t operator()(const niv2::Exercise& e) const {
            if (e.level <= 3) {
                return e.family >= 16 ? 2 : 3;  // a bare factor, or P, Q and C
            }
            return 2;  // P and Q, or C and the other factor at level 6
        }
        std::size_t operator()(const niv3::Exercise&) const { return 2; }  // C and B
        std::size_t operator()(const niv4::Exercise& e) const {
            return e.kind <= 4 ? 1 : 2;  // one base a single term, or two binomials
        }
    } factorsNeeded;
    return std::visit(factorsNeeded, levels::Draw(level));
}

}  // namespace

namespace toolkit {

std::uint8_t DrawNumber(std::uint8_t count, std::uint8_t lowest) {
    static const DrawNumberFunction program = ProgramsDrawNumber();
    const std::uint8_t value = program(count, lowest);
    calls.push_back({count, lowest, value});
    return value;
}

}  // namespace toolkit

int main(int argc, char* argv[]) {
    const long exercises = argc > 1 ? std::atol(argv[1]) : 1000000;
    if (exercises <= 0) {
        std::fprintf(stderr, "usage: bench_draws_again [exercises per level]\n");
        return 2;
    }
    toolkit::Seed(20261217);
    std::printf("%ld exercises per level, from seed 20261217\n", exercises);
    std::printf("%-5s %14s %14s %18s %18s %18s\n", "level", "numbers, mean", "numbers, most",
                "pairs again, most", "factors again, most", "draws again, most");
    for (std::uint8_t level = 1; level <= 9; ++level) {
        double numbers = 0;
        Tally most;
        std::size_t againMost = 0;
        for (long i = 0; i < exercises; ++i) {
            calls.clear();
            const Tally tally = Count(DrawOne(level));
            numbers += static_cast<double>(tally.numbers);
            most.numbers = std::max(most.numbers, tally.numbers);
            most.coprimeAgain = std::max(most.coprimeAgain, tally.coprimeAgain);
            most.factorsAgain = std::max(most.factorsAgain, tally.factorsAgain);
            againMost = std::max(againMost, tally.coprimeAgain + tally.factorsAgain);
        }
        std::printf("%-5d %14.2f %14zu %18zu %18zu %18zu\n", level,
                    numbers / static_cast<double>(exercises), most.numbers, most.coprimeAgain,
                    most.factorsAgain, againMost);
    }
    return 0;
}
