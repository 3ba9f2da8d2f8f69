#include "record/row_text.h"

#include <optional>
#include <vector>

#include "toolkit/draw.h"

namespace record {
namespace {

// The draws of the exercises whose rows lend their reading, the same every
// time.
constexpr std::uint32_t ReadingSeed = 2026;
// Enough draws for each way a level's statements open.
constexpr int DrawsForAReading = 64;

// Where a statement's first or last group ends or begins: the sign, outside
// any bracket, that cuts "(3x+2)(5x+1)+6x+4" after its product; npos for none.
std::size_t CutAfterFirstGroup(const std::string& statement) {
    int depth = 0;
    for (std::size_t i = 0; i < statement.size(); ++i) {
        const char c = statement[i];
        depth += (c == '(' || c == '[') - (c == ')' || c == ']');
        if (depth == 0 && i > 0 && (c == '+' || c == '-')) {
            return i;
        }
    }
    return std::string::npos;
}

std::size_t CutBeforeLastGroup(const std::string& statement) {
    int depth = 0;
    for (std::size_t i = statement.size(); i-- > 1;) {
        const char c = statement[i];
        depth += (c == ')' || c == ']') - (c == '(' || c == '[');
        if (depth == 0 && (c == '+' || c == '-')) {
            return i;
        }
    }
    return std::string::npos;
}

std::string FirstGroup(const std::string& statement) {
    return statement.substr(0, CutAfterFirstGroup(statement));
}

std::string LastGroup(const std::string& statement) {
    const std::size_t cut = CutBeforeLastGroup(statement);
    return cut == std::string::npos ? statement : statement.substr(cut + 1);
}

// Two statements of a level read in the same order when they open alike:
// a product first, or the isolated terms first.
bool OpenAlike(const std::string& a, const std::string& b) {
    return (!a.empty() && a.front() == '(') == (!b.empty() && b.front() == '(');
}

// The row's reading for the pupil's statement: that of an exercise of the
// level that opens as it does, where a text standing for a whole group of
// the statement (the product the row repeats) is the pupil's group.
std::optional<std::vector<levels::Piece>> ReadingFor(const RowTyped& row) {
    if (row.level < levels::FirstLevel || row.level > levels::LastLevel) {
        return std::nullopt;
    }
    const auto level = static_cast<std::uint8_t>(row.level);
    if (row.row >= levels::RowCount(*levels::WindowOf(level))) {
        return std::nullopt;
    }
    const toolkit::SeededAside aside(ReadingSeed);
    levels::Exercise like = levels::Draw(level);
    for (int draw = 1;
         draw < DrawsForAReading && !OpenAlike(levels::Statement(like), row.statement); ++draw) {
        like = levels::Draw(level);
    }
    const std::string drawn = levels::Statement(like);
    std::vector<levels::Piece> reading = levels::Rows(like)[row.row].reading;
    for (levels::Piece& piece : reading) {
        if (piece.IsBox()) {
            continue;
        }
        if (piece.text == FirstGroup(drawn)) {
            piece.text = FirstGroup(row.statement);
        } else if (piece.text == LastGroup(drawn)) {
            piece.text = LastGroup(row.statement);
        }
    }
    return reading;
}

}  // namespace

std::string RowText(const RowTyped& row, const levels::Typed& typed) {
    const auto text = [&typed](std::size_t box) {
        return box < typed.size() ? typed[box] : std::string();
    };
    std::string line = "= ";
    const std::optional<std::vector<levels::Piece>> reading = ReadingFor(row);
    if (!reading) {
        for (std::size_t box = 0; box < typed.size(); ++box) {
            line += (box ? " " : "") + text(box);
        }
        return line;
    }
    for (const levels::Piece& piece : *reading) {
        line += piece.IsBox() ? text(std::size_t(piece.box)) : piece.text;
    }
    return line;
}

}  // namespace record
