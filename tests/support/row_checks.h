#pragma once
// Every row of an exercise as data: the texts its check accepts, written out
// from the exercise's expected texts, the messages it may answer otherwise,
// and the check itself. Standard library only, so that the fuzz targets,
// built apart with clang, share it with the Qt tests.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "niv1/exercise.h"
#include "niv2/exercise.h"
#include "niv3/exercise.h"
#include "niv4/exercise.h"
#include "toolkit/verdict.h"

namespace testing {

// The texts of a row's boxes, in the order of the row's struct.
using Boxes = std::vector<std::string>;

struct RowCheck {
    std::vector<std::string_view> names;  // the boxes' designer names, in that order
    // Every way of filling the boxes that the check accepts: the expected
    // texts and, where the row takes more than one form, each of them.
    std::vector<Boxes> accepted;
    std::vector<std::string_view> messages;  // what the check answers otherwise
    std::function<toolkit::Verdict(const Boxes&)> check;
};

// The rows, top to bottom, of the exercise as a window shows it.
std::vector<RowCheck> RowsOf(const niv1::Level1Exercise& exercise);
std::vector<RowCheck> RowsOf(const niv2::Exercise& exercise);
std::vector<RowCheck> RowsOf(const niv3::Exercise& exercise);
std::vector<RowCheck> RowsOf(const niv4::Exercise& exercise);
// Draws an exercise of the level, 1 to 9, from the program's random source.
std::vector<RowCheck> DrawRows(std::uint8_t level);

// Every message of every row check of every level.
std::vector<std::string_view> AllRowMessages();

}  // namespace testing
