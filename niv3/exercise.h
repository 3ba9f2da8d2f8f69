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

// One exercise, with everything it was drawn with. In the model, C is the
// common factor; of P and Q, read in the order of the statement, one is the
// product's other factor B and the other the bare number n of the isolated
// terms.
struct Exercise {
    std::uint8_t level = 0;
    toolkit::TwoProducts model{};
    bool productFirst = false;  // the statement reads C·B, then the isolated terms
    bool added = false;         // drawn at level 7: the two terms are added
    char operatorSign = '+';    // between the two terms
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
const toolkit::Binomial& IsolatedFactor(const Exercise& exercise);
const toolkit::Binomial& ProductFactor(const Exercise& exercise);

// n·C expanded without parentheses, "6x+4"; after a minus sign, C's inner sign
// turns over: "-6x-4" is written for -2(3x+2).
std::string IsolatedTermsText(const Exercise& exercise);
// C·B as the statement writes it: "(3x+2)(5x+1)".
std::string ProductText(const Exercise& exercise);
// The expression to factorise: "(3x+2)(5x+1)+6x+4".
std::string Statement(const Exercise& exercise);

// The first row: the isolated terms written as n·C, beside the product as the
// statement has it: = C·B ± n C, or = n C ± C·B.
struct IsolatedTermsRow {
    std::string sign;    // the operator
    std::string number;  // n
    std::string common;  // C
};

// What each row expects: the isolated terms as n·C, = C [ P ± Q ],
// = C ( P ± Q ), and C·R with R's x term first, then with its constant first.
IsolatedTermsRow ExpectedIsolatedTermsRow(const Exercise& exercise);
toolkit::BracketRow ExpectedBracketRow(const Exercise& exercise);
toolkit::ExpandedRow ExpectedExpandedRow(const Exercise& exercise);
std::array<std::string, 2> ExpectedFinals(const Exercise& exercise);

toolkit::Verdict CheckIsolatedTermsRow(const Exercise& exercise, const IsolatedTermsRow& row);
toolkit::Verdict CheckBracketRow(const Exercise& exercise, const toolkit::BracketRow& row);
toolkit::Verdict CheckExpandedRow(const Exercise& exercise, const toolkit::ExpandedRow& row);
toolkit::Verdict CheckFinalRow(const Exercise& exercise, std::string_view typed);

}  // namespace niv3
