// The desktop's logic, as the browser edition's parity test reads it: for
// every level and many seeds, one line of JSON with the exercise drawn from that
// seed (statement, window, rows as they read, what they accept and the form
// "Voir la ligne" shows, the correction) and trials, each a row typed right
// or with one box changed, with the verdict of the row's check and the
// second line of a refusal. The test draws the same exercises in the
// WebAssembly module and puts the same trials to it.
//   zorbelin_web_parity [seeds per level]     10000 when not given
//
// With "screens", one line of JSON with what the screens decide, which the
// screens' parity test finds again on the page: each level screen's captions
// in every mode and at every level, what a screen reader says of its boxes,
// when "Voir la ligne" is offered, and "Lancer" on odd level texts.
//   zorbelin_web_parity screens

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "accueil/screen_rules.h"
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
    const std::optional<help::Explanation> why =
        verdict ? help::Explain(exercise, row, levels::Rows(exercise)[row], typed) : std::nullopt;
    return "[" + std::to_string(row) + "," + Texts(typed) + "," + (verdict ? "false" : "true") +
           "," + Quoted(verdict.value_or("")) + "," + Quoted(why ? why->line : "") + "," +
           Quoted(why ? why->mistake->id : "") + "]";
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
                           ",\"shown\":" + Texts(help::RowToShow(levels::Rows(exercise)[r])) + "}");
    }
    const auto asIs = [](const std::string& json) { return json; };
    return "{\"level\":" + std::to_string(level) + ",\"seed\":" + std::to_string(seed) +
           ",\"window\":" + Quoted(levels::NameOf(levels::WindowOf(exercise))) +
           ",\"statement\":" + Quoted(levels::Statement(exercise)) +
           ",\"rows\":" + List(rowsJson, asIs) +
           ",\"correction\":" + Texts(levels::CorrectionRows(exercise)) +
           ",\"trials\":" + List(trials, asIs) + "}";
}

std::string Bool(bool value) {
    return value ? "true" : "false";
}

std::string Spoken(levels::Window window, bool filled) {
    const std::vector<std::vector<levels::Box>>& rows = levels::BoxesOf(window);
    std::vector<std::string> rowsJson;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        std::vector<std::string> boxes;
        for (std::size_t b = 0; b < rows[r].size(); ++b) {
            const accueil::SpokenBox spoken = accueil::Spoken(window, r, b, filled);
            boxes.push_back("{\"box\":" + Quoted(rows[r][b].name) +
                            ",\"name\":" + Quoted(spoken.name) +
                            ",\"description\":" + Quoted(spoken.description) + "}");
        }
        rowsJson.push_back(List(boxes, [](const std::string& json) { return json; }));
    }
    return List(rowsJson, [](const std::string& json) { return json; });
}

// A level screen: its first caption, then for each mode the caption it takes
// as it shows at each level from 0 to 12 (null: it keeps the one it has).
std::string Screen(levels::Window window) {
    std::string captions = "{";
    const std::pair<const char*, accueil::TrainingState> modes[] = {
        {"choice", {}}, {"increasing", {.IncreasingMode = true}}, {"random", {.RandomMode = true}}};
    for (const auto& [mode, base] : modes) {
        std::vector<std::string> byLevel;
        for (int level = 0; level <= 12; ++level) {
            accueil::TrainingState state = base;
            state.Level = static_cast<std::uint8_t>(level);
            const std::optional<std::string> caption = accueil::CaptionOnShowing(window, state);
            byLevel.push_back(caption ? Quoted(*caption) : "null");
        }
        captions += std::string(captions.size() > 1 ? "," : "") + "\"" + mode +
                    "\":" + List(byLevel, [](const std::string& json) { return json; });
    }
    captions += "}";
    return "{\"name\":" + Quoted(levels::NameOf(window)) +
           ",\"firstCaption\":" + Quoted(accueil::FirstCaption(window)) +
           ",\"captions\":" + captions + ",\"spoken\":" + Spoken(window, false) +
           ",\"spokenFilled\":" + Spoken(window, true) + "}";
}

// "Lancer" on each text, from the state the mode's radio button sets.
std::string Launches(const char* mode, const accueil::TrainingState& chosen) {
    static const std::vector<std::string> texts = {
        "1",      "2",           "3",          "4",
        "5",      "6",           "7",          "8",
        "9",      "0",           "10",         "12",
        "256",    "257",         "-255",       "+5",
        " 5",     "5 ",          "1.5",        "abc",
        "",       "99999999999", "2147483648", "\u0663",
        "\uff15", "0x5",         "1e1",        "-0",
        "00009",  "\u00a05",     "x\u00b2",    "\u062a\u0645\u0627\u0645"};
    std::vector<std::string> launches;
    for (const std::string& text : texts) {
        accueil::TrainingState state = chosen;
        const accueil::LaunchOutcome outcome = accueil::Launch(state, text);
        const char* then = "stayHome";
        switch (outcome.then) {
            case accueil::LaunchOutcome::Then::Refuse:
                then = "refuse";
                break;
            case accueil::LaunchOutcome::Then::Congratulate:
                then = "congratulate";
                break;
            case accueil::LaunchOutcome::Then::Show:
                then = "show";
                break;
            case accueil::LaunchOutcome::Then::StayHome:
                break;
        }
        launches.push_back("{\"text\":" + Quoted(text) + ",\"then\":\"" + then +
                           "\",\"message\":" + Quoted(outcome.message) + ",\"screen\":" +
                           Quoted(outcome.screen ? levels::NameOf(*outcome.screen) : "") +
                           ",\"level\":" + std::to_string(state.Level) + "}");
    }
    return "\"" + std::string(mode) +
           "\":" + List(launches, [](const std::string& json) { return json; });
}

std::string ScreenRules() {
    std::vector<std::string> offers;
    for (int refusals = 0; refusals <= 5; ++refusals) {
        offers.push_back(Bool(accueil::OffersTheRow(refusals)));
    }
    const auto asIs = [](const std::string& json) { return json; };
    return "{\"screens\":" + List(levels::Windows, Screen) + ",\"offers\":" + List(offers, asIs) +
           ",\"launches\":{" + Launches("choice", {}) + "," +
           Launches("increasing",
                    {.SuccessCount = accueil::SuccessesPerLevel, .IncreasingMode = true}) +
           "}}";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "screens") {
        std::cout << ScreenRules() << '\n';
        return 0;
    }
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
