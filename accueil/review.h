#pragma once
// "Revoir mes erreurs": which of a pupil's own mistakes are due for review,
// worked out from the rows the pupil's record holds and the day it is, and
// the level of the exercise that trains one. A kind of mistake is due the
// day it is made; each time the pupil then passes a row where it can occur
// (right at the first "Valider", without the program's help), it is due
// again 1, then 3, then 7 days later; it leaves the review once two such
// passes follow each other on two different days, and making it again brings
// it back to the start.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "help/mistakes.h"

namespace accueil {

// A local date as a count of days: the next day is one more.
using Day = std::int32_t;
// The day of a date written 20261218; nothing for a date that is none.
std::optional<Day> DayOfDate(std::int32_t yyyymmdd);

// A "Valider" as the pupil's record keeps it, in the order they were made.
struct RowValidation {
    Day day = 0;
    std::uint8_t level = 0;
    std::size_t row = 0;
    int attempt = 1;  // 1 for the row's first "Valider" in its exercise
    bool accepted = false;
    bool shown = false;          // filled by the program ("Voir la ligne")
    std::string_view mistake{};  // the kind the help named; empty for none
};

// A kind of mistake the pupil made, and where it stands in the review.
struct ReviewedMistake {
    const help::Mistake* kind = nullptr;
    int made = 0;  // how many times
    Day lastMade = 0;
    // How many passes moved it on since it was last made, up to 3.
    int step = 0;
    Day due = 0;
    bool retired = false;
};

// Every kind of mistake the validations hold, in the order of the catalogue;
// a kind a newer program named, which this one does not know, is left out.
std::vector<ReviewedMistake> Review(std::span<const RowValidation> validations);

// The mistakes under review due on or before today, the most overdue first
// (then the most often made).
std::vector<ReviewedMistake> DueOn(std::span<const ReviewedMistake> review, Day today);
// The first day after today on which a mistake under review falls due;
// nothing when none is under review.
std::optional<Day> NextDue(std::span<const ReviewedMistake> review, Day today);

// The exercise that reviews a mistake: its kind, and a level where it can
// occur, drawn from the program's random source.
struct ReviewExercise {
    const help::Mistake* kind;
    std::uint8_t level;
};
// The most overdue mistake and a level for it; nothing when none is due.
std::optional<ReviewExercise> NextReview(std::span<const ReviewedMistake> review, Day today);

// What the level window says before the pupil starts:
// "À revoir : le « - » devant une parenthèse perdu".
std::string ReviewCaption(const help::Mistake& kind);
// What the home window says when "Revoir mes erreurs" has nothing to draw
// (nothing is due): nothing made yet, when the next review is, or that every
// mistake made is retired.
std::string NothingToReview(std::span<const ReviewedMistake> review, Day today);

}  // namespace accueil
