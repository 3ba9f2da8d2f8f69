#include "toolkit/two_products.h"

#include <algorithm>
#include <utility>

namespace toolkit {
namespace {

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

Components ComponentsOf(const Binomial& factor) {
    const int b = factor.plus ? factor.b : -factor.b;
    return factor.xWithA ? Components{.x = factor.a, .constant = b}
                         : Components{.x = b, .constant = factor.a};
}

void TwoProducts::Reduce(std::uint8_t level) {
    const Components p = ComponentsOf(first);
    Components q = ComponentsOf(second);
    if (OperatorOf(level, level6Plus) == '-') {
        q = {.x = -q.x, .constant = -q.constant};
    }
    reduced = {
        .xCoefficient = static_cast<std::int16_t>(p.x + q.x),
        .constant = static_cast<std::int16_t>(p.constant + q.constant),
        .firstXCoefficient = static_cast<std::int16_t>(p.x),
        .firstConstant = static_cast<std::int16_t>(p.constant),
        .secondXCoefficient = static_cast<std::int16_t>(q.x),
        .secondConstant = static_cast<std::int16_t>(q.constant),
    };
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

std::string JoinTerms(const Binomial& factor) {
    return JoinTerms(factor.plus, factor.aText, factor.bText);
}

std::string FactorText(bool plus, const std::string& aText, const std::string& bText) {
    if (bText.empty()) {
        return aText;
    }
    return Parenthesised(JoinTerms(plus, aText, bText));
}

std::string FactorText(const Binomial& factor) {
    return FactorText(factor.plus, factor.aText, factor.bText);
}

std::string TextXFirst(const ReducedFactor& reduced) {
    const std::string sign = reduced.constant > 0 ? "+" : "";
    return Parenthesised(XTerm(reduced.xCoefficient) + sign + std::to_string(reduced.constant));
}

std::string TextConstantFirst(const ReducedFactor& reduced) {
    const std::string sign = reduced.xCoefficient > 0 ? "+" : "";
    return Parenthesised(std::to_string(reduced.constant) + sign + XTerm(reduced.xCoefficient));
}

Binomial DrawFactor() {
    std::uint8_t unusedMultiplier = 0;
    Binomial factor;
    DrawBinomial(unusedMultiplier, factor);
    return factor;
}

bool ReducesToTwoTerms(const TwoProducts& model) {
    return model.reduced.xCoefficient != 0 && model.reduced.constant != 0;
}

void DrawUntilTwoTerms(TwoProducts& model, Binomial& slot, std::uint8_t level) {
    do {
        slot = DrawFactor();
        model.Reduce(level);
    } while (!ReducesToTwoTerms(model));
}

std::string WithoutInnerParentheses(const TwoProducts& model, char operatorSign) {
    const Binomial& q = model.second;
    const bool qPlus = operatorSign == '-' ? !q.plus : q.plus;
    return JoinTerms(model.first) + operatorSign + JoinTerms(qPlus, q.aText, q.bText);
}

BracketRow ExpectedBracketRow(const TwoProducts& model, char operatorSign) {
    return {.common = FactorText(model.common),
            .first = FactorText(model.first),
            .sign = std::string(1, operatorSign),
            .second = FactorText(model.second)};
}

ExpandedRow ExpectedExpandedRow(const TwoProducts& model, char operatorSign) {
    return {.common = FactorText(model.common),
            .expanded = WithoutInnerParentheses(model, operatorSign)};
}

Verdict CheckExpandedRow(const ExpandedRow& expected, const ExpandedRow& typed,
                         std::string_view wrongExpansion) {
    if (typed.common != expected.common) {
        return WrongCommonFactor;
    }
    if (typed.expanded != expected.expanded) {
        return wrongExpansion;
    }
    return Accepted;
}

std::array<std::string, 2> FinalForms(const TwoProducts& model) {
    const std::string c = FactorText(model.common);
    return {c + TextXFirst(model.reduced), c + TextConstantFirst(model.reduced)};
}

Verdict CheckFinalForm(const TwoProducts& model, std::string_view typed) {
    const std::array<std::string, 2> finals = FinalForms(model);
    if (std::find(finals.begin(), finals.end(), typed) == finals.end()) {
        return WrongFinalStep;
    }
    return Accepted;
}

}  // namespace toolkit
