#pragma once
// An expression made of two products that share a factor, C·P ± C·Q, its
// reduced second factor, and the routines that spell every factor as text.

#include <cstdint>
#include <string>

#include "toolkit/draw.h"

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

    // Computes ReducedFactor from P and Q: P - Q at levels 3, 5 and 8 and at
    // level 6 when Level6Plus is false, P + Q otherwise.
    void ReduceSecondFactor(std::uint8_t level);
    void SetCommonFactor(std::uint8_t a, std::uint8_t b, bool plus, bool xWithA, std::string aText,
                         std::string bText);
};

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

}  // namespace toolkit
