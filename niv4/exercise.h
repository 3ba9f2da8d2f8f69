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

inline constexpr std::uint8_t Level = 9;

// A reduced factor, constant·1 + xCoefficient·x.
struct TFactor {
    std::int16_t constant = 0;
    std::int16_t xCoefficient = 0;

    bool operator==(const TFactor&) const = default;
};

// One exercise, with everything it was drawn with. In the model, A is the
// first factor and B the second; the common factor is not used.
struct Exercise {
    // 1: n² - B²   2: (nx)² - B²   3: A² - n²   4: A² - (nx)²   5, 6: A² - B²
    std::uint8_t SquaresKind = 0;
    toolkit::TwoProducts model{};
    TFactor SumFactor{};         // A + B, reduced
    TFactor DifferenceFactor{};  // A - B, reduced
};

inline constexpr std::string_view WrongSigns = "Les signes sont absents ou incorrects";
inline constexpr std::string_view WrongBases = "Les cases ne sont pas bien remplies";
inline constexpr std::string_view WrongExpansion = "Le replissage n'est pas correct";
inline constexpr std::string_view WrongFinalStep = "L'etape finale n'est pas correcte";

Exercise Draw();

// Computes A + B and A - B from the two bases.
void ReduceBothFactors(Exercise& exercise);

// A base as it stands in the brackets: "(3x+2)", or a single term alone, "5x".
std::string BaseText(const toolkit::TBinomial& base);
// "25-(3x+2)²", "25x²-(2+x)²", "(7-2x)²-9x²"
std::string Statement(const Exercise& exercise);
// A and B without their parentheses, added, "5+3x+2", or subtracted, B's
// inner sign turned over, "5-3x-2".
std::string SumLine(const Exercise& exercise);
std::string DifferenceLine(const Exercise& exercise);

// Row 1: = [ Edit1 Edit8 Edit9 ] [ Edit2 Edit7 Edit3 ]
struct Row1 {
    std::string Edit1;  // A
    std::string Edit8;  // the first bracket's sign
    std::string Edit9;  // B
    std::string Edit2;  // A
    std::string Edit7;  // the second bracket's sign
    std::string Edit3;  // B
};
// Row 2: = ( Edit4 ) ( Edit5 )
struct Row2 {
    std::string Edit4;
    std::string Edit5;
};

// What the first two rows expect, with the sum first or the difference first;
// each row takes both.
Row1 ExpectedRow1(const Exercise& exercise, bool sumFirst = true);
Row2 ExpectedRow2(const Exercise& exercise, bool sumFirst = true);
// Every final text accepted: the two factors in either order, each with its
// x term first or its constant first.
std::array<std::string, 8> ExpectedFinals(const Exercise& exercise);

toolkit::Verdict CheckRow1(const Exercise& exercise, const Row1& row);
toolkit::Verdict CheckRow2(const Exercise& exercise, const Row2& row);
toolkit::Verdict CheckRow3(const Exercise& exercise, std::string_view Edit6);

}  // namespace niv4
