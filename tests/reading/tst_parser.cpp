/*
 * Checks the expression reader against hand-written tables and then against the exercises the
 * program draws. One table holds texts with the polynomial they stand for, one holds texts to
 * refuse with reason and byte, and two feed lists of pieces to ReadJoined, for the value or error
 * and for blanks. Describe turns a result into one line of text, so a failed comparison shows the
 * polynomial or the refusal on both sides. The last test uses no table: it seeds the generator,
 * draws an exercise, and holds its statement, accepted rows and correction lines to the same
 * polynomial.
 */
#include <QTest>
#include <string>
#include <vector>

#include "levels/catalogue.h"
#include "reading/parser.h"
#include "tests/support/polynomial.h"
#include "tests/support/table.h"
#include "toolkit/draw.h"

using reading::Polynomial;
using reading::ReadError;
using reading::Reading;
using reading::Reason;
using namespace std::string_literals;

namespace {

// The tables use this bound for the widest numbers that still read; the refusal "a number too
// large" is one above it, 9223372036854775808.
constexpr std::int64_t Largest = Polynomial::Largest;

// Coefficients go from the constant term upwards: P({15, 6}) is 6x+15 and P({}) is zero. The
// tables call this while they are initialised, before any test function runs.
Polynomial P(std::initializer_list<std::int64_t> byDegree) {
    const reading::Checked made = Polynomial::FromCoefficients(byDegree);
    if (!std::holds_alternative<Polynomial>(made)) {
        // Ends the whole run rather than one test, as there is no expected value to compare with.
        // It does not return, so the std::get below finds a Polynomial.
        qFatal("the test wrote coefficients that make no polynomial");
    }
    return std::get<Polynomial>(made);
}

// Passing the size keeps a NUL inside the text and does not need the view to end in one.
QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The reasons in their order, as a failure names them.
constexpr std::array<const char*, 16> ReasonNames = {"Empty",           "TooLong",
                                                     "InvalidText",     "UnknownCharacter",
                                                     "MissingTerm",     "MisplacedNumber",
                                                     "MissingExponent", "UnclosedParenthesis",
                                                     "UnclosedBracket", "UnopenedParenthesis",
                                                     "UnopenedBracket", "MismatchedBrackets",
                                                     "TooDeep",         "NumberTooLarge",
                                                     "ResultTooLarge",  "DegreeTooHigh"};

// What was read, or why not and where, so that a failure shows both sides.
QString Describe(const Reading& reading) {
    // A null Value() means the text was refused, and Error() is then dereferenced without a test;
    // this relies on a reading having one or the other.
    if (const Polynomial* value = reading.Value()) {
        return Q(value->Text());
    }
    const ReadError& error = *reading.Error();
    // The enum's number is the index into ReasonNames, so that array has to follow the order of
    // Reason. A reason added or moved there needs the same change in the names.
    QString why = ReasonNames[static_cast<std::size_t>(error.reason)];
    if (error.reason == Reason::UnknownCharacter) {
        // Writes the code point in upper-case hexadecimal with at least four digits: a question
        // mark is 0x3F and becomes U+003F. Longer ones such as 1F600 keep their five digits.
        why += QStringLiteral(" U+") +
               QString::number(std::uint32_t{error.character}, 16).toUpper().rightJustified(4, '0');
    }
    // Piece and byte both count from 0. The expected strings in JoinedCases repeat this format
    // letter for letter, so a change here breaks those rows.
    return QStringLiteral("%1 (piece %2, byte %3)").arg(why).arg(error.piece).arg(error.offset);
}

// The views borrow the characters of the strings passed in, which must outlive the result. The
// tests pass pieces from the static tables, which do.
std::vector<std::string_view> Views(const std::vector<std::string>& pieces) {
    return {pieces.begin(), pieces.end()};
}

// The row as it reads on screen, with these texts in its boxes.
std::vector<std::string_view> Views(const levels::Row& row, const levels::Typed& typed) {
    // Holds views and no text of its own, so the row and the typed texts have to stay alive while
    // the result is read.
    std::vector<std::string_view> pieces;
    for (const levels::Piece& piece : row.reading) {
        // A box piece carries the index of its text in typed; a fixed piece brings its own text.
        // The order of row.reading is kept, as error positions and the meaning of the row depend
        // on it.
        pieces.push_back(piece.IsBox() ? typed[static_cast<std::size_t>(piece.box)] : piece.text);
    }
    return pieces;
}

// The value at x, for the evaluator of the tests; the exercises' numbers are small.
long long ValueAt(const Polynomial& p, long long x) {
    // Horner's scheme, from the highest coefficient down. For 4x²+8x+3 at x = 2 the value goes 4,
    // then 4·2+8 = 16, then 16·2+3 = 35. The zero polynomial has degree -1, so the loop does not
    // run and 0 is returned.
    long long value = 0;
    for (int degree = p.Degree(); degree >= 0; --degree) {
        value = value * x + p.Coefficient(degree);
    }
    return value;
}

// Wraps x in that many pairs of parentheses: Nested(2) is ((x)). The tables use it at MaxDepth,
// which must read, and one deeper, which must not.
std::string Nested(int depth) {
    return std::string(static_cast<std::size_t>(depth), '(') + "x" +
           std::string(static_cast<std::size_t>(depth), ')');
}

// One text and the polynomial it must read as. Many rows share a value on purpose: the different
// ways of writing one exercise have to come out equal.
struct ReadCase {
    const char* name;
    std::string text;
    Polynomial value;
};

// Every shape the program's statements and expected rows take, level by
// level, then what else a pupil may type for the same value.
const std::vector<ReadCase> ReadCases = {
    {"level 1 statement", "6x+15", P({15, 6})},
    {"level 1 statement, minus", "9-6x", P({9, -6})},
    {"level 1 products", "3×2x+3×5", P({15, 6})},
    {"level 1 products with *", "3*2x+3*5", P({15, 6})},
    {"level 1 factorised", "3(2x+5)", P({15, 6})},
    {"level 2 statement", "(2x+3)(x-4)+(5+x)(2x+3)", P({3, 8, 4})},
    {"brackets row", "(2x+3)[(x-4)+(5+x)]", P({3, 8, 4})},
    {"inner parentheses removed", "(2x+3)(x-4+5+x)", P({3, 8, 4})},
    {"final, x first", "(2x+3)(2x+1)", P({3, 8, 4})},
    {"final, constant first", "(2x+3)(1+2x)", P({3, 8, 4})},
    {"level 3, a bare monomial", "7x(x+5)-(x+5)(3-2x)", P({-15, 42, 9})},
    {"level 3 final", "(x+5)(9x-3)", P({-15, 42, 9})},
    {"level 4 square", "(3x+1)²+(3x+1)(2-x)", P({3, 11, 6})},
    {"level 5 square", "(x+2)(4x-3)-(4x-3)²", P({-15, 29, -12})},
    {"level 5 final", "(4x-3)(-3x+5)", P({-15, 29, -12})},
    {"level 6", "(x+6)(2x-1)-(2x-1)", P({-5, 9, 2})},
    {"level 6, P is 1", "(3+x)+(3+x)(2x-5)", P({-12, 2, 2})},
    {"level 7 statement", "(3x+2)(5x+1)+6x+4", P({6, 19, 15})},
    {"level 7 first row", "(3x+2)(5x+1)+2(3x+2)", P({6, 19, 15})},
    {"level 7 final", "(3x+2)(5x+3)", P({6, 19, 15})},
    {"level 8 isolated terms", "-6x-4", P({-4, -6})},
    {"level 8 statement", "6x+4-(3x+2)(5x+1)", P({2, -7, -15})},
    {"level 9 statement", "25-(3x+2)²", P({21, -12, -9})},
    {"level 9 brackets", "[5+(3x+2)][5-(3x+2)]", P({21, -12, -9})},
    {"level 9 parentheses", "(5+3x+2)(5-3x-2)", P({21, -12, -9})},
    {"level 9 final", "(3x+7)(3-3x)", P({21, -12, -9})},
    {"level 9, squares of x", "25x²-(2+x)²", P({-4, -4, 24})},
    {"level 9, a square last", "(7-2x)²-9x²", P({49, -28, -5})},

    {"x", "x", P({0, 1})},
    {"minus x", "-x", P({0, -1})},
    {"plus in front", "+3", P({3})},
    {"minus a bracket", "-(3x+2)", P({-2, -3})},
    {"zero", "0", P({})},
    {"terms that cancel", "x-x", P({})},
    {"leading zeros", "007", P({7})},
    {"number times a bracket", "2(x+1)", P({2, 2})},
    {"x times a bracket", "x(x+1)", P({0, 1, 1})},
    {"bracket times x", "(x+1)x", P({0, 1, 1})},
    {"x times x", "xx", P({0, 0, 1})},
    {"Unicode minus", "(x+1)(x\u22122)", P({-2, -1, 1})},
    {"multiplication sign", "2×(x+1)", P({2, 2})},
    {"square of x only", "3x²", P({0, 0, 3})},
    {"square of a bracket", "(3x)²", P({0, 0, 9})},
    {"minus binds looser than the square", "-3²", P({-9})},
    {"caret square", "x^2+1", P({1, 0, 1})},
    {"caret cube", "(x+1)^3", P({1, 3, 3, 1})},
    {"power 0", "(x+1)^0", P({1})},
    {"square twice", "x²²", P({0, 0, 0, 0, 1})},
    {"sign after a product sign", "3×-5", P({-15})},
    {"sign after a sign", "2x+-5", P({-5, 2})},
    {"two minus signs", "--x", P({0, 1})},
    {"square brackets alone", "[x+1]", P({1, 1})},
    {"brackets in brackets", "[(x)]", P({0, 1})},
    {"as deep as allowed", Nested(reading::MaxDepth), P({0, 1})},
    {"the highest degree", "x^8", P({0, 0, 0, 0, 0, 0, 0, 0, 1})},
    {"the largest number", "9223372036854775807", P({Largest})},
    {"the lowest number", "-9223372036854775807", P({-Largest})},
    {"a huge power of 1", "1^99999999999", P({1})},

    {"blanks around signs", "3 (2x + 5)", P({15, 6})},
    {"blank inside a number", "1 000", P({1000})},
    {"tab", "x\t+1", P({1, 1})},
    {"no-break space", "x\u00a0+1", P({1, 1})},
    {"narrow no-break space", "x\u202f+1", P({1, 1})},
    {"blank before the square", "x ²", P({0, 0, 1})},
    {"blank after the caret", "x^ 2", P({0, 0, 1})},
};

// One text that must be refused. Reason, position and character are compared separately, so a
// refusal for the wrong reason or at the wrong place fails too.
struct RefusalCase {
    const char* name;
    // A std::string and not a char pointer, so that the row with a NUL, written with the s suffix,
    // keeps the characters after it.
    std::string text;
    Reason reason;
    // Counted in bytes from 0, not in characters. The product sign takes two bytes in UTF-8, so in
    // "2×" the missing term is at 3, the end of the text.
    std::size_t offset;
    // The character not recognised, for Reason::UnknownCharacter.
    char32_t character = 0;
};

// The offsets fix which spot is blamed. A missing term is where it should have begun, "3x+" at 3;
// an unclosed parenthesis is at its opening, "3(2x+5" at 1; a sum out of range is at its sign, 19
// digits in. With nine factors of five bytes each, the ninth starts at 40. Length is judged before
// content: a megabyte of digits is TooLong, not NumberTooLarge.
const std::vector<RefusalCase> RefusalCases = {
    {"empty", "", Reason::Empty, 0},
    {"blanks only", " \t ", Reason::Empty, 0},
    {"plus alone", "+", Reason::MissingTerm, 1},
    {"minus alone", "-", Reason::MissingTerm, 1},
    {"equals alone", "=", Reason::UnknownCharacter, 0, U'='},
    {"equals in front", "=3(2x+5)", Reason::UnknownCharacter, 0, U'='},
    {"sign at the end", "3x+", Reason::MissingTerm, 3},
    {"product sign at the end", "2×", Reason::MissingTerm, 3},
    {"product sign in front", "×3", Reason::MissingTerm, 0},
    {"two product signs", "2**3", Reason::MissingTerm, 2},
    {"empty parentheses", "()", Reason::MissingTerm, 1},
    {"square alone", "²", Reason::MissingTerm, 0},
    {"opening alone", "(", Reason::MissingTerm, 1},
    {"parenthesis not closed", "3(2x+5", Reason::UnclosedParenthesis, 1},
    {"bracket not closed", "[x+1", Reason::UnclosedBracket, 0},
    {"parenthesis not opened", "x+1)", Reason::UnopenedParenthesis, 3},
    {"closing first", ")x(", Reason::UnopenedParenthesis, 0},
    {"bracket not opened", "x]", Reason::UnopenedBracket, 1},
    {"parenthesis closed by a bracket", "(x]", Reason::MismatchedBrackets, 2},
    {"bracket closed by a parenthesis", "[(x+1)+2)", Reason::MismatchedBrackets, 8},
    {"number after x", "x2", Reason::MisplacedNumber, 1},
    {"number after a bracket", "(x+1)3", Reason::MisplacedNumber, 5},
    {"caret alone", "x^", Reason::MissingExponent, 1},
    {"caret then x", "x^x", Reason::MissingExponent, 1},
    {"capital X", "2X+1", Reason::UnknownCharacter, 1, U'X'},
    {"decimal comma", "3,5x", Reason::UnknownCharacter, 1, U','},
    {"decimal point", "2.5", Reason::UnknownCharacter, 1, U'.'},
    {"division", "6x/3", Reason::UnknownCharacter, 2, U'/'},
    {"a letter", "2y", Reason::UnknownCharacter, 1, U'y'},
    {"emoji", "x+\U0001F600", Reason::UnknownCharacter, 2, U'\U0001F600'},
    {"Hebrew letter", "\u05d0+1", Reason::UnknownCharacter, 0, U'\u05d0'},
    {"superscript three", "x\u00b3", Reason::UnknownCharacter, 1, U'\u00b3'},
    {"right-to-left mark", "x\u200f+1", Reason::UnknownCharacter, 1, U'\u200F'},
    {"zero-width space", "2\u200bx", Reason::UnknownCharacter, 1, U'\u200B'},
    {"byte-order mark", "\ufeffx", Reason::UnknownCharacter, 0, U'\uFEFF'},
    {"bell", "x\a", Reason::UnknownCharacter, 1, U'\a'},
    {"line feed", "x\n+1", Reason::UnknownCharacter, 1, U'\n'},
    {"nul", "x\0+1"s, Reason::UnknownCharacter, 1, U'\0'},
    {"em space", "x\u2003+1", Reason::UnknownCharacter, 1, U'\u2003'},
    {"combining accent", "x\u0301", Reason::UnknownCharacter, 1, U'\u0301'},
    {"private use", "\U000F0000", Reason::UnknownCharacter, 0, U'\U000F0000'},
    {"stray continuation byte", "x+\x80", Reason::InvalidText, 2},
    {"byte FF", "\xff", Reason::InvalidText, 0},
    {"overlong slash", "\xc0\xaf", Reason::InvalidText, 0},
    {"overlong three bytes", "\xe0\x80\xaf", Reason::InvalidText, 0},
    {"surrogate", "\xed\xa0\x80", Reason::InvalidText, 0},
    {"above U+10FFFF", "\xf4\x90\x80\x80", Reason::InvalidText, 0},
    {"cut short", "x\xe2\x88", Reason::InvalidText, 1},
    {"cut short inside a number", "12\xc3", Reason::InvalidText, 2},
    {"a number too large", "9223372036854775808", Reason::NumberTooLarge, 0},
    {"a huge number", "3x+" + std::string(200, '9'), Reason::NumberTooLarge, 3},
    {"a sum too large", "9223372036854775807+1", Reason::ResultTooLarge, 19},
    {"a difference onto the lowest int64", "-9223372036854775807-1", Reason::ResultTooLarge, 20},
    {"a square too large", "3037000500²", Reason::ResultTooLarge, 10},
    {"a power too large", "2^63", Reason::ResultTooLarge, 1},
    {"a product too large", "4611686018427387904×2", Reason::ResultTooLarge, 19},
    {"degree 9", "x^9", Reason::DegreeTooHigh, 1},
    {"a huge power of x", "x^99999999999", Reason::DegreeTooHigh, 1},
    {"nine factors", "(x+1)(x+1)(x+1)(x+1)(x+1)(x+1)(x+1)(x+1)(x+1)", Reason::DegreeTooHigh, 40},
    {"too deep", Nested(reading::MaxDepth + 1), Reason::TooDeep, 16},
    {"only openings", std::string(reading::MaxLength, '('), Reason::TooDeep, 16},
    {"one character too many", "1" + std::string(reading::MaxLength - 1, '+') + "1",
     Reason::TooLong, 0},
    {"too many two-byte characters", std::string(reading::MaxLength + 1, 'x') + "²",
     Reason::TooLong, 0},
    {"a megabyte", std::string(1 << 20, '1'), Reason::TooLong, 0},
};

// A row as separate texts, with the outcome written the way Describe prints it, so that values and
// refusals fit in one table.
struct JoinedCase {
    const char* name;
    std::vector<std::string> pieces;
    QString reading;  // the polynomial's text, or Describe()'s
};

// Pieces are read as one expression, but an edge between two pieces still parts numbers: "2" and
// "3x+2" do not make 23x+2. Other tokens may span the edge, as "x^" and "2" give x². Neighbouring
// factors multiply, so with the sign box empty (2x+3)[(x-4)(5+x)] has degree 3. An error's byte
// counts from the start of its own piece, not of the row.
const std::vector<JoinedCase> JoinedCases = {
    {"level 1 products", {"3", "×", "2x", "+", "3", "×", "5"}, "6x+15"},
    {"level 1, minus typed in a box", {"3", "×", "2x", "+", "3", "×", "-5"}, "6x-15"},
    {"level 2 brackets", {"(2x+3)", "[", "(x-4)", "+", "(5+x)", "]"}, "4x²+8x+3"},
    {"level 2 brackets, parentheses left out", {"(2x+3)", "[", "x-4", "+", "5+x", "]"}, "4x²+8x+3"},
    {"level 2 parentheses", {"(2x+3)", "(", "x-4+5+x", ")"}, "4x²+8x+3"},
    {"level 7 isolated terms first", {"2", "(3x+2)", "-", "(3x+2)(5x+1)"}, "-15x²-7x+2"},
    {"level 9 brackets",
     {"[", "5", "+", "(3x+2)", "]", "[", "5", "-", "(3x+2)", "]"},
     "-9x²-12x+21"},
    {"level 9 parentheses", {"(", "5+3x+2", ")", "(", "5-3x-2", ")"}, "-9x²-12x+21"},
    {"sign in the wrong box", {"(2x+3)", "[", "(x-4)+", "", "(5+x)", "]"}, "4x²+8x+3"},
    {"a caret and its exponent apart", {"x^", "2"}, "x²"},
    {"empty pieces", {"", "x", "", "", "+1", ""}, "x+1"},
    {"no pieces", {}, "Empty (piece 0, byte 0)"},
    {"empty boxes", {"", "", ""}, "Empty (piece 0, byte 0)"},
    // Two boxes side by side are two numbers, not one.
    {"two numbers in two boxes", {"2", "3x+2"}, "MisplacedNumber (piece 1, byte 0)"},
    {"the last box left empty",
     {"3", "×", "2x", "+", "3", "×", ""},
     "MissingTerm (piece 6, byte 0)"},
    // What the row shows, read as it stands: an empty box is for the caller to
    // notice. Here 3×+3×5, and a product of the two factors.
    {"a box left empty before a sign", {"3", "×", "", "+", "3", "×", "5"}, "45"},
    {"the sign box left empty", {"(2x+3)", "[", "(x-4)", "", "(5+x)", "]"}, "2x^3+5x²-37x-60"},
    {"a box that closes the bracket",
     {"(2x+3)", "[", "(x-4", "+", "(5+x)", "]"},
     "MismatchedBrackets (piece 5, byte 0)"},
    {"an unknown character in a box",
     {"3", "×", "2x", "+", "3", "×", "5?"},
     "UnknownCharacter U+003F (piece 6, byte 1)"},
    {"not closed, at the opening",
     {"(2x+3)", "[", "(x-4)", "+", "(5+x)"},
     "UnclosedBracket (piece 1, byte 0)"},
    {"the end is after the last piece", {"3", "×", "2x", "+"}, "MissingTerm (piece 3, byte 1)"},
};

struct BlankCase {
    const char* name;
    std::vector<std::string> pieces;
    // Index of the first piece that holds a blank, or nullopt if none does. With blanks in pieces
    // 2 and 4 the answer is 2.
    std::optional<std::size_t> blankPiece;
};

// Blanks have to be found even where the text cannot be read, and also after the spot that makes
// it unreadable, as in "3?(2x +5)". A reader that stopped looking at its first error would fail
// those rows. An em space does not count: RefusalCases has it as an unknown character.
const std::vector<BlankCase> BlankCases = {
    {"no blank", {"3(2x+5)"}, std::nullopt},
    {"a space", {"3 (2x+5)"}, 0},
    {"a trailing space", {"3(2x+5) "}, 0},
    {"a tab", {"\t3(2x+5)"}, 0},
    {"a no-break space", {"3(2x+5)\u00a0"}, 0},
    {"a narrow no-break space", {"3\u202f(2x+5)"}, 0},
    {"a blank in a text not read", {"3 (2x+5"}, 0},
    {"a blank after an unknown character", {"3?(2x +5)"}, 0},
    {"a blank after invalid bytes", {"3\xff(2x +5)"}, 0},
    {"an em space is no blank", {"3\u2003(2x+5)"}, std::nullopt},
    {"blanks only", {"  "}, 0},
    {"the first box with a blank", {"(2x+3)", "[", "(x-4) ", "+", "(5+x) ", "]"}, 2},
    {"a row without one", {"(2x+3)", "[", "(x-4)", "+", "(5+x)", "]"}, std::nullopt},
};

}  // namespace

// Qt Test calls a slot ending in _data first and then the slot of the same name once for each row
// it made. Both slots of a pair must name the same table, or the test would take its case from the
// wrong one.
class TestParser : public QObject {
    Q_OBJECT

  private slots:
    void reads_data() { testing::RowPerCase(ReadCases); }
    void reads() {
        const ReadCase& c = testing::CaseOfRow(ReadCases);
        const Reading reading = reading::Read(c.text);
        // Stays ahead of the next check: a refusal's description differs from any polynomial's
        // text, and QCOMPARE leaves the function when it fails, so Value() is not null below.
        QCOMPARE(Describe(reading), Q(c.value.Text()));
        // Compares the polynomials themselves too, since equal texts alone would prove only as
        // much as Text() does.
        QVERIFY(*reading.Value() == c.value);
    }

    void refuses_data() { testing::RowPerCase(RefusalCases); }
    void refuses() {
        const RefusalCase& c = testing::CaseOfRow(RefusalCases);
        const Reading reading = reading::Read(c.text);
        // Leaves the function if the text was read after all, with the polynomial in the message;
        // the lines below dereference Error().
        QVERIFY2(reading.Error() != nullptr, qPrintable(Describe(reading)));
        QCOMPARE(reading.Error()->reason, c.reason);
        // Rows with another reason leave character at 0, so this also requires the reader to
        // report 0 there.
        QCOMPARE(reading.Error()->character, c.character);
        // Read gets a single text, so an error can only lie in piece 0.
        QCOMPARE(reading.Error()->piece, std::size_t{0});
        QCOMPARE(reading.Error()->offset, c.offset);
    }

    void readsJoinedPieces_data() { testing::RowPerCase(JoinedCases); }
    void readsJoinedPieces() {
        const JoinedCase& c = testing::CaseOfRow(JoinedCases);
        // One comparison serves both outcomes. The temporary views last until the end of this
        // statement, which is long enough because Describe returns its own string.
        QCOMPARE(Describe(reading::ReadJoined(Views(c.pieces))), c.reading);
    }

    void findsBlanks_data() { testing::RowPerCase(BlankCases); }
    void findsBlanks() {
        const BlankCase& c = testing::CaseOfRow(BlankCases);
        // Whether the pieces could be read is not checked, as some rows hold broken expressions on
        // purpose.
        const Reading reading = reading::ReadJoined(Views(c.pieces));
        QCOMPARE(reading.blankPiece, c.blankPiece);
        // The short question and the index must agree: HasBlank() is true exactly when a piece was
        // named.
        QCOMPARE(reading.HasBlank(), c.blankPiece.has_value());
    }

    // Blanks change nothing of the value: a row with a blank reads as without.
    void blanksAreSkipped() {
        const Reading with = reading::Read(" ( 2x + 3 ) [ ( x - 4 ) + ( 5 + x ) ] ");
        const Reading without = reading::Read("(2x+3)[(x-4)+(5+x)]");
        // Both flags are checked before the values, so that the comparison really is between a
        // text with noticed blanks and one without.
        QVERIFY(with.HasBlank());
        QVERIFY(!without.HasBlank());
        QCOMPARE(Describe(with), Describe(without));
    }

    // For many exercises of every level, the statement, every form of every
    // row that the program accepts, as the row reads on screen, and every row
    // of the worksheets' correction read as one polynomial; the evaluator of
    // the tests agrees with the statement's reading.
    void everyAcceptedRowReadsAsTheStatement() {
        // The counter is eight bits wide and wraps from 255 to 0, so the loop ends only while
        // LastLevel is below 255.
        for (std::uint8_t level = levels::FirstLevel; level <= levels::LastLevel; ++level) {
            for (std::uint32_t seed = 0; seed < 500; ++seed) {
                // Makes every run draw the same exercises. Level 3 with seed 7 gives 73; as long
                // as levels have one digit, no two pairs share a number.
                toolkit::Seed(seed * 10 + level);
                const levels::Exercise exercise = levels::Draw(level);
                const std::string statementText = levels::Statement(exercise);
                const std::string context = "level " + std::to_string(level) + ": " + statementText;
                const Reading statement = reading::Read(statementText);
                // Must come before the next line, which dereferences Value(). The generated
                // statement must also be free of blanks.
                QVERIFY2(statement.Value() != nullptr && !statement.HasBlank(), context.c_str());
                const Polynomial& value = *statement.Value();
                // Rules out a statement that collapses to a constant or to zero, and keeps to the
                // degrees the comparison at seven points below is enough for.
                QVERIFY2(value.Degree() >= 1 && value.Degree() <= 2, context.c_str());
                // Two polynomials of degree 2 or less that agree at three points are equal, so
                // seven points leave no room for a wrong coefficient.
                for (long long x = -3; x <= 3; ++x) {
                    // If the evaluator gives no value, LLONG_MIN takes its place. The small
                    // numbers of the exercises do not come near it, so the comparison then fails
                    // instead of passing unnoticed.
                    QCOMPARE(testing::Evaluate(statementText, x).value_or(LLONG_MIN),
                             ValueAt(value, x));
                }
                for (const levels::Row& row : levels::Rows(exercise)) {
                    // Each entry is one full set of texts for the row's boxes; put into the row,
                    // it must give the statement's polynomial.
                    for (const levels::Typed& typed : row.accepted) {
                        const Reading read = reading::ReadJoined(Views(row, typed));
                        QVERIFY2(
                            read.Value() != nullptr && *read.Value() == value && !read.HasBlank(),
                            qPrintable(Q(context) + " = " + Describe(read)));
                    }
                }
                for (const std::string& line : levels::CorrectionRows(exercise)) {
                    // Only the value counts for a correction line; unlike the accepted rows, it is
                    // not checked for blanks.
                    const Reading read = reading::Read(line);
                    QVERIFY2(read.Value() != nullptr && *read.Value() == value,
                             qPrintable(Q(context) + " = " + Q(line) + " = " + Describe(read)));
                }
            }
        }
    }
};

// Runs the tests without creating an application object. The include after it brings in the code
// moc generates for a Q_OBJECT class declared in a .cpp file.
QTEST_APPLESS_MAIN(TestParser)
#include "tst_parser.moc"
