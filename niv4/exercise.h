#pragma once
// Level 9: a difference of two squares, A² - B², of which at least one base is
// a binomial and the other a number, a multiple of x or a second binomial,
// factorised in three rows:
//   25-(3x+2)²   = [5+(3x+2)][5-(3x+2)]   = (5+3x+2)(5-3x-2)   = (3x+7)(3-3x)

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "toolkit/two_products.h"
#include "toolkit/verdict.h"

namespace niv4 {

// A reduced factor, constant·1 + xCoefficient·x.
struct LinearFactor {
    std::int16_t constant = 0;
    std::int16_t xCoefficient = 0;

    bool operator==(const LinearFactor&) const = default;
};

// One exercise, with everything it was drawn with. In the model, A is the
// first factor and B the second; the common factor is not used.
struct Exercise {
    // 1: n² - B²   2: (nx)² - B²   3: A² - n²   4: A² - (nx)²   5, 6: A² - B²
    std::uint8_t kind = 0;
    toolkit::TwoProducts model{};
    LinearFactor sum{};         // A + B, reduced
    LinearFactor difference{};  // A - B, reduced
};

inline constexpr std::string_view WrongSigns = "Les signes sont absents ou incorrects";
inline constexpr std::string_view WrongBases = "Les cases ne sont pas bien remplies";
inline constexpr std::string_view WrongExpansion = "Le replissage n'est pas correct";
inline constexpr std::string_view WrongFinalStep = "L'etape finale n'est pas correcte";

Exercise Draw();

// Computes A + B and A - B from the two bases.
void ReduceBothFactors(Exercise& exercise);

// A base as it stands in the brackets: "(3x+2)", or a single term alone, "5x".
std::string BaseText(const toolkit::Binomial& base);
// "25-(3x+2)²", "25x²-(2+x)²", "(7-2x)²-9x²"
std::string Statement(const Exercise& exercise);
// A and B without their parentheses, added, "5+3x+2", or subtracted, B's
// inner sign turned over, "5-3x-2".
std::string SumLine(const Exercise& exercise);
std::string DifferenceLine(const Exercise& exercise);

// The first row: = [ A ± B ] [ A ∓ B ]
struct BracketsRow {
    std::string firstA;
    std::string firstSign;
    std::string firstB;
    std::string secondA;
    std::string secondSign;
    std::string secondB;
};
// The second row: = ( A + B ) ( A - B ), in either order, without the bases'
// parentheses.
struct FactorsRow {
    std::string first;
    std::string second;
};

// What the first two rows expect, with the sum first or the difference first;
// each row takes both.
BracketsRow ExpectedBracketsRow(const Exercise& exercise, bool sumFirst = true);
FactorsRow ExpectedFactorsRow(const Exercise& exercise, bool sumFirst = true);
// Every final text accepted: the two factors in either order, each with its
// x term first or its constant first.
std::array<std::string, 8> ExpectedFinals(const Exercise& exercise);

toolkit::Verdict CheckBracketsRow(const Exercise& exercise, const BracketsRow& row);
toolkit::Verdict CheckFactorsRow(const Exercise& exercise, const FactorsRow& row);
toolkit::Verdict CheckFinalRow(const Exercise& exercise, std::string_view typed);

}  // namespace niv4
