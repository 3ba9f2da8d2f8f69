#pragma once
// Checks the help's second line against the row it is said of, with the
// tests' own evaluator and the row's accepted forms: each kind of line makes
// its claims (a box is empty, two boxes are swapped, a sign or a number is
// the wrong one, a product makes this and not that, the row is right but for
// how it is typed…), and each claim must hold of what was typed.

#include <cstddef>
#include <optional>
#include <string>

#include "levels/catalogue.h"

namespace testing {

// The help's second line for a refused row, without its kind; nothing where
// it says nothing.
std::optional<std::string> HelpLine(const levels::Exercise& exercise, std::size_t row,
                                    const levels::Typed& typed);

// Why the line is not borne out by the row, or nothing when every claim it
// makes holds. A line of a kind this does not know is not borne out.
std::optional<std::string> Unproven(const levels::Exercise& exercise, std::size_t row,
                                    const levels::Typed& typed, const std::string& said);

}  // namespace testing
