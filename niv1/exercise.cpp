#include "niv1/exercise.h"

namespace niv1 {
namespace {

std::string SignText(bool plus) {
    return plus ? "+" : "-";
}

// A term's two boxes hold the common factor and the term's other factor, in
// either order; when that factor is the common factor itself, both boxes hold it.
bool TermFactors(std::string_view left, std::string_view right, std::string_view common,
                 std::string_view term) {
    return (left == common && right == term) || (left == term && right == common);
}

}  // namespace

Exercise Draw() {
    Exercise exercise;
    toolkit::DrawBinomial(exercise.common, exercise);
    return exercise;
}

std::string Statement(const Exercise& exercise) {
    const std::string first = std::to_string(exercise.common * exercise.a);
    const std::string second = std::to_string(exercise.common * exercise.b);
    const std::string sign = SignText(exercise.plus);
    return exercise.xWithA ? first + "x" + sign + second : first + sign + second + "x";
}

std::string Factorised(const Exercise& exercise) {
    return std::to_string(exercise.common) + "(" + exercise.aText + SignText(exercise.plus) +
           exercise.bText + ")";
}

bool CheckCommonFactor(const Exercise& exercise, const TermsRow& row) {
    const std::string k = std::to_string(exercise.common);
    return (row.firstTermLeft == k || row.firstTermRight == k) &&
           (row.secondTermLeft == k || row.secondTermRight == k);
}

bool CheckTermFactors(const Exercise& exercise, const TermsRow& row) {
    const std::string k = std::to_string(exercise.common);
    return TermFactors(row.firstTermLeft, row.firstTermRight, k, exercise.aText) &&
           TermFactors(row.secondTermLeft, row.secondTermRight, k, exercise.bText);
}

bool CheckSign(const Exercise& exercise, const TermsRow& row) {
    return row.sign == SignText(exercise.plus);
}

toolkit::Verdict CheckTermsRow(const Exercise& exercise, const TermsRow& row) {
    if (!CheckCommonFactor(exercise, row)) {
        return WrongCommonFactor;
    }
    if (!CheckTermFactors(exercise, row)) {
        return WrongTermFactors;
    }
    if (!CheckSign(exercise, row)) {
        return WrongSign;
    }
    return toolkit::Accepted;
}

toolkit::Verdict CheckFactorisedRow(const Exercise& exercise, std::string_view typed) {
    if (typed != Factorised(exercise)) {
        return WrongFinalResult;
    }
    return toolkit::Accepted;
}

}  // namespace niv1
