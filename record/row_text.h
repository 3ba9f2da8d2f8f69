#pragma once
// A row of the record as the pupil saw it on screen: the row's reading from
// the level catalogue, the texts the record kept in the boxes' places.

#include <string>

#include "levels/catalogue.h"
#include "record/summary.h"

namespace record {

// "= 3×2x-3×5": the row's line after its "=", its boxes holding typed (a
// box missing from typed reads as empty). A level or a row the catalogue
// does not have (a record of a newer ZORBELIN) reads as the texts one after
// another. Draws exercises aside, leaving the pupil's next draws as they
// were: call it on the thread that draws the exercises.
std::string RowText(const RowTyped& row, const levels::Typed& typed);

}  // namespace record
