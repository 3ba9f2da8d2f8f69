#pragma once
// The one random source of the program and the draws every exercise is made of.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace toolkit {

// A factor of two terms, one a whole number and the other a multiple of x, such
// as 2x+5 or 3-x. Also holds a bare number or monomial (b 0, bText empty).
struct Binomial {
    std::uint8_t a = 0;
    std::uint8_t b = 0;
    std::string aText{};  // the first term as the pupil writes it: "2x", "x", "3"
    std::string bText{};  // the second term, likewise; empty for a bare factor
    bool xWithA = false;  // x belongs to the first term
    bool plus = false;    // the sign between the terms: "+" when true, "-" otherwise

    bool operator==(const Binomial&) const = default;
};

// lowest plus a uniform whole number from 0 to count - 1; count is at least 1.
std::uint8_t DrawNumber(std::uint8_t count, std::uint8_t lowest);
bool DrawBoolean();
// Greatest common divisor; b is not 0.
std::uint8_t Gcd(std::uint8_t a, std::uint8_t b);

// Draws a multiplier k from 2 to 15, then a factor whose numbers are coprime and
// from 1 to 14, with a fair sign and a fair side for x.
void DrawBinomial(std::uint8_t& k, std::uint8_t& a, std::uint8_t& b, bool& plus, bool& xWithA,
                  std::string& aText, std::string& bText);
void DrawBinomial(std::uint8_t& k, Binomial& factor);

// The term of number n, with x or without: "7", "7x", "x" for 1 with x.
std::string TermText(std::uint8_t n, bool withX);

// Seeds the source from the clock; the home window does it once, at creation.
void SeedFromClock();
// Seeds the source with a known value and ends any script, so that a test replays.
void Seed(std::uint32_t seed);

// Makes the next draws return exactly these values, in order, as DrawNumber
// results. A value outside the range of the draw that takes it, or a draw once
// the script has run dry, throws std::logic_error: a test that scripts the
// wrong draws must fail loudly rather than quietly draw something else.
void ScriptDraws(std::vector<int> values);
// How many scripted values are still waiting to be drawn.
std::size_t ScriptedDrawsLeft();

// While one lives, draws come from the seed it was given; when it ends, the
// source is back as it was, script included. A worksheet is drawn aside this
// way, so that printing one leaves the pupil's next exercise as it would have
// been, and never one of the sheet's.
class SeededAside {
  public:
    explicit SeededAside(std::uint32_t seed);
    ~SeededAside();
    SeededAside(const SeededAside&) = delete;
    SeededAside& operator=(const SeededAside&) = delete;

  private:
    struct Saved;
    std::unique_ptr<Saved> saved_;
};

}  // namespace toolkit
