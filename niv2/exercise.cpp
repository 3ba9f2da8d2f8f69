#include "niv2/exercise.h"

namespace niv2 {
namespace {

using toolkit::DrawFactor;
using toolkit::DrawUntilTwoTerms;
using toolkit::FactorText;
using toolkit::TBinomial;
using toolkit::TwoProducts;

constexpr std::uint8_t FirstBareCase = 16;

// A number from 2 to 12, or that number times x.
TBinomial BareFactor(bool withX) {
    const std::uint8_t n = toolkit::DrawNumber(11, 2);
    return {.a = n, .b = 0, .aText = toolkit::TermText(n, withX), .xWithA = withX};
}

TBinomial NumberOne() {
    return {.a = 1, .b = 0, .aText = "1", .xWithA = false};
}

bool SameFactor(const TBinomial& p, const TBinomial& q) {
    return p.a == q.a && p.b == q.b && p.plus == q.plus && p.xWithA == q.xWithA;
}

// Levels 2 to 5: P, then Q different from P and keeping R to two terms.
void DrawCommonFamily(Exercise& e) {
    TwoProducts& m = e.model;
    m.FirstTermFactor = DrawFactor();
    for (;;) {
        m.SecondTermFactor = DrawFactor();
        if (SameFactor(m.FirstTermFactor, m.SecondTermFactor)) {
            continue;
        }
        m.ReduceSecondFactor(e.level);
        if (toolkit::ReducesToTwoTerms(m)) {
            break;
        }
    }
    if (e.level <= 3) {
        m.CommonFactor = DrawFactor();
        return;
    }
    e.SquareFirst = toolkit::DrawBoolean();
    const TBinomial& square = e.SquareFirst ? m.FirstTermFactor : m.SecondTermFactor;
    m.SetCommonFactor(square.a, square.b, square.plus, square.xWithA, square.aText, square.bText);
}

// Level 6: one product is C alone, its other factor the number 1.
void DrawLevel6(Exercise& e) {
    TwoProducts& m = e.model;
    m.CommonFactor = DrawFactor();
    e.SecondIsOne = toolkit::DrawBoolean();
    m.Level6Plus = toolkit::DrawBoolean();
    TBinomial& one = e.SecondIsOne ? m.SecondTermFactor : m.FirstTermFactor;
    TBinomial& drawn = e.SecondIsOne ? m.FirstTermFactor : m.SecondTermFactor;
    one = NumberOne();
    DrawUntilTwoTerms(m, drawn, e.level);
}

// Levels 2 and 3, cases 16 to 19: P (16, 17) or Q (18, 19) is a bare number
// (even case) or monomial (odd case).
void DrawBareFamily(Exercise& e) {
    TwoProducts& m = e.model;
    const bool bareFirst = e.CaseDraw <= 17;
    TBinomial& bare = bareFirst ? m.FirstTermFactor : m.SecondTermFactor;
    TBinomial& drawn = bareFirst ? m.SecondTermFactor : m.FirstTermFactor;
    bare = BareFactor(e.CaseDraw % 2 == 1);
    DrawUntilTwoTerms(m, drawn, e.level);
    m.CommonFactor = DrawFactor();
}

// The statement's coins, drawn after the exercise, in the order they are read.
void DrawCoins(Exercise& e) {
    if (e.level <= 3) {
        e.firstCoin = toolkit::DrawBoolean();
        e.secondCoin = toolkit::DrawBoolean();
    } else if (e.level == 6) {
        e.firstCoin = toolkit::DrawBoolean();
    }
}

// C and another factor, C first when the coin says so and the other factor is
// no bare one: a bare factor always stands before C, as in 7x(x+5).
std::string Product(const TBinomial& common, const TBinomial& other, bool commonFirst) {
    const std::string c = FactorText(common);
    const std::string o = FactorText(other);
    return commonFirst && other.b != 0 ? c + o : o + c;
}

}  // namespace

Exercise Draw(std::uint8_t level) {
    Exercise e{.level = level};
    e.CaseDraw = level < 4 ? toolkit::DrawNumber(20, 0) : 0;
    if (e.CaseDraw >= FirstBareCase) {
        DrawBareFamily(e);
    } else if (level < 6) {
        DrawCommonFamily(e);
    } else {
        DrawLevel6(e);
    }
    e.OperatorChar = toolkit::OperatorOf(level, e.model.Level6Plus);
    DrawCoins(e);
    return e;
}

std::string Statement(const Exercise& e) {
    const TwoProducts& m = e.model;
    const std::string op(1, e.OperatorChar);
    const std::string p = FactorText(m.FirstTermFactor);
    const std::string q = FactorText(m.SecondTermFactor);
    if (e.level == 4 || e.level == 5) {
        return e.SquareFirst ? p + "\u00b2" + op + p + q : p + q + op + q + "\u00b2";
    }
    if (e.level == 6) {
        const std::string c = FactorText(m.CommonFactor);
        return e.SecondIsOne ? Product(m.CommonFactor, m.FirstTermFactor, e.firstCoin) + op + c
                             : c + op + Product(m.CommonFactor, m.SecondTermFactor, e.firstCoin);
    }
    return Product(m.CommonFactor, m.FirstTermFactor, e.firstCoin) + op +
           Product(m.CommonFactor, m.SecondTermFactor, e.secondCoin);
}

Row1 ExpectedRow1(const Exercise& e) {
    return {.Edit1 = FactorText(e.model.CommonFactor),
            .Edit2 = FactorText(e.model.FirstTermFactor),
            .Edit7 = std::string(1, e.OperatorChar),
            .Edit3 = FactorText(e.model.SecondTermFactor)};
}

Row2 ExpectedRow2(const Exercise& e) {
    return {.Edit4 = FactorText(e.model.CommonFactor),
            .Edit5 = toolkit::WithoutInnerParentheses(e.model, e.OperatorChar)};
}

std::array<std::string, 2> ExpectedFinals(const Exercise& e) {
    return toolkit::FinalForms(e.model);
}

toolkit::Verdict CheckRow1(const Exercise& e, const Row1& row) {
    const Row1 expected = ExpectedRow1(e);
    if (row.Edit1 != expected.Edit1) {
        return toolkit::WrongCommonFactor;
    }
    if (row.Edit7 != expected.Edit7) {
        return WrongOperator;
    }
    if (row.Edit2 == expected.Edit2 && row.Edit3 == expected.Edit3) {
        return toolkit::Accepted;
    }
    if (row.Edit3 == expected.Edit2 && row.Edit2 == expected.Edit3) {
        return SwappedTerms;
    }
    return toolkit::WrongBrackets;
}

toolkit::Verdict CheckRow2(const Exercise& e, const Row2& row) {
    const Row2 expected = ExpectedRow2(e);
    if (row.Edit4 != expected.Edit4) {
        return toolkit::WrongCommonFactor;
    }
    if (row.Edit5 != expected.Edit5) {
        return WrongSecondFactor;
    }
    return toolkit::Accepted;
}

toolkit::Verdict CheckRow3(const Exercise& e, std::string_view Edit6) {
    return toolkit::CheckFinalForm(e.model, Edit6);
}

}  // namespace niv2
