#pragma once
// A model of the mistakes pupils make in each row, made from the row's right
// form: the slips any box can take (a sign turned, added or lost, a digit, x
// dropped, brackets dropped, two boxes swapped, a box left empty) and the
// typing that reads right but is not (a typographic minus, a blank, a
// capital X, a doubled sign, a "+" in front, "×" between factors), then each
// level's own (a common factor too small or not divided, the square or the
// lone factor taken out wrongly, the common factor written again inside, the
// signs of a subtracted bracket left or its minus lost, a term dropped, a
// factor alone for the answer, a square written for its base, the bases
// swapped). The help's tests and its coverage report both draw from it.

#include <cstddef>
#include <string>
#include <vector>

#include "levels/catalogue.h"

namespace testing {

struct PupilMistake {
    std::string kind;  // what the pupil did, in a few words
    levels::Typed typed;
};

// The mistakes of the model that the row refuses, each kind with every place
// it can be made.
std::vector<PupilMistake> PupilMistakes(const levels::Exercise& exercise, std::size_t row);

}  // namespace testing
