#pragma once
// An expression made of two products that share a factor, C·P ± C·Q, its
// reduced second factor, and the routines that spell every factor as text.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "toolkit/draw.h"
#include "toolkit/verdict.h"

namespace toolkit {

// R = xCoefficient·x + constant, and the components of P and Q it is summed from.
struct ReducedFactor {
    std::int16_t xCoefficient = 0;
    std::int16_t constant = 0;
    std::int16_t firstXCoefficient = 0;
    std::int16_t firstConstant = 0;
    // Already negated where Q is subtracted.
    std::int16_t secondXCoefficient = 0;
    std::int16_t secondConstant = 0;

    bool operator==(const ReducedFactor&) const = default;
};

// A factor as its x coefficient and its constant: 2x+1 gives 2 and 1, 3-5x
// gives -5 and 3, a bare 5x gives 5 and 0.
struct Components {
    int x = 0;
    int constant = 0;
};
Components ComponentsOf(const Binomial& factor);

struct TwoProducts {
    Binomial common;  // C
    Binomial first;   // P
    Binomial second;  // Q
    ReducedFactor reduced;
    bool level6Plus = false;  // the sign between the products at level 6

    // Computes R from P and Q, joined by the operator of the level.
    void Reduce(std::uint8_t level);
};

// The operator between the two products at a level: '-' at levels 3, 5 and 8,
// and at level 6 when level6Plus is false; '+' at every other level.
char OperatorOf(std::uint8_t level, bool level6Plus);

// The factor without parentheses: "3x+5", or aText alone for a bare factor.
std::string JoinTerms(bool plus, const std::string& aText, const std::string& bText);
std::string JoinTerms(const Binomial& factor);
// The factor as it stands in a product: "(3x+5)", or aText alone for a bare factor.
std::string FactorText(bool plus, const std::string& aText, const std::string& bText);
std::string FactorText(const Binomial& factor);

// R with its x term first, "(-3x+4)", or its constant first, "(4-3x)". Both
// coefficients are non-zero.
std::string TextXFirst(const ReducedFactor& reduced);
std::string TextConstantFirst(const ReducedFactor& reduced);

// What the screens that draw two products share.

inline constexpr std::string_view WrongCommonFactor = "Le facteur commun n'est pas correct";
inline constexpr std::string_view WrongBrackets = "L'intérieur des crochets n'est pas correct";
inline constexpr std::string_view WrongFinalStep = "L'étape finale n'est pas correcte.";

// A factor from DrawBinomial; its multiplier is drawn too, and left aside.
Binomial DrawFactor();
// Draws into the slot of the model and reduces, until R keeps both its terms.
void DrawUntilTwoTerms(TwoProducts& model, Binomial& slot, std::uint8_t level);
bool ReducesToTwoTerms(const TwoProducts& model);

// P and Q joined by the operator, without their own parentheses: after a
// minus, Q's inner sign turns over ("x+2-4x+3" for (x+2)-(4x-3)).
std::string WithoutInnerParentheses(const TwoProducts& model, char operatorSign);
// The row that brings the common factor out: = C [ P ± Q ].
struct BracketRow {
    std::string common;
    std::string first;
    std::string sign;  // the operator between P and Q
    std::string second;

    bool operator==(const BracketRow&) const = default;
};
// The row that drops the inner parentheses: = C ( P ± Q ).
struct ExpandedRow {
    std::string common;
    std::string expanded;

    bool operator==(const ExpandedRow&) const = default;
};
BracketRow ExpectedBracketRow(const TwoProducts& model, char operatorSign);
ExpandedRow ExpectedExpandedRow(const TwoProducts& model, char operatorSign);
// The expanded row: the common factor first, then what stands in the
// parentheses, which each window refuses with a message of its own.
Verdict CheckExpandedRow(const ExpandedRow& expected, const ExpandedRow& typed,
                         std::string_view wrongExpansion);

// C·R, with R's x term first, then with its constant first.
std::array<std::string, 2> FinalForms(const TwoProducts& model);
// The last row: C·R in one of its two forms.
Verdict CheckFinalForm(const TwoProducts& model, std::string_view typed);

}  // namespace toolkit
