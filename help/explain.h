#pragma once
// Help for a pupil who is stuck: why a refused row is wrong, when the mistake
// is one that can be named for sure, and the row the program shows a pupil
// who asks to see it.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "help/mistakes.h"
#include "levels/catalogue.h"

namespace help {

// A row refused this many times in one exercise offers "Voir la ligne".
inline constexpr int RefusalsBeforeShowing = 2;

inline constexpr std::string_view SeeTheRow = "Voir la ligne";
// What a screen reader says of a box the program filled.
inline constexpr std::string_view FilledByTheProgram = "rempli par le programme";
// Said in place of "Bravo !" at the end of an exercise in which a row was shown.
inline constexpr std::string_view SolvedWithHelp =
    "Exercice terminé avec de l'aide. Essayez le suivant sans aide !";

// The second line of a refused row's message, with its kind of mistake: a
// short sentence in French that says what is wrong, or nothing when the
// mistake is not one this recognises. What it says is always true of the row
// typed: it never explains a mistake the pupil did not make. Asked only of a
// row its check refused; shape is that row of the exercise, as levels::Rows
// gives it.
std::optional<Explanation> Explain(const levels::Exercise& exercise, std::size_t row,
                                   const levels::Row& shape, const levels::Typed& typed);

// The row as the program fills it for a pupil who asks to see it: the form
// the worksheets print.
const levels::Typed& RowToShow(const levels::Row& shape);

}  // namespace help
