#pragma once
// Reads a worksheet's correction rows back into the boxes of the level
// window, and asks the level's own checks whether the window accepts them.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "levels/catalogue.h"

namespace testing {

// What is wrong with the text of one correction row of the exercise, the
// row's "=" left out: a note when it cannot be split into the window's boxes
// as the window lays them out, the message of the level's check when the
// window refuses those boxes, a note when it is not the statement as a
// polynomial. Empty when the window accepts it and it equals the statement.
std::string RowProblem(const levels::Exercise& exercise, std::size_t row, std::string_view text);

// The same over a whole correction, which must have as many rows as the
// window; the first problem, named with its row, or empty.
std::string CorrectionProblem(const levels::Exercise& exercise,
                              const std::vector<std::string>& rows);

}  // namespace testing
