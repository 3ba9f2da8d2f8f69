#include "niv2/exercise.h"

namespace niv2 {
namespace {

using toolkit::Binomial;
using toolkit::DrawFactor;
using toolkit::DrawUntilTwoTerms;
using toolkit::FactorText;
using toolkit::TwoProducts;

constexpr std::uint8_t FirstBareCase = 16;

// A number from 2 to 12, or that number times x.
Binomial BareFactor(bool withX) {
    const std::uint8_t n = toolkit::DrawNumber(11, 2);
    return {.a = n, .b = 0, .aText = toolkit::TermText(n, withX), .xWithA = withX};
}

Binomial NumberOne() {
    return {.a = 1, .b = 0, .aText = "1", .xWithA = false};
}

bool SameFactor(const Binomial& p, const Binomial& q) {
    return p.a == q.a && p.b == q.b && p.plus == q.plus && p.xWithA == q.xWithA;
}

// Levels 2 to 5: P, then Q different from P and keeping R to two terms.
void DrawCommonFamily(Exercise& e) {
    TwoProducts& m = e.model;
    m.first = DrawFactor();
    for (;;) {
        m.second = DrawFactor();
        if (SameFactor(m.first, m.second)) {
            continue;
        }
        m.Reduce(e.level);
        if (toolkit::ReducesToTwoTerms(m)) {
            break;
        }
    }
    if (e.level <= 3) {
        m.common = DrawFactor();
        return;
    }
    e.squareFirst = toolkit::DrawBoolean();
    m.common = e.squareFirst ? m.first : m.second;
}

// Level 6: one product is C alone, its other factor the number 1.
void DrawLevel6(Exercise& e) {
    TwoProducts& m = e.model;
    m.common = DrawFactor();
    e.secondIsOne = toolkit::DrawBoolean();
    m.level6Plus = toolkit::DrawBoolean();
    Binomial& one = e.secondIsOne ? m.second : m.first;
    Binomial& drawn = e.secondIsOne ? m.first : m.second;
    one = NumberOne();
    DrawUntilTwoTerms(m, drawn, e.level);
}

// Levels 2 and 3, cases 16 to 19: P (16, 17) or Q (18, 19) is a bare number
// (even case) or monomial (odd case).
void DrawBareFamily(Exercise& e) {
    TwoProducts& m = e.model;
    const bool bareFirst = e.family <= 17;
    Binomial& bare = bareFirst ? m.first : m.second;
    Binomial& drawn = bareFirst ? m.second : m.first;
    bare = BareFactor(e.family % 2 == 1);
    DrawUntilTwoTerms(m, drawn, e.level);
    m.common = DrawFactor();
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
std::string Product(const Binomial& common, const Binomial& other, bool commonFirst) {
    const std::string c = FactorText(common);
    const std::string o = FactorText(other);
    return commonFirst && other.b != 0 ? c + o : o + c;
}

}  // namespace

Exercise Draw(std::uint8_t level) {
    Exercise e{.level = level};
    e.family = level < 4 ? toolkit::DrawNumber(20, 0) : 0;
    if (e.family >= FirstBareCase) {
        DrawBareFamily(e);
    } else if (level < 6) {
        DrawCommonFamily(e);
    } else {
        DrawLevel6(e);
    }
    e.operatorSign = toolkit::OperatorOf(level, e.model.level6Plus);
    DrawCoins(e);
    return e;
}

std::string Statement(const Exercise& e) {
    const TwoProducts& m = e.model;
    const std::string op(1, e.operatorSign);
    const std::string p = FactorText(m.first);
    const std::string q = FactorText(m.second);
    if (e.level == 4 || e.level == 5) {
        return e.squareFirst ? p + "\u00b2" + op + p + q : p + q + op + q + "\u00b2";
    }
    if (e.level == 6) {
        const std::string c = FactorText(m.common);
        return e.secondIsOne ? Product(m.common, m.first, e.firstCoin) + op + c
                             : c + op + Product(m.common, m.second, e.firstCoin);
    }
    return Product(m.common, m.first, e.firstCoin) + op + Product(m.common, m.second, e.secondCoin);
}

toolkit::BracketRow ExpectedBracketRow(const Exercise& e) {
    return toolkit::ExpectedBracketRow(e.model, e.operatorSign);
}

toolkit::ExpandedRow ExpectedExpandedRow(const Exercise& e) {
    return toolkit::ExpectedExpandedRow(e.model, e.operatorSign);
}

std::array<std::string, 2> ExpectedFinals(const Exercise& e) {
    return toolkit::FinalForms(e.model);
}

toolkit::Verdict CheckBracketRow(const Exercise& e, const toolkit::BracketRow& row) {
    const toolkit::BracketRow expected = ExpectedBracketRow(e);
    if (row.common != expected.common) {
        return toolkit::WrongCommonFactor;
    }
    if (row.sign != expected.sign) {
        return WrongOperator;
    }
    if (row.first == expected.first && row.second == expected.second) {
        return toolkit::Accepted;
    }
    if (row.second == expected.first && row.first == expected.second) {
        return SwappedTerms;
    }
    return toolkit::WrongBrackets;
}

toolkit::Verdict CheckExpandedRow(const Exercise& e, const toolkit::ExpandedRow& row) {
    return toolkit::CheckExpandedRow(ExpectedExpandedRow(e), row, WrongSecondFactor);
}

toolkit::Verdict CheckFinalRow(const Exercise& e, std::string_view typed) {
    return toolkit::CheckFinalForm(e.model, typed);
}

}  // namespace niv2
