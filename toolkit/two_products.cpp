#include "toolkit/two_products.h"

#include <algorithm>
#include <utility>

namespace toolkit {
namespace {

struct Components {
    int x;
    int constant;
};

Components ComponentsOf(const TBinomial& factor) {
    const int b = factor.plus ? factor.b : -factor.b;
    return factor.xWithA ? Components{factor.a, b} : Components{b, factor.a};
}

std::string Parenthesised(std::string_view inner) {
    std::string text;
    text.reserve(inner.size() + 2);
    text += '(';
    text += inner;
    text += ')';
    return text;
}

// "x", "-x" or the coefficient followed by "x".
std::string XTerm(int coefficient) {
    if (coefficient == 1) {
        return "x";
    }
    if (coefficient == -1) {
        return "-x";
    }
    return std::to_string(coefficient) + "x";
}

}  // namespace

void TwoProducts::ReduceSecondFactor(std::uint8_t level) {
    const Components first = ComponentsOf(FirstTermFactor);
    Components second = ComponentsOf(SecondTermFactor);
    if (OperatorOf(level, Level6Plus) == '-') {
        second = {-second.x, -second.constant};
    }
    ReducedFactor = {
        .xCoefficient = static_cast<std::int16_t>(first.x + second.x),
        .constant = static_cast<std::int16_t>(first.constant + second.constant),
        .firstXCoefficient = static_cast<std::int16_t>(first.x),
        .firstConstant = static_cast<std::int16_t>(first.constant),
        .secondXCoefficient = static_cast<std::int16_t>(second.x),
        .secondConstant = static_cast<std::int16_t>(second.constant),
    };
}

void TwoProducts::SetCommonFactor(std::uint8_t a, std::uint8_t b, bool plus, bool xWithA,
                                  std::string aText, std::string bText) {
    CommonFactor = {.a = a,
                    .b = b,
                    .aText = std::move(aText),
                    .bText = std::move(bText),
                    .xWithA = xWithA,
                    .plus = plus};
}

char OperatorOf(std::uint8_t level, bool level6Plus) {
    switch (level) {
        case 3:
        case 5:
        case 8:
            return '-';
        case 6:
            return level6Plus ? '+' : '-';
        default:
            return '+';
    }
}

std::string JoinTerms(bool plus, const std::string& aText, const std::string& bText) {
    if (bText.empty()) {
        return aText;
    }
    return aText + (plus ? "+" : "-") + bText;
}

std::string JoinTerms(const TBinomial& factor) {
    return JoinTerms(factor.plus, factor.aText, factor.bText);
}

std::string FactorText(bool plus, const std::string& aText, const std::string& bText) {
    if (bText.empty()) {
        return aText;
    }
    return Parenthesised(JoinTerms(plus, aText, bText));
}

std::string FactorText(const TBinomial& factor) {
    return FactorText(factor.plus, factor.aText, factor.bText);
}

std::string ReducedFactorText(const TReducedFactor& reduced) {
    const std::string sign = reduced.constant > 0 ? "+" : "";
    return Parenthesised(XTerm(reduced.xCoefficient) + sign + std::to_string(reduced.constant));
}

std::string ReducedFactorTextConstantFirst(const TReducedFactor& reduced) {
    const std::string sign = reduced.xCoefficient > 0 ? "+" : "";
    return Parenthesised(std::to_string(reduced.constant) + sign + XTerm(reduced.xCoefficient));
}

TBinomial DrawFactor() {
    std::uint8_t unusedMultiplier = 0;
    TBinomial factor;
    DrawBinomial(unusedMultiplier, factor);
    return factor;
}

bool ReducesToTwoTerms(const TwoProducts& model) {
    return model.ReducedFactor.xCoefficient != 0 && model.ReducedFactor.constant != 0;
}

void DrawUntilTwoTerms(TwoProducts& model, TBinomial& slot, std::uint8_t level) {
    do {
        slot = DrawFactor();
        model.ReduceSecondFactor(level);
    } while (!ReducesToTwoTerms(model));
}

std::string WithoutInnerParentheses(const TwoProducts& model, char operatorChar) {
    const TBinomial& q = model.SecondTermFactor;
    const bool qPlus = operatorChar == '-' ? !q.plus : q.plus;
    return JoinTerms(model.FirstTermFactor) + operatorChar + JoinTerms(qPlus, q.aText, q.bText);
}

std::array<std::string, 2> FinalForms(const TwoProducts& model) {
    const std::string c = FactorText(model.CommonFactor);
    return {c + ReducedFactorText(model.ReducedFactor),
            c + ReducedFactorTextConstantFirst(model.ReducedFactor)};
}

Verdict CheckFinalForm(const TwoProducts& model, std::string_view typed) {
    const std::array<std::string, 2> finals = FinalForms(model);
    if (std::find(finals.begin(), finals.end(), typed) == finals.end()) {
        return WrongFinalStep;
    }
    return Accepted;
}

}  // namespace toolkit
