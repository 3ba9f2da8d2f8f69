#include "fiche/worksheet.h"

#include <array>
#include <charconv>
#include <random>
#include <system_error>

#include "toolkit/draw.h"

namespace fiche {
namespace {

using levels::FirstLevel;
using levels::LastLevel;

std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Decimal digits only, no sign: from_chars alone would take a leading "-".
template <typename Number>
std::optional<Number> Digits(std::string_view text) {
    if (text.empty() || text.front() < '0' || text.front() > '9') {
        return std::nullopt;
    }
    Number value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, 10);
    if (error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::uint8_t> Level(std::string_view text) {
    const std::optional<int> level = Digits<int>(Trimmed(text));
    if (!level || *level < FirstLevel || *level > LastLevel) {
        return std::nullopt;
    }
    return static_cast<std::uint8_t>(*level);
}

// One item of a list of levels, "5" or "2-6", added to the set.
bool AddItem(std::string_view item, std::array<bool, LastLevel + 1>& chosen) {
    const std::size_t dash = item.find('-');
    const std::optional<std::uint8_t> first = Level(item.substr(0, dash));
    const std::optional<std::uint8_t> last =
        dash == std::string_view::npos ? first : Level(item.substr(dash + 1));
    if (!first || !last || *first > *last) {
        return false;
    }
    for (int level = *first; level <= *last; ++level) {
        chosen[level] = true;
    }
    return true;
}

// "1, 4 et 9": the items joined by commas, the last by "et".
std::string JoinedInFrench(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) {
            text += i + 1 == items.size() ? " et " : ", ";
        }
        text += items[i];
    }
    return text;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ParseLevels(std::string_view text) {
    std::array<bool, LastLevel + 1> chosen{};
    for (;;) {
        const std::size_t comma = text.find(',');
        if (!AddItem(text.substr(0, comma), chosen)) {
            return std::nullopt;
        }
        if (comma == std::string_view::npos) {
            break;
        }
        text.remove_prefix(comma + 1);
    }
    std::vector<std::uint8_t> levels;
    for (std::uint8_t level = FirstLevel; level <= LastLevel; ++level) {
        if (chosen[level]) {
            levels.push_back(level);
        }
    }
    return levels;
}

std::optional<int> ParseWholeNumber(std::string_view text, int lowest, int highest) {
    const std::optional<int> number = Digits<int>(Trimmed(text));
    if (!number || *number < lowest || *number > highest) {
        return std::nullopt;
    }
    return number;
}

std::optional<int> ParseCount(std::string_view text) {
    return ParseWholeNumber(text, FewestExercises, MostExercises);
}

bool IsEmptyField(std::string_view text) {
    return Trimmed(text).empty();
}

std::optional<std::uint32_t> ParseSeed(std::string_view text) {
    return Digits<std::uint32_t>(Trimmed(text));
}

bool IsTitle(std::string_view text) {
    std::size_t characters = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            return false;
        }
        // Continuation bytes of UTF-8 do not start a character.
        characters += (byte & 0xc0) != 0x80;
    }
    return characters <= LongestTitle;
}

std::variant<Request, std::string_view> ReadRequest(const RequestTexts& texts,
                                                    std::uint32_t drawnSeed) {
    const std::optional<std::vector<std::uint8_t>> levels = ParseLevels(texts.levels);
    if (!levels) {
        return WrongLevels;
    }
    const std::optional<int> count = ParseCount(texts.count);
    if (!count) {
        return WrongCount;
    }
    const bool seedGiven = !IsEmptyField(texts.seed);
    const std::optional<std::uint32_t> seed = seedGiven ? ParseSeed(texts.seed) : drawnSeed;
    if (!seed) {
        return WrongSeed;
    }
    if (!IsTitle(texts.title)) {
        return WrongTitle;
    }
    return Request{.levels = *levels, .count = *count, .seed = *seed, .title = texts.title};
}

std::uint32_t NewSeed() {
    std::random_device device;
    return device();
}

std::vector<std::uint8_t> LevelsInTurn(const std::vector<std::uint8_t>& levels, int count) {
    std::vector<std::uint8_t> turn;
    if (levels.empty() || count <= 0) {
        return turn;
    }
    turn.reserve(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
        turn.push_back(levels[i * levels.size() / static_cast<std::size_t>(count)]);
    }
    return turn;
}

std::vector<levels::Exercise> DrawExercises(const Request& request) {
    const toolkit::SeededAside aside(request.seed);
    std::vector<levels::Exercise> exercises;
    for (const std::uint8_t level : LevelsInTurn(request.levels, request.count)) {
        exercises.push_back(levels::Draw(level));
    }
    return exercises;
}

Worksheet MakeWorksheet(const Request& request) {
    Worksheet sheet{.title = request.title, .seed = request.seed, .levels = request.levels};
    for (const levels::Exercise& exercise : DrawExercises(request)) {
        sheet.exercises.push_back({.level = levels::LevelOf(exercise),
                                   .statement = levels::Statement(exercise),
                                   .rows = levels::CorrectionRows(exercise)});
    }
    return sheet;
}

std::vector<LevelRun> LevelRuns(const std::vector<std::uint8_t>& levels) {
    std::vector<LevelRun> runs;
    for (std::size_t i = 0; i < levels.size();) {
        std::size_t end = i + 1;
        while (end < levels.size() && levels[end] == levels[end - 1] + 1) {
            ++end;
        }
        if (end - i >= 3) {
            runs.push_back({levels[i], levels[end - 1]});
            i = end;
        } else {
            runs.push_back({levels[i], levels[i]});
            ++i;
        }
    }
    return runs;
}

std::string LevelsText(const std::vector<std::uint8_t>& levels) {
    // Runs read as ranges: "1 à 3".
    std::vector<std::string> items;
    for (const LevelRun& run : LevelRuns(levels)) {
        std::string item = std::to_string(run.first);
        if (run.last != run.first) {
            item += " à " + std::to_string(run.last);
        }
        items.push_back(std::move(item));
    }
    const bool one = levels.size() == 1;
    return (one ? "niveau " : "niveaux ") + JoinedInFrench(items);
}

std::string CountText(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " exercice" : " exercices");
}

}  // namespace fiche
