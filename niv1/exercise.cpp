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

Level1Exercise Draw() {
    Level1Exercise exercise;
    toolkit::DrawBinomial(exercise.k, exercise);
    return exercise;
}

std::string Statement(const Level1Exercise& exercise) {
    const std::string first = std::to_string(exercise.k * exercise.a);
    const std::string second = std::to_string(exercise.k * exercise.b);
    const std::string sign = SignText(exercise.plus);
    return exercise.xWithA ? first + "x" + sign + second : first + sign + second + "x";
}

std::string Factorised(const Level1Exercise& exercise) {
    return std::to_string(exercise.k) + "(" + exercise.aText + SignText(exercise.plus) +
           exercise.bText + ")";
}

bool CheckCommonFactor(const Level1Exercise& exercise, const Row1& row) {
    const std::string k = std::to_string(exercise.k);
    return (row.Edit1 == k || row.Edit2 == k) && (row.Edit4 == k || row.Edit5 == k);
}

bool CheckTermFactors(const Level1Exercise& exercise, const Row1& row) {
    const std::string k = std::to_string(exercise.k);
    return TermFactors(row.Edit1, row.Edit2, k, exercise.aText) &&
           TermFactors(row.Edit4, row.Edit5, k, exercise.bText);
}

bool CheckSign(const Level1Exercise& exercise, const Row1& row) {
    return row.Edit3 == SignText(exercise.plus);
}

toolkit::Verdict CheckRow1(const Level1Exercise& exercise, const Row1& row) {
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

toolkit::Verdict CheckRow2(const Level1Exercise& exercise, std::string_view Edit6) {
    if (Edit6 != Factorised(exercise)) {
        return WrongFinalResult;
    }
    return toolkit::Accepted;
}

}  // namespace niv1
