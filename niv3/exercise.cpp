/*
 * Draws exercises made of a product and the expanded multiple of one of its factors, writes their
 * statement, and gives the expected text and verdict for each of the four rows. The productFirst
 * flag decides which slot of the model holds the bare number and which the other binomial; the two
 * slot helpers keep that choice in one place. Expected texts are not stored: each check derives
 * them again from the exercise.
 */
#include "niv3/exercise.h"

namespace niv3 {
namespace {

using toolkit::Binomial;
using toolkit::FactorText;

// The slots of n and of B in an exercise, const or not.
template <typename AnyExercise>
auto& IsolatedSlot(AnyExercise& e) {
    return e.productFirst ? e.model.second : e.model.first;
}

// The mirror of IsolatedSlot: with the product first, B is in model.first and n in model.second.
// The deduced auto& follows the argument's constness, so Draw can write through it while the
// public accessors get a const reference.
template <typename AnyExercise>
auto& ProductSlot(AnyExercise& e) {
    return e.productFirst ? e.model.first : e.model.second;
}

}  // namespace

Exercise Draw(std::uint8_t level) {
    Exercise e{.level = level};
    e.model.common = toolkit::DrawFactor();
    // Has to be set before the first use of a slot helper, which would otherwise pick the slot
    // from the default value.
    e.productFirst = toolkit::DrawBoolean();
    e.added = level == 7;
    const std::uint8_t n = toolkit::DrawNumber(14, 2);
    IsolatedSlot(e) = {.a = n, .b = 0, .aText = std::to_string(n), .xWithA = false};
    // n adds no x term, so this only turns away a B whose constant would
    // cancel n's.
    toolkit::DrawUntilTwoTerms(e.model, ProductSlot(e), level);
    // Stays after the model has been passed to DrawUntilTwoTerms, since it reads level6Plus, which
    // Draw does not assign itself.
    e.operatorSign = toolkit::OperatorOf(level, e.model.level6Plus);
    e.commonFirst = toolkit::DrawBoolean();
    return e;
}

const Binomial& IsolatedFactor(const Exercise& e) {
    return IsolatedSlot(e);
}

const Binomial& ProductFactor(const Exercise& e) {
    return ProductSlot(e);
}

std::string IsolatedTermsText(const Exercise& e) {
    const Binomial& c = e.model.common;
    const int n = IsolatedFactor(e).a;
    // Only terms that follow the minus need their inner sign turned. In n·C - C·B they come first
    // and keep it.
    const bool subtracted = e.productFirst && !e.added;
    // The inequality acts as an exclusive or: 2(3x+2) after a minus gives "6x-4", and 2(3x-2)
    // after a minus gives "6x+4". The leading operator is not part of the text; Statement puts it
    // in.
    const char sign = c.plus != subtracted ? '+' : '-';
    const std::string first = std::to_string(n * c.a);
    const std::string second = std::to_string(n * c.b);
    return c.xWithA ? first + "x" + sign + second : first + sign + second + "x";
}

std::string ProductText(const Exercise& e) {
    const std::string c = FactorText(e.model.common);
    const std::string b = FactorText(ProductFactor(e));
    return e.commonFirst ? c + b : b + c;
}

std::string Statement(const Exercise& e) {
    return e.productFirst ? ProductText(e) + e.operatorSign + IsolatedTermsText(e)
                          : IsolatedTermsText(e) + e.operatorSign + ProductText(e);
}

IsolatedTermsRow ExpectedIsolatedTermsRow(const Exercise& e) {
    return {.sign = std::string(1, e.operatorSign),
            .number = IsolatedFactor(e).aText,
            .common = FactorText(e.model.common)};
}

// No test of productFirst is needed: the model already holds its two factors in statement order.
toolkit::BracketRow ExpectedBracketRow(const Exercise& e) {
    return toolkit::ExpectedBracketRow(e.model, e.operatorSign);
}

toolkit::ExpandedRow ExpectedExpandedRow(const Exercise& e) {
    return toolkit::ExpectedExpandedRow(e.model, e.operatorSign);
}

std::array<std::string, 2> ExpectedFinals(const Exercise& e) {
    return toolkit::FinalForms(e.model);
}

// Tests run sign, number, common factor, and the first mismatch decides the message. The
// comparison is on exact text, so an empty box fails.
toolkit::Verdict CheckIsolatedTermsRow(const Exercise& e, const IsolatedTermsRow& row) {
    const IsolatedTermsRow expected = ExpectedIsolatedTermsRow(e);
    if (row.sign != expected.sign) {
        return WrongSign;
    }
    if (row.number != expected.number) {
        return WrongIsolatedFactor;
    }
    if (row.common != expected.common) {
        return CommonFactorNotBroughtOut;
    }
    return toolkit::Accepted;
}

// The two factors in the brackets are taken only in the order of the statement.
toolkit::Verdict CheckBracketRow(const Exercise& e, const toolkit::BracketRow& row) {
    const toolkit::BracketRow expected = ExpectedBracketRow(e);
    if (row.common != expected.common) {
        return toolkit::WrongCommonFactor;
    }
    if (row.first != expected.first) {
        return toolkit::WrongBrackets;
    }
    // Reached only once the common factor and the first inner factor are right, so a row with
    // several mistakes reports the leftmost.
    if (row.sign != expected.sign) {
        return WrongBracketSign;
    }
    if (row.second != expected.second) {
        return toolkit::WrongBrackets;
    }
    return toolkit::Accepted;
}

toolkit::Verdict CheckExpandedRow(const Exercise& e, const toolkit::ExpandedRow& row) {
    return toolkit::CheckExpandedRow(ExpectedExpandedRow(e), row, toolkit::WrongBrackets);
}

toolkit::Verdict CheckFinalRow(const Exercise& e, std::string_view typed) {
    return toolkit::CheckFinalForm(e.model, typed);
}

}  // namespace niv3
