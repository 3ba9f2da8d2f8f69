#pragma once
// Every level of the program in one place: which window serves it, how an
// exercise is drawn and stated, and each row the pupil writes, with the boxes
// it reads, how it reads on screen, what it accepts and what it may answer.
// What must know every level (the training rules, the home window, the
// worksheets, the tests, the browser edition) reads it here.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "niv1/exercise.h"
#include "niv2/exercise.h"
#include "niv3/exercise.h"
#include "niv4/exercise.h"
#include "toolkit/verdict.h"

namespace levels {

inline constexpr std::uint8_t FirstLevel = 1;
inline constexpr std::uint8_t LastLevel = 9;
inline constexpr std::uint8_t LevelCount = LastLevel - FirstLevel + 1;

// The windows, one for each shape of exercise:
//   Binomial             level 1        6x+15 = 3(2x+5)
//   TwoProducts          levels 2 to 6  (2x+3)(x-4)+(5+x)(2x+3)
//   ProductAndTerms      levels 7, 8    (3x+2)(5x+1)+6x+4
//   DifferenceOfSquares  level 9        25-(3x+2)²
enum class Window : std::uint8_t { Binomial, TwoProducts, ProductAndTerms, DifferenceOfSquares };
inline constexpr std::array<Window, 4> Windows = {
    Window::Binomial, Window::TwoProducts, Window::ProductAndTerms, Window::DifferenceOfSquares};

struct LevelRange {
    std::uint8_t first;
    std::uint8_t last;

    bool Holds(std::uint8_t level) const { return level >= first && level <= last; }
};
LevelRange LevelsOf(Window window);
// The window of a level from 1 to 9; nothing for any other number.
std::optional<Window> WindowOf(std::uint8_t level);
// The window's designer name: "fm1" to "fm4".
std::string_view NameOf(Window window);

using Exercise = std::variant<niv1::Exercise, niv2::Exercise, niv3::Exercise, niv4::Exercise>;

// Draws an exercise of the level, 1 to 9, from the program's random source.
Exercise Draw(std::uint8_t level);
std::uint8_t LevelOf(const Exercise& exercise);
Window WindowOf(const Exercise& exercise);
// The expression to factorise: "6x+15".
std::string Statement(const Exercise& exercise);

// How wide a box is drawn: a sign, a term, a factor, or a whole expression.
enum class Width : std::uint8_t { Sign, Term, Factor, Expression };

// A box of a row: its designer name, what it holds as a screen reader says it
// after the row's number ("facteur commun"), and the hint it shows.
struct Box {
    std::string_view name;
    std::string_view place;
    std::string_view hint;
    Width width;
};

// What a row shows after its "=", left to right: a text, or a box by its
// index in the row. "3(2x+5)"'s row is one box; the bracket row reads
// box 0, "[", boxes 1 to 3, "]".
struct Piece {
    std::string text;
    int box = -1;

    bool IsBox() const { return box >= 0; }
    bool operator==(const Piece&) const = default;
};

// The texts typed in a row's boxes, in the row's order.
using Typed = std::vector<std::string>;

struct Row {
    std::vector<Box> boxes;
    std::vector<Piece> reading;
    // Every way of filling the boxes that the row accepts, the usual one first.
    std::vector<Typed> accepted;
    // Which of them the worksheets print and "Voir la ligne" fills, by its
    // index: not always the first, as a final factor may open on its number.
    std::size_t printed = 0;
    // What the row's check may answer otherwise, in the order it checks.
    std::vector<std::string_view> messages;
    // The form the row asks for, in the words the help tells a pupil whose
    // row is right in another form: "le facteur commun, puis le second
    // facteur réduit".
    std::string_view formAsked;
};

// The boxes of each row of a window, top to bottom.
const std::vector<std::vector<Box>>& BoxesOf(Window window);
std::size_t RowCount(Window window);

// The rows of the exercise, top to bottom.
std::vector<Row> Rows(const Exercise& exercise);
// Checks a row as its "Valider" does: the first failing message, or nothing
// when the row is accepted. A box missing from typed reads as empty.
toolkit::Verdict Check(const Exercise& exercise, std::size_t row, const Typed& typed);

// Every row worked out as one line, its printed form as the level window
// reads it:
//   level 1         3×2x+3×5   3(2x+5)
//   levels 2 to 6   (2x+3)[(x-4)+(5+x)]   (2x+3)(x-4+5+x)   (2x+3)(2x+1)
//   levels 7, 8     (3x+2)(5x+1)+2(3x+2)   then the three rows of levels 2 to 6
//   level 9         [5+(3x+2)][5-(3x+2)]   (5+3x+2)(5-3x-2)   (3x+7)(3-3x)
// Where a row takes more than one form, the sum comes first and a factor
// opens on a minus sign only when both its terms are negative.
std::vector<std::string> CorrectionRows(const Exercise& exercise);

// Every message of every row of every level, each once.
std::vector<std::string_view> AllMessages();

}  // namespace levels
