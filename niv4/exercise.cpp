/*
 * Draws differences of two squares and checks their factorisation in three rows. Draw fixes one
 * base, then redraws the other until the sum and the difference of the bases both keep two terms.
 * Those two reduced factors are stored in the exercise beside the bases: the first two rows are
 * checked against text made from the bases, the last against the reduced factors. A change to
 * either base therefore calls for ReduceBothFactors again.
 */
#include "niv4/exercise.h"

#include <algorithm>

namespace niv4 {
namespace {

using toolkit::Binomial;

// A base of one term: the number n, or n times x.
Binomial SingleTerm(std::uint8_t n, bool withX) {
    // bText is not set here: SquareText recognises a single term by that text being empty.
    return {.a = n, .b = 0, .aText = toolkit::TermText(n, withX), .xWithA = withX};
}

Binomial DrawSingleTerm(bool withX) {
    return SingleTerm(toolkit::DrawNumber(14, 2), withX);
}

// Neither A + B nor A - B may lose its x term or its constant.
bool FourTermsKept(const Exercise& e) {
    // With A = 5 and B = 3x+5 the difference is -3x, with no constant, so that B is refused. Equal
    // bases are refused too, as their difference is zero.
    return e.sum.constant != 0 && e.difference.constant != 0 && e.sum.xCoefficient != 0 &&
           e.difference.xCoefficient != 0;
}

// The slot must be one of e's own two bases, or the reduction would not see the new draw. The
// other base has to be in place beforehand. On return, sum and difference belong to the draw that
// was kept.
void DrawUntilFourTerms(Exercise& e, Binomial& slot) {
    do {
        slot = toolkit::DrawFactor();
        ReduceBothFactors(e);
    } while (!FourTermsKept(e));
}

// The square of a base as the statement writes it: a number's and n·x's by
// their value, "25" and "25x²", a binomial's as "(3x+2)²".
std::string SquareText(const Binomial& base) {
    // A single term is squared by value, 5 giving "25" and 5x giving "25x²"; a binomial keeps its
    // parentheses and gets an exponent.
    if (base.bText.empty()) {
        return std::to_string(base.a * base.a) + (base.xWithA ? "x²" : "");
    }
    return toolkit::FactorText(base) + "²";
}

// Index 0 holds the text with the x term first, index 1 the one with the constant first;
// ExpectedFinals relies on both being there.
std::array<std::string, 2> Forms(const LinearFactor& factor) {
    const toolkit::ReducedFactor reduced{.xCoefficient = factor.xCoefficient,
                                         .constant = factor.constant};
    return {toolkit::TextXFirst(reduced), toolkit::TextConstantFirst(reduced)};
}

}  // namespace

Exercise Draw() {
    Exercise e{.kind = toolkit::DrawNumber(6, 1)};
    Binomial& a = e.model.first;
    Binomial& b = e.model.second;
    // Kinds 1 and 2 make A the single term, kinds 3 and 4 make it B, and the even one of each pair
    // carries x. The single term is drawn once and kept; only the binomial is redrawn.
    switch (e.kind) {
        case 1:
        case 2:
            a = DrawSingleTerm(e.kind == 2);
            DrawUntilFourTerms(e, b);
            break;
        case 3:
        case 4:
            b = DrawSingleTerm(e.kind == 4);
            DrawUntilFourTerms(e, a);
            break;
        default:
            // Kinds 5 and 6 both come here: two binomials, of which only B is redrawn.
            a = toolkit::DrawFactor();
            DrawUntilFourTerms(e, b);
            break;
    }
    return e;
}

void ReduceBothFactors(Exercise& e) {
    const toolkit::Components a = toolkit::ComponentsOf(e.model.first);
    const toolkit::Components b = toolkit::ComponentsOf(e.model.second);
    // For A = 5 and B = 3x+2, the sum has constant 5 + 2 = 7 and x coefficient 0 + 3 = 3; the
    // difference has 3 and -3. The casts are needed because the arithmetic is done in int, which
    // braces would not narrow.
    e.sum = {.constant = static_cast<std::int16_t>(a.constant + b.constant),
             .xCoefficient = static_cast<std::int16_t>(a.x + b.x)};
    e.difference = {.constant = static_cast<std::int16_t>(a.constant - b.constant),
                    .xCoefficient = static_cast<std::int16_t>(a.x - b.x)};
}

std::string BaseText(const Binomial& base) {
    return toolkit::FactorText(base);
}

std::string Statement(const Exercise& e) {
    return SquareText(e.model.first) + "-" + SquareText(e.model.second);
}

std::string SumLine(const Exercise& e) {
    return toolkit::JoinTerms(e.model.first) + "+" + toolkit::JoinTerms(e.model.second);
}

std::string DifferenceLine(const Exercise& e) {
    const Binomial& b = e.model.second;
    // The minus written in front covers B's first term, so only the sign between its terms is
    // turned: 5 and 3x+2 give "5-3x-2".
    return toolkit::JoinTerms(e.model.first) + "-" + toolkit::JoinTerms(!b.plus, b.aText, b.bText);
}

BracketsRow ExpectedBracketsRow(const Exercise& e, bool sumFirst) {
    const std::string a = BaseText(e.model.first);
    const std::string b = BaseText(e.model.second);
    return {.firstA = a,
            .firstSign = sumFirst ? "+" : "-",
            .firstB = b,
            .secondA = a,
            .secondSign = sumFirst ? "-" : "+",
            .secondB = b};
}

FactorsRow ExpectedFactorsRow(const Exercise& e, bool sumFirst) {
    return sumFirst ? FactorsRow{.first = SumLine(e), .second = DifferenceLine(e)}
                    : FactorsRow{.first = DifferenceLine(e), .second = SumLine(e)};
}

std::array<std::string, 8> ExpectedFinals(const Exercise& e) {
    const std::array<std::string, 2> s = Forms(e.sum);
    const std::array<std::string, 2> d = Forms(e.difference);
    // Two orders of the factors times two spellings of each make eight. "(3x+7)(3-3x)" is s[0] +
    // d[1].
    return {s[0] + d[0], s[0] + d[1], s[1] + d[0], s[1] + d[1],
            d[0] + s[0], d[0] + s[1], d[1] + s[0], d[1] + s[1]};
}

// The signs are read first; then both brackets hold A first and B second.
toolkit::Verdict CheckBracketsRow(const Exercise& e, const BracketsRow& row) {
    // Exactly one plus and one minus are required, so two equal signs or an empty box fail before
    // the bases are looked at.
    const bool signsRight = (row.firstSign == "+" && row.secondSign == "-") ||
                            (row.firstSign == "-" && row.secondSign == "+");
    if (!signsRight) {
        return WrongSigns;
    }
    const std::string a = BaseText(e.model.first);
    const std::string b = BaseText(e.model.second);
    if (row.firstA != a || row.secondA != a || row.firstB != b || row.secondB != b) {
        return WrongBases;
    }
    return toolkit::Accepted;
}

// The two lines in either order, whatever order the signs of row 1 took.
toolkit::Verdict CheckFactorsRow(const Exercise& e, const FactorsRow& row) {
    const std::string sum = SumLine(e);
    const std::string difference = DifferenceLine(e);
    // Each line must appear once; the sum typed in both boxes is refused.
    if ((row.first == sum && row.second == difference) ||
        (row.first == difference && row.second == sum)) {
        return toolkit::Accepted;
    }
    return WrongExpansion;
}

toolkit::Verdict CheckFinalRow(const Exercise& e, std::string_view typed) {
    const std::array<std::string, 8> finals = ExpectedFinals(e);
    // The typed text must equal one of the eight forms character for character, so an empty answer
    // is refused.
    if (std::find(finals.begin(), finals.end(), typed) == finals.end()) {
        return WrongFinalStep;
    }
    return toolkit::Accepted;
}

}  // namespace niv4
