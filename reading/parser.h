#pragma once
// Reads what a pupil typed, a box or a whole row, as a polynomial in x: the
// value of the text, whatever its form, or why it cannot be read. The row
// checks compare texts exactly; this reading is what lets the program say why
// a refused row is wrong.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "reading/polynomial.h"

namespace reading {

// Longer texts are refused before anything else is done with them. Room for
// the text of any Polynomial (at most 9 terms such as
// "-9223372036854775807x^8"), so that whatever is read can be read again.
inline constexpr std::size_t MaxLength = 256;  // characters
// Brackets inside brackets; the rows of the program go two deep.
inline constexpr int MaxDepth = 16;

// Why a text has no reading.
enum class Reason : std::uint8_t {
    Empty,                // nothing, or blanks only
    TooLong,              // above MaxLength characters
    InvalidText,          // not UTF-8
    UnknownCharacter,     // a character the reader does not know: "=", "X", "/"
    MissingTerm,          // "3+", "+", "2×", "()"
    MisplacedNumber,      // a number right after a factor: "x2", "(x+1)3"
    MissingExponent,      // "x^", "x^x"
    UnclosedParenthesis,  // "3(2x+5"
    UnclosedBracket,      // "[x+1"
    UnopenedParenthesis,  // "x+1)"
    UnopenedBracket,      // "x]"
    MismatchedBrackets,   // "(x]", "[x)"
    TooDeep,              // more than MaxDepth brackets inside brackets
    NumberTooLarge,       // above 9223372036854775807
    ResultTooLarge,       // a coefficient out of range
    DegreeTooHigh,        // above Polynomial::MaxDegree
};

// Where the reading stopped, and why.
struct ReadError {
    Reason reason = Reason::Empty;
    std::size_t piece = 0;   // the piece of a joined row; 0 for a text read alone
    std::size_t offset = 0;  // in bytes, from the start of that piece
    char32_t character = 0;  // the character not recognised (UnknownCharacter)

    bool operator==(const ReadError&) const = default;
};

struct Reading {
    std::variant<Polynomial, ReadError> result;
    // The first piece that holds a blank (as WithoutBlanks takes them), read
    // or not; nothing for a text refused as too long, which is not looked at.
    // The row checks refuse blanks; the reading skips them.
    std::optional<std::size_t> blankPiece;

    // Null when the text was not read.
    const Polynomial* Value() const { return std::get_if<Polynomial>(&result); }
    // Null when the text was read.
    const ReadError* Error() const { return std::get_if<ReadError>(&result); }
    bool HasBlank() const { return blankPiece.has_value(); }
};

// The text without the blanks the reading skips (space, tab, and the
// no-break spaces U+00A0 and U+202F that French typing puts in), every other
// byte as it was: the one test of a blank, for whatever must agree with the
// reading about what a pupil typed.
std::string WithoutBlanks(std::string_view text);

// Reads a text such as "3(2x+5)", "(2x+3)[(x-4)+(5+x)]", "25-(3x+2)²" or
// "7x(x+5)-(x+5)(3-2x)". Takes decimal whole numbers, x, + and - (also "−"),
// × and * and products written side by side, round and square brackets,
// "²" and "^n"; blanks are skipped.
Reading Read(std::string_view text);

// Reads the pieces of a row put back together as the row reads on screen:
// the labels between the boxes and the boxes' texts, left to right, such as
// {"3", "×", "2x", "+", "3", "×", "5"} or {C, "[", P, sign, Q, "]"}. A token
// never runs over from one piece into the next: the boxes "2" and "3" are not
// 23. A label that stands for a multiplication sign is passed as "×" (the
// level-1 row shows it as an "x"). An empty box is not seen: the boxes of
// 3 × [ ] + 3 × 5 read as 3×+3×5, 45; a caller that must know checks them.
Reading ReadJoined(std::span<const std::string_view> pieces);
Reading ReadJoined(std::initializer_list<std::string_view> pieces);

}  // namespace reading
