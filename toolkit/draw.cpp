#include "toolkit/draw.h"

#include <chrono>
#include <deque>
#include <random>
#include <stdexcept>
#include <utility>

namespace toolkit {
namespace {

struct RandomSource {
    std::mt19937 engine{std::mt19937::default_seed};
    bool scripted = false;
    std::deque<int> script;
};

RandomSource& Source() {
    static RandomSource source;
    return source;
}

// A uniform whole number from 0 to count - 1, drawn as libstdc++'s
// std::uniform_int_distribution draws it from a 32-bit engine (Lemire's
// nearly divisionless method). The standard leaves that algorithm to each
// library, and libc++ (the browser edition's) uses another: written out here,
// the same seed gives the same exercises on the desktop, in the browser, and
// in every worksheet and test that replays a seed.
std::uint32_t UniformBelow(std::mt19937& engine, std::uint32_t count) {
    std::uint64_t product = std::uint64_t{static_cast<std::uint32_t>(engine())} * count;
    auto low = static_cast<std::uint32_t>(product);
    if (low < count) {
        // 2^32 mod count: the products whose low half falls below it would
        // make the smaller results more likely.
        const std::uint32_t threshold = (0u - count) % count;
        while (low < threshold) {
            product = std::uint64_t{static_cast<std::uint32_t>(engine())} * count;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<std::uint32_t>(product >> 32);
}

std::uint8_t NextScripted(RandomSource& source, std::uint8_t count, std::uint8_t lowest) {
    const int highest = lowest + count - 1;
    if (source.script.empty()) {
        throw std::logic_error("scripted draws ran dry: a draw from " + std::to_string(lowest) +
                               " to " + std::to_string(highest) + " found nothing");
    }
    const int value = source.script.front();
    if (value < lowest || value > highest) {
        throw std::logic_error("scripted draw " + std::to_string(value) + " lies outside " +
                               std::to_string(lowest) + " to " + std::to_string(highest));
    }
    source.script.pop_front();
    return static_cast<std::uint8_t>(value);
}

}  // namespace

std::uint8_t DrawNumber(std::uint8_t count, std::uint8_t lowest) {
    RandomSource& source = Source();
    if (source.scripted) {
        return NextScripted(source, count, lowest);
    }
    return static_cast<std::uint8_t>(lowest + UniformBelow(source.engine, count));
}

bool DrawBoolean() {
    return DrawNumber(2, 0) == 1;
}

std::uint8_t Gcd(std::uint8_t a, std::uint8_t b) {
    const std::uint8_t r = a % b;
    return r == 0 ? b : Gcd(b, r);
}

std::string TermText(std::uint8_t n, bool withX) {
    if (!withX) {
        return std::to_string(n);
    }
    return n == 1 ? "x" : std::to_string(n) + "x";
}

void DrawBinomial(std::uint8_t& k, std::uint8_t& a, std::uint8_t& b, bool& plus, bool& xWithA,
                  std::string& aText, std::string& bText) {
    k = DrawNumber(14, 2);
    do {
        a = DrawNumber(14, 1);
        b = DrawNumber(14, 1);
    } while (Gcd(a, b) != 1);
    plus = DrawBoolean();
    xWithA = DrawBoolean();
    aText = TermText(a, xWithA);
    bText = TermText(b, !xWithA);
}

void DrawBinomial(std::uint8_t& k, Binomial& factor) {
    DrawBinomial(k, factor.a, factor.b, factor.plus, factor.xWithA, factor.aText, factor.bText);
}

void SeedFromClock() {
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    Seed(static_cast<std::uint32_t>(ticks ^ (ticks >> 32)));
}

void Seed(std::uint32_t seed) {
    RandomSource& source = Source();
    source.engine.seed(seed);
    source.scripted = false;
    source.script.clear();
}

void ScriptDraws(std::vector<int> values) {
    RandomSource& source = Source();
    source.scripted = true;
    source.script.assign(values.begin(), values.end());
}

std::size_t ScriptedDrawsLeft() {
    return Source().script.size();
}

struct SeededAside::Saved {
    RandomSource source;
};

SeededAside::SeededAside(std::uint32_t seed) : saved_(std::make_unique<Saved>(Saved{Source()})) {
    Seed(seed);
}

SeededAside::~SeededAside() {
    Source() = std::move(saved_->source);
}

}  // namespace toolkit
