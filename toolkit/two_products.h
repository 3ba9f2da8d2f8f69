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
struct TReducedFactor {
    std::int16_t xCoefficient = 0;
    std::int16_t constant = 0;
    std::int16_t firstXCoefficient = 0;
    std::int16_t firstConstant = 0;
    // Already negated where Q is subtracted.
    std::int16_t secondXCoefficient = 0;
    std::int16_t secondConstant = 0;

    bool operator==(const TReducedFactor&) const = default;
};

struct TwoProducts {
    TBinomial CommonFactor;      // C
    TBinomial FirstTermFactor;   // P
    TBinomial SecondTermFactor;  // Q
    TReducedFactor ReducedFactor;
    bool Level6Plus = false;  // the sign between the products at level 6

    // Computes ReducedFactor from P and Q, joined by the operator of the level.
    void ReduceSecondFactor(std::uint8_t level);
    void SetCommonFactor(std::uint8_t a, std::uint8_t b, bool plus, bool xWithA, std::string aText,
                         std::string bText);
};

// The operator between the two products at a level: '-' at levels 3, 5 and 8,
// and at level 6 when level6Plus is false; '+' at every other level.
char OperatorOf(std::uint8_t level, bool level6Plus);

// The factor without parentheses: "3x+5", or aText alone for a bare factor.
std::string JoinTerms(bool plus, const std::string& aText, const std::string& bText);
std::string JoinTerms(const TBinomial& factor);
// The factor as it stands in a product: "(3x+5)", or aText alone for a bare factor.
std::string FactorText(bool plus, const std::string& aText, const std::string& bText);
std::string FactorText(const TBinomial& factor);

// R with its x term first, "(-3x+4)", or its constant first, "(4-3x)". Both
// coefficients are non-zero.
std::string ReducedFactorText(const TReducedFactor& reduced);
std::string ReducedFactorTextConstantFirst(const TReducedFactor& reduced);

// What the screens that draw two products share.

inline constexpr std::string_view WrongCommonFactor = "Le facteur commun n'est pas correct";
inline constexpr std::string_view WrongBrackets = "L'intérieur des crochets n'est pas correct";
inline constexpr std::string_view WrongFinalStep = "L'étape finale n'est pas correcte.";

// A factor from DrawBinomial; its multiplier is drawn too, and left aside.
TBinomial DrawFactor();
// Draws into the slot of the model and reduces, until R keeps both its terms.
void DrawUntilTwoTerms(TwoProducts& model, TBinomial& slot, std::uint8_t level);
bool ReducesToTwoTerms(const TwoProducts& model);

// P and Q joined by the operator, without their own parentheses: after a
// minus, Q's inner sign turns over ("x+2-4x+3" for (x+2)-(4x-3)).
std::string WithoutInnerParentheses(const TwoProducts& model, char operatorChar);
// C·R, with R's x term first, then with its constant first.
std::array<std::string, 2> FinalForms(const TwoProducts& model);
// The last row: C·R in one of its two forms.
Verdict CheckFinalForm(const TwoProducts& model, std::string_view typed);

}  // namespace toolkit
