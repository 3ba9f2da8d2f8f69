#include "niv4/exercise.h"

#include <algorithm>

namespace niv4 {
namespace {

using toolkit::TBinomial;

// A base of one term: the number n, or n times x.
TBinomial SingleTerm(std::uint8_t n, bool withX) {
    return {.a = n, .b = 0, .aText = toolkit::TermText(n, withX), .xWithA = withX};
}

TBinomial DrawSingleTerm(bool withX) {
    return SingleTerm(toolkit::DrawNumber(14, 2), withX);
}

// Neither A + B nor A - B may lose its x term or its constant.
bool FourTermsKept(const Exercise& e) {
    return e.SumFactor.constant != 0 && e.DifferenceFactor.constant != 0 &&
           e.SumFactor.xCoefficient != 0 && e.DifferenceFactor.xCoefficient != 0;
}

void DrawUntilFourTerms(Exercise& e, TBinomial& slot) {
    do {
        slot = toolkit::DrawFactor();
        ReduceBothFactors(e);
    } while (!FourTermsKept(e));
}

// The square of a base as the statement writes it: a number's and n·x's by
// their value, "25" and "25x²", a binomial's as "(3x+2)²".
std::string SquareText(const TBinomial& base) {
    if (base.bText.empty()) {
        return std::to_string(base.a * base.a) + (base.xWithA ? "x²" : "");
    }
    return toolkit::FactorText(base) + "²";
}

std::array<std::string, 2> Forms(const TFactor& factor) {
    const toolkit::TReducedFactor reduced{.xCoefficient = factor.xCoefficient,
                                          .constant = factor.constant};
    return {toolkit::ReducedFactorText(reduced), toolkit::ReducedFactorTextConstantFirst(reduced)};
}

}  // namespace

Exercise Draw() {
    Exercise e{.SquaresKind = toolkit::DrawNumber(6, 1)};
    TBinomial& a = e.model.FirstTermFactor;
    TBinomial& b = e.model.SecondTermFactor;
    switch (e.SquaresKind) {
        case 1:
        case 2:
            a = DrawSingleTerm(e.SquaresKind == 2);
            DrawUntilFourTerms(e, b);
            break;
        case 3:
        case 4:
            b = DrawSingleTerm(e.SquaresKind == 4);
            DrawUntilFourTerms(e, a);
            break;
        default:
            a = toolkit::DrawFactor();
            DrawUntilFourTerms(e, b);
            break;
    }
    return e;
}

void ReduceBothFactors(Exercise& e) {
    e.model.ReduceSecondFactor(Level);
    const toolkit::TReducedFactor& r = e.model.ReducedFactor;
    e.SumFactor = {
        .constant = static_cast<std::int16_t>(r.firstConstant + r.secondConstant),
        .xCoefficient = static_cast<std::int16_t>(r.firstXCoefficient + r.secondXCoefficient)};
    e.DifferenceFactor = {
        .constant = static_cast<std::int16_t>(r.firstConstant - r.secondConstant),
        .xCoefficient = static_cast<std::int16_t>(r.firstXCoefficient - r.secondXCoefficient)};
}

std::string BaseText(const TBinomial& base) {
    return toolkit::FactorText(base);
}

std::string Statement(const Exercise& e) {
    return SquareText(e.model.FirstTermFactor) + "-" + SquareText(e.model.SecondTermFactor);
}

std::string SumLine(const Exercise& e) {
    return toolkit::JoinTerms(e.model.FirstTermFactor) + "+" +
           toolkit::JoinTerms(e.model.SecondTermFactor);
}

std::string DifferenceLine(const Exercise& e) {
    const TBinomial& b = e.model.SecondTermFactor;
    return toolkit::JoinTerms(e.model.FirstTermFactor) + "-" +
           toolkit::JoinTerms(!b.plus, b.aText, b.bText);
}

Row1 ExpectedRow1(const Exercise& e, bool sumFirst) {
    const std::string a = BaseText(e.model.FirstTermFactor);
    const std::string b = BaseText(e.model.SecondTermFactor);
    return {.Edit1 = a,
            .Edit8 = sumFirst ? "+" : "-",
            .Edit9 = b,
            .Edit2 = a,
            .Edit7 = sumFirst ? "-" : "+",
            .Edit3 = b};
}

Row2 ExpectedRow2(const Exercise& e, bool sumFirst) {
    return sumFirst ? Row2{.Edit4 = SumLine(e), .Edit5 = DifferenceLine(e)}
                    : Row2{.Edit4 = DifferenceLine(e), .Edit5 = SumLine(e)};
}

std::array<std::string, 8> ExpectedFinals(const Exercise& e) {
    const std::array<std::string, 2> s = Forms(e.SumFactor);
    const std::array<std::string, 2> d = Forms(e.DifferenceFactor);
    return {s[0] + d[0], s[0] + d[1], s[1] + d[0], s[1] + d[1],
            d[0] + s[0], d[0] + s[1], d[1] + s[0], d[1] + s[1]};
}

// The signs are read first; then both brackets hold A first and B second.
toolkit::Verdict CheckRow1(const Exercise& e, const Row1& row) {
    const bool signsRight =
        (row.Edit8 == "+" && row.Edit7 == "-") || (row.Edit8 == "-" && row.Edit7 == "+");
    if (!signsRight) {
        return WrongSigns;
    }
    const std::string a = BaseText(e.model.FirstTermFactor);
    const std::string b = BaseText(e.model.SecondTermFactor);
    if (row.Edit1 != a || row.Edit2 != a || row.Edit9 != b || row.Edit3 != b) {
        return WrongBases;
    }
    return toolkit::Accepted;
}

// The two lines in either order, whatever order the signs of row 1 took.
toolkit::Verdict CheckRow2(const Exercise& e, const Row2& row) {
    const std::string sum = SumLine(e);
    const std::string difference = DifferenceLine(e);
    if ((row.Edit4 == sum && row.Edit5 == difference) ||
        (row.Edit4 == difference && row.Edit5 == sum)) {
        return toolkit::Accepted;
    }
    return WrongExpansion;
}

toolkit::Verdict CheckRow3(const Exercise& e, std::string_view Edit6) {
    const std::array<std::string, 8> finals = ExpectedFinals(e);
    if (std::find(finals.begin(), finals.end(), Edit6) == finals.end()) {
        return WrongFinalStep;
    }
    return toolkit::Accepted;
}

}  // namespace niv4
