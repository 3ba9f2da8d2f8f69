#pragma once
// A teacher's assignment ("devoir"): the exercises of a worksheet, by the same
// levels, count and seed, played one after another in the browser or in a
// school's Moodle, with the share to reach for a pass when the teacher sets one.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "fiche/worksheet.h"
#include "levels/catalogue.h"

namespace devoir {

inline constexpr std::string_view WrongPassMark =
    "Seuil de réussite incorrect : écrivez un nombre entier de 0 à 100, ou rien.";

// An assignment as the teacher writes it, each field still as typed; the
// worksheet's fields, then the pass mark, "" for none.
struct AssignmentTexts {
    fiche::RequestTexts sheet{};
    std::string passMark{};

    bool operator==(const AssignmentTexts&) const = default;
};

struct Assignment {
    fiche::Request sheet{};
    // The score, 0 to 100, from which the pupil has passed; without one the
    // assignment is only completed.
    std::optional<int> passMark{};

    bool operator==(const Assignment&) const = default;
};

// The assignment the texts make, or the message of the first field that is
// wrong, checked as the worksheet's fields are, then the pass mark. drawnSeed
// stands in for an empty seed.
std::variant<Assignment, std::string_view> ReadAssignment(const AssignmentTexts& texts,
                                                          std::uint32_t drawnSeed);

// The texts that give the assignment back: the worksheet's fields and the
// pass mark, the seed written out.
AssignmentTexts TextsOf(const Assignment& assignment);

// The names of the link's fields: "index.html?devoir&niveaux=2-6&nombre=12&…".
inline constexpr std::string_view LinkMark = "devoir";
inline constexpr std::string_view LevelsField = "niveaux";
inline constexpr std::string_view CountField = "nombre";
inline constexpr std::string_view SeedField = "graine";
inline constexpr std::string_view TitleField = "titre";
inline constexpr std::string_view PassMarkField = "seuil";

// The query of the assignment's link, without the "?": its mark, then each
// field, percent-encoded as a URL's query is read back (UTF-8, a blank as
// %20); the pass mark only when there is one.
std::string LinkQuery(const Assignment& assignment);

// The exercises of the assignment, in order: those of the worksheet made of
// the same levels, count and seed.
std::vector<levels::Exercise> DrawExercises(const Assignment& assignment);

}  // namespace devoir
