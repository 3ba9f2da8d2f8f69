#include "niv3/exercise.h"

namespace niv3 {
namespace {

using toolkit::FactorText;
using toolkit::TBinomial;

// The slots of n and of B in an exercise, const or not.
template <typename AnyExercise>
auto& IsolatedSlot(AnyExercise& e) {
    return e.ProductFirst ? e.model.SecondTermFactor : e.model.FirstTermFactor;
}

template <typename AnyExercise>
auto& ProductSlot(AnyExercise& e) {
    return e.ProductFirst ? e.model.FirstTermFactor : e.model.SecondTermFactor;
}

}  // namespace

Exercise Draw(std::uint8_t level) {
    Exercise e{.level = level};
    e.model.CommonFactor = toolkit::DrawFactor();
    e.ProductFirst = toolkit::DrawBoolean();
    e.LevelSeven = level == 7;
    const std::uint8_t n = toolkit::DrawNumber(14, 2);
    IsolatedSlot(e) = {.a = n, .b = 0, .aText = std::to_string(n), .xWithA = false};
    // n adds no x term, so this only turns away a B whose constant would
    // cancel n's.
    toolkit::DrawUntilTwoTerms(e.model, ProductSlot(e), level);
    e.OperatorChar = toolkit::OperatorOf(level, e.model.Level6Plus);
    e.commonFirst = toolkit::DrawBoolean();
    return e;
}

const TBinomial& IsolatedFactor(const Exercise& e) {
    return IsolatedSlot(e);
}

const TBinomial& ProductFactor(const Exercise& e) {
    return ProductSlot(e);
}

std::string IsolatedTermsText(const Exercise& e) {
    const TBinomial& c = e.model.CommonFactor;
    const int n = IsolatedFactor(e).a;
    const bool subtracted = e.ProductFirst && !e.LevelSeven;
    const char sign = c.plus != subtracted ? '+' : '-';
    const std::string first = std::to_string(n * c.a);
    const std::string second = std::to_string(n * c.b);
    return c.xWithA ? first + "x" + sign + second : first + sign + second + "x";
}

std::string ProductText(const Exercise& e) {
    const std::string c = FactorText(e.model.CommonFactor);
    const std::string b = FactorText(ProductFactor(e));
    return e.commonFirst ? c + b : b + c;
}

std::string Statement(const Exercise& e) {
    return e.ProductFirst ? ProductText(e) + e.OperatorChar + IsolatedTermsText(e)
                          : IsolatedTermsText(e) + e.OperatorChar + ProductText(e);
}

Row1 ExpectedRow1(const Exercise& e) {
    return {.Edit9 = std::string(1, e.OperatorChar),
            .Edit7 = IsolatedFactor(e).aText,
            .Edit8 = FactorText(e.model.CommonFactor)};
}

Row2 ExpectedRow2(const Exercise& e) {
    return {.Edit1 = FactorText(e.model.CommonFactor),
            .Edit2 = FactorText(e.model.FirstTermFactor),
            .Edit10 = std::string(1, e.OperatorChar),
            .Edit3 = FactorText(e.model.SecondTermFactor)};
}

Row3 ExpectedRow3(const Exercise& e) {
    return {.Edit4 = FactorText(e.model.CommonFactor),
            .Edit5 = toolkit::WithoutInnerParentheses(e.model, e.OperatorChar)};
}

std::array<std::string, 2> ExpectedFinals(const Exercise& e) {
    return toolkit::FinalForms(e.model);
}

toolkit::Verdict CheckRow1(const Exercise& e, const Row1& row) {
    const Row1 expected = ExpectedRow1(e);
    if (row.Edit9 != expected.Edit9) {
        return WrongSign;
    }
    if (row.Edit7 != expected.Edit7) {
        return WrongIsolatedFactor;
    }
    if (row.Edit8 != expected.Edit8) {
        return CommonFactorNotBroughtOut;
    }
    return toolkit::Accepted;
}

// The two factors in the brackets are taken only in the order of the statement.
toolkit::Verdict CheckRow2(const Exercise& e, const Row2& row) {
    const Row2 expected = ExpectedRow2(e);
    if (row.Edit1 != expected.Edit1) {
        return toolkit::WrongCommonFactor;
    }
    if (row.Edit2 != expected.Edit2) {
        return toolkit::WrongBrackets;
    }
    if (row.Edit10 != expected.Edit10) {
        return WrongBracketSign;
    }
    if (row.Edit3 != expected.Edit3) {
        return toolkit::WrongBrackets;
    }
    return toolkit::Accepted;
}

toolkit::Verdict CheckRow3(const Exercise& e, const Row3& row) {
    const Row3 expected = ExpectedRow3(e);
    if (row.Edit4 != expected.Edit4) {
        return toolkit::WrongCommonFactor;
    }
    if (row.Edit5 != expected.Edit5) {
        return toolkit::WrongBrackets;
    }
    return toolkit::Accepted;
}

toolkit::Verdict CheckRow4(const Exercise& e, std::string_view Edit6) {
    return toolkit::CheckFinalForm(e.model, Edit6);
}

}  // namespace niv3
