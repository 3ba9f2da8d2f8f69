// The desktop's logic, as the browser edition's parity test reads it: for
// every level and many seeds, one line of JSON with the exercise drawn from that
// seed (statement, window, rows as they read, what they accept and the form
// "Voir la ligne" shows, the correction) and trials, each a row typed right
// or with one box changed, with the verdict of the row's check and the
// second line of a refusal. The test draws the same exercises in the
// WebAssembly module and puts the same trials to it.
//   zorbelin_web_parity [seeds per level]     10000 when not given

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "help/explain.h"
#include "levels/catalogue.h"
#include "toolkit/draw.h"

namespace {

std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    out += escaped;
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

template <typename Items, typename Write>
std::string List(const Items& items, Write write) {
    std::string out = "[";
    bool first = true;
    for (const auto& item : items) {
        if (!first) {
            out += ",";
        }
        first = false;
        out += write(item);
    }
    return out + "]";
}

std::string Texts(const std::vector<std::string>& texts) {
    return List(texts, [](const std::string& t) { return Quoted(t); });
}

std::string Piece(const levels::Piece& piece) {
    return piece.IsBox() ? "{\"box\":" + std::to_string(piece.box) + "}"
                         : "{\"text\":" + Quoted(piece.text) + "}";
}

// One box of a right answer changed, in one of the ways a pupil gets a box
// wrong: a character lost or added, a sign turned, the neighbour's text, a
// square, a capital, blanks, nothing at all.
std::string Mutated(const levels::Typed& right, std::size_t box, unsigned kind) {
    std::string text = right[box];
    switch (kind % 8) {
        case 0:
            return text.empty() ? "x" : text.substr(0, text.size() - 1);
        case 1:
            return text + "x";
        case 2:
            return right[(box + 1) % right.size()];
        case 3: {
            const std::size_t sign = text.find_first_of("+-");
            if (sign == std::string::npos) {
                return "-" + text;
            }
            text[sign] = text[sign] == '+' ? '-' : '+';
            return text;
        }
        case 4:
            return "";
        case 5:
            return text + "\u00b2";
        case 6:
            for (char& c : text) {
                if (c == 'x') {
                    c = 'X';
                }
            }
            return text;
        default:
            return " " + text + " ";
    }
}

std::string Trial(const levels::Exercise& exercise, std::size_t row, const levels::Typed& typed) {
    const toolkit::Verdict verdict = levels::Check(exercise, row, typed);
    const std::string why = verdict ? help::Explain(exercise, row, typed).value_or("") : "";
    return "[" + std::to_string(row) + "," + Texts(typed) + "," + (verdict ? "false" : "true") +
           "," + Quoted(verdict.value_or("")) + "," + Quoted(why) + "]";
}

std::string Line(std::uint8_t level, std::uint32_t seed) {
    levels::Exercise exercise = [&] {
        const toolkit::SeededAside aside(seed);
        return levels::Draw(level);
    }();
    const std::vector<levels::Row> rows = levels::Rows(exercise);
    std::vector<std::string> trials;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (const levels::Typed& form : rows[r].accepted) {
            trials.push_back(Trial(exercise, r, form));
        }
        const levels::Typed& right = rows[r].accepted.front();
        for (std::size_t box = 0; box < right.size(); ++box) {
            const unsigned kind = seed + 7 * r + box;
            for (const unsigned k : {kind, kind + 3}) {
                levels::Typed typed = right;
                typed[box] = Mutated(right, box, k);
                trials.push_back(Trial(exercise, r, typed));
            }
        }
    }
    std::vector<std::string> rowsJson;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const levels::Row& row = rows[r];
        rowsJson.push_back("{\"reading\":" + List(row.reading, Piece) +
                           ",\"accepted\":" + List(row.accepted, Texts) + ",\"messages\":" +
                           List(row.messages, [](std::string_view m) { return Quoted(m); }) +
                           ",\"shown\":" + Texts(help::RowToShow(exercise, r)) + "}");
    }
    const auto asIs = [](const std::string& json) { return json; };
    return "{\"level\":" + std::to_string(level) + ",\"seed\":" + std::to_string(seed) +
           ",\"window\":" + Quoted(levels::NameOf(levels::WindowOf(exercise))) +
           ",\"statement\":" + Quoted(levels::Statement(exercise)) +
           ",\"rows\":" + List(rowsJson, asIs) +
           ",\"correction\":" + Texts(levels::CorrectionRows(exercise)) +
           ",\"trials\":" + List(trials, asIs) + "}";
}

}  // namespace

int main(int argc, char** argv) {
    const std::uint32_t seeds = argc > 1 ? static_cast<std::uint32_t>(std::stoul(argv[1])) : 10000;
    std::ios::sync_with_stdio(false);
    for (std::uint8_t level = levels::FirstLevel; level <= levels::LastLevel; ++level) {
        for (std::uint32_t i = 0; i < seeds; ++i) {
            // Spread over the 32 bits a seed may have.
            std::cout << Line(level, i * 2654435761u) << '\n';
        }
    }
    return 0;
}
