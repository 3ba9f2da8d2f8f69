#pragma once
// Every text of an exercise as a window shows it: the statement, and each
// accepted form of each row as its labels and boxes read left to right, for
// the reading of rows. Standard library only, like the row checks it is
// written from.

#include <cstdint>
#include <string>
#include <vector>

#include "niv1/exercise.h"
#include "niv2/exercise.h"
#include "niv3/exercise.h"
#include "niv4/exercise.h"

namespace testing {

// A row's labels and boxes, left to right; the "=" in front is left out, and
// the level-1 labels that show an "x" for a product are "×".
using Pieces = std::vector<std::string>;

struct ExerciseAsRead {
    std::string statement;
    // Row by row, top to bottom: each form the row's check accepts.
    std::vector<std::vector<Pieces>> rows;
};

ExerciseAsRead AsRead(const niv1::Level1Exercise& exercise);
ExerciseAsRead AsRead(const niv2::Exercise& exercise);
ExerciseAsRead AsRead(const niv3::Exercise& exercise);
ExerciseAsRead AsRead(const niv4::Exercise& exercise);
// Draws an exercise of the level, 1 to 9, from the program's random source.
ExerciseAsRead DrawAsRead(std::uint8_t level);

}  // namespace testing
