#pragma once
// A worksheet for teachers: which exercises it holds, drawn from a seed, and
// each one worked out row by row as the level windows accept it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "levels/catalogue.h"

namespace fiche {

inline constexpr int FewestExercises = 1;
inline constexpr int MostExercises = 60;
// Counted in characters, so that a title in any alphabet fits the same line.
inline constexpr std::size_t LongestTitle = 80;

inline constexpr std::string_view DefaultLevels = "1-9";
inline constexpr std::string_view DefaultCount = "12";
inline constexpr std::string_view DefaultTitle = "Factorisation";

inline constexpr std::string_view WrongLevels =
    "Niveaux incorrects : écrivez un niveau de 1 à 9 (5), une liste (1,4,9) ou une suite (2-6).";
inline constexpr std::string_view WrongCount =
    "Nombre d'exercices incorrect : écrivez un nombre entier de 1 à 60.";
inline constexpr std::string_view WrongSeed =
    "Graine incorrecte : écrivez un nombre entier de 0 à 4294967295, ou rien pour en tirer une.";
inline constexpr std::string_view WrongTitle =
    "Titre incorrect : 80 caractères au plus, sur une seule ligne.";

// The levels named by a text such as "5", "1,4,9", "2-6" or "1,3-5", blanks
// around each item allowed: in increasing order, each once. Nothing for any
// other text, a level outside 1 to 9, or a range whose ends are reversed.
std::optional<std::vector<std::uint8_t>> ParseLevels(std::string_view text);
// A whole number of exercises from 1 to 60, blanks around allowed.
std::optional<int> ParseCount(std::string_view text);
// A whole number from lowest to highest, read as the count is.
std::optional<int> ParseWholeNumber(std::string_view text, int lowest, int highest);
// Nothing but blanks: a field left empty.
bool IsEmptyField(std::string_view text);
// A whole number from 0 to 4294967295, blanks around allowed.
std::optional<std::uint32_t> ParseSeed(std::string_view text);
// At most 80 characters of UTF-8, none of them a control character.
bool IsTitle(std::string_view text);

// A sheet as the teacher asks for it, each field still as typed.
struct RequestTexts {
    std::string levels{DefaultLevels};
    std::string count{DefaultCount};
    std::string seed{};  // empty: a seed is drawn
    std::string title{DefaultTitle};

    bool operator==(const RequestTexts&) const = default;
};

struct Request {
    std::vector<std::uint8_t> levels{};
    int count = 0;
    std::uint32_t seed = 0;
    std::string title{};

    bool operator==(const Request&) const = default;
};

// The request the texts make, or the message of the first field that is
// wrong, in the order levels, count, seed, title. drawnSeed stands in for an
// empty seed.
std::variant<Request, std::string_view> ReadRequest(const RequestTexts& texts,
                                                    std::uint32_t drawnSeed);
// A seed for a sheet that names none, unforeseeable from one sheet to the next.
std::uint32_t NewSeed();

// The level of each exercise, in order: the levels asked, as evenly spread as
// the count allows and in increasing order, so that a sheet grows harder as
// it goes; a count below the number of levels takes them spread over the list.
std::vector<std::uint8_t> LevelsInTurn(const std::vector<std::uint8_t>& levels, int count);

// An exercise as the sheet prints it.
struct WorkedExercise {
    std::uint8_t level = 0;
    std::string statement{};
    std::vector<std::string> rows{};

    bool operator==(const WorkedExercise&) const = default;
};

struct Worksheet {
    std::string title{};
    std::uint32_t seed = 0;
    std::vector<std::uint8_t> levels{};
    std::vector<WorkedExercise> exercises{};

    bool operator==(const Worksheet&) const = default;
};

// The exercises of the request, drawn aside from its seed: the same request
// gives the same exercises, and the program's random source is left as it was.
std::vector<levels::Exercise> DrawExercises(const Request& request);
Worksheet MakeWorksheet(const Request& request);

// Levels in increasing order as runs: three consecutive levels or more make
// one run, the others a run each. {1, 2, 3, 5, 6} gives 1–3, 5, 6.
struct LevelRun {
    std::uint8_t first;
    std::uint8_t last;
};
std::vector<LevelRun> LevelRuns(const std::vector<std::uint8_t>& levels);

// What the sheet says of itself: "niveau 5", "niveaux 2 à 6", "niveaux 1, 4 et 9",
// "niveaux 1 à 3 et 5"; "1 exercice", "12 exercices".
std::string LevelsText(const std::vector<std::uint8_t>& levels);
std::string CountText(std::size_t count);

}  // namespace fiche
