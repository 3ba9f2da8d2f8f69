#pragma once
// Levels 2 to 6: two products that share a factor, C·P ± C·Q, factorised as
// C[P ± Q], then C(P ± Q without inner parentheses), then C·R reduced.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "toolkit/two_products.h"
#include "toolkit/verdict.h"

namespace niv2 {

// One exercise, with everything it was drawn with: its statement and expected
// texts follow from it alone, whatever level is chosen meanwhile.
struct Exercise {
    std::uint8_t level = 0;
    toolkit::TwoProducts model{};
    // Levels 2 and 3: a draw from 0 to 19, of which 16 to 19 make P or Q a bare factor.
    std::uint8_t family = 0;
    bool squareFirst = false;  // levels 4 and 5: C is P (P²±PQ) rather than Q (PQ±Q²)
    bool secondIsOne = false;  // level 6: Q is the number 1 rather than P
    char operatorSign = '+';   // between the two products
    // Coins of the statement: C written before P (levels 2, 3; at level 6 C
    // written before the other factor of its product) and C written before Q.
    bool firstCoin = false;
    bool secondCoin = false;
};

// Besides the messages every two-product screen gives (toolkit/two_products.h):
inline constexpr std::string_view WrongOperator =
    "Le signe entre les deux termes est absent ou incorrect";
inline constexpr std::string_view SwappedTerms = "N'inversez pas les termes !";
inline constexpr std::string_view WrongSecondFactor = "Le second facteur n'est pas correct";

// Draws an exercise of the level, 2 to 6.
Exercise Draw(std::uint8_t level);

// The expression to factorise: "(2x+3)(x-4)+(5+x)(2x+3)".
std::string Statement(const Exercise& exercise);

// What each row expects: = C [ P ± Q ], = C ( P ± Q ), and C·R with R's x
// term first, then with its constant first.
toolkit::BracketRow ExpectedBracketRow(const Exercise& exercise);
toolkit::ExpandedRow ExpectedExpandedRow(const Exercise& exercise);
std::array<std::string, 2> ExpectedFinals(const Exercise& exercise);

toolkit::Verdict CheckBracketRow(const Exercise& exercise, const toolkit::BracketRow& row);
toolkit::Verdict CheckExpandedRow(const Exercise& exercise, const toolkit::ExpandedRow& row);
toolkit::Verdict CheckFinalRow(const Exercise& exercise, std::string_view typed);

}  // namespace niv2
