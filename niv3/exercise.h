#pragma once
// Levels 7 and 8: a product of two binomials C·B and the expansion of n·C,
// added (level 7) or subtracted (level 8) in either order, as in
// (3x+2)(5x+1)+6x+4, factorised in four rows:
//   = (3x+2)(5x+1)+2(3x+2)   = (3x+2)[(5x+1)+2]   = (3x+2)(5x+1+2)   = (3x+2)(5x+3)

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "toolkit/two_products.h"
#include "toolkit/verdict.h"

namespace niv3 {

inline constexpr std::uint8_t FirstLevel = 7;
inline constexpr std::uint8_t LastLevel = 8;

// One exercise, with everything it was drawn with. In the model, C is the
// common factor; of P and Q, read in the order of the statement, one is the
// product's other factor B and the other the bare number n of the isolated
// terms.
struct Exercise {
    std::uint8_t level = 0;
    toolkit::TwoProducts model{};
    bool ProductFirst = false;  // the statement reads C·B, then the isolated terms
    bool LevelSeven = false;    // drawn at level 7: the two terms are added
    char OperatorChar = '+';    // between the two terms
    bool commonFirst = false;   // the product is written C then B
};

inline constexpr std::string_view WrongSign = "Signe absent ou incorrect";
inline constexpr std::string_view WrongIsolatedFactor =
    "Le facteur dans l'avant dernière case n'est pas correct";
inline constexpr std::string_view CommonFactorNotBroughtOut =
    "Le facteur commun n'est pas mis en évidence";
inline constexpr std::string_view WrongBracketSign =
    "Le signe dans les crochets est absent ou incorrect";

// Draws an exercise of the level, 7 or 8.
Exercise Draw(std::uint8_t level);

// The slot of n, the common factor of the isolated terms, and the slot of B.
const toolkit::TBinomial& IsolatedFactor(const Exercise& exercise);
const toolkit::TBinomial& ProductFactor(const Exercise& exercise);

// n·C expanded without parentheses, "6x+4"; after a minus sign, C's inner sign
// turns over: "-6x-4" is written for -2(3x+2).
std::string IsolatedTermsText(const Exercise& exercise);
// C·B as the statement writes it: "(3x+2)(5x+1)".
std::string ProductText(const Exercise& exercise);
// The expression to factorise: "(3x+2)(5x+1)+6x+4".
std::string Statement(const Exercise& exercise);

// Row 1: = product Edit9 Edit7 Edit8, or = Edit7 Edit8 Edit9 product
struct Row1 {
    std::string Edit9;  // the operator
    std::string Edit7;  // n
    std::string Edit8;  // C
};
// Row 2: = Edit1 [ Edit2 Edit10 Edit3 ]
struct Row2 {
    std::string Edit1;   // C
    std::string Edit2;   // P
    std::string Edit10;  // the operator
    std::string Edit3;   // Q
};
// Row 3: = Edit4 ( Edit5 )
struct Row3 {
    std::string Edit4;  // C
    std::string Edit5;  // P ± Q with the inner parentheses removed
};

// What each row expects.
Row1 ExpectedRow1(const Exercise& exercise);
Row2 ExpectedRow2(const Exercise& exercise);
Row3 ExpectedRow3(const Exercise& exercise);
// C·R with R's x term first, then with its constant first.
std::array<std::string, 2> ExpectedFinals(const Exercise& exercise);

toolkit::Verdict CheckRow1(const Exercise& exercise, const Row1& row);
toolkit::Verdict CheckRow2(const Exercise& exercise, const Row2& row);
toolkit::Verdict CheckRow3(const Exercise& exercise, const Row3& row);
toolkit::Verdict CheckRow4(const Exercise& exercise, std::string_view Edit6);

}  // namespace niv3
