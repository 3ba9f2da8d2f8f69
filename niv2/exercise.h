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

inline constexpr std::uint8_t FirstLevel = 2;
inline constexpr std::uint8_t LastLevel = 6;

// One exercise, with everything it was drawn with: its statement and expected
// texts follow from it alone, whatever level is chosen meanwhile.
struct Exercise {
    std::uint8_t level = 0;
    toolkit::TwoProducts model{};
    std::uint8_t CaseDraw = 0;  // levels 2 and 3: 16 to 19 make P or Q a bare factor
    bool SquareFirst = false;   // levels 4 and 5: C is P (P²±PQ) rather than Q (PQ±Q²)
    bool SecondIsOne = false;   // level 6: Q is the number 1 rather than P
    char OperatorChar = '+';    // between the two products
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

// Row 1: = Edit1 [ Edit2 Edit7 Edit3 ]
struct Row1 {
    std::string Edit1;  // C
    std::string Edit2;  // P
    std::string Edit7;  // the operator
    std::string Edit3;  // Q
};
// Row 2: = Edit4 ( Edit5 )
struct Row2 {
    std::string Edit4;  // C
    std::string Edit5;  // P ± Q with the inner parentheses removed
};

// What each row expects.
Row1 ExpectedRow1(const Exercise& exercise);
Row2 ExpectedRow2(const Exercise& exercise);
// C·R with R's x term first, then with its constant first.
std::array<std::string, 2> ExpectedFinals(const Exercise& exercise);

toolkit::Verdict CheckRow1(const Exercise& exercise, const Row1& row);
toolkit::Verdict CheckRow2(const Exercise& exercise, const Row2& row);
toolkit::Verdict CheckRow3(const Exercise& exercise, std::string_view Edit6);

}  // namespace niv2
