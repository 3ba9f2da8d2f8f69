#include "fiche/worksheet.h"

#include <array>
#include <charconv>
#include <random>
#include <system_error>

#include "toolkit/draw.h"
#include "toolkit/two_products.h"

namespace fiche {
namespace {

constexpr std::uint8_t FirstLevel = 1;
constexpr std::uint8_t LastLevel = 9;

// The multiplication sign of level 1's first row, where the window has a "x" label.
constexpr std::string_view Times = "\u00d7";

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

std::string SignText(bool plus) {
    return plus ? "+" : "-";
}

// Of a factor's two forms, the one with its x term first, unless that puts a
// minus sign in front of a positive constant: "(5x-1)", "(1-5x)", "(-5x-1)".
bool ConstantFirst(std::int16_t xCoefficient, std::int16_t constant) {
    return xCoefficient < 0 && constant > 0;
}

std::string PreferredFinal(const toolkit::TwoProducts& model) {
    const toolkit::TReducedFactor& r = model.ReducedFactor;
    return toolkit::FinalForms(model)[ConstantFirst(r.xCoefficient, r.constant) ? 1 : 0];
}

std::string Bracketed(const std::string& c, const std::string& p, const std::string& op,
                      const std::string& q) {
    return c + "[" + p + op + q + "]";
}

std::vector<std::string> RowsOf(const niv1::Level1Exercise& e) {
    const std::string k = std::to_string(e.k);
    return {k + std::string(Times) + e.aText + SignText(e.plus) + k + std::string(Times) + e.bText,
            niv1::Factorised(e)};
}

std::vector<std::string> RowsOf(const niv2::Exercise& e) {
    const niv2::Row1 r1 = niv2::ExpectedRow1(e);
    const niv2::Row2 r2 = niv2::ExpectedRow2(e);
    return {Bracketed(r1.Edit1, r1.Edit2, r1.Edit7, r1.Edit3), r2.Edit4 + "(" + r2.Edit5 + ")",
            PreferredFinal(e.model)};
}

// The first row keeps the statement's order: the product where it stands,
// the isolated terms written as n times C.
std::vector<std::string> RowsOf(const niv3::Exercise& e) {
    const niv3::Row1 r1 = niv3::ExpectedRow1(e);
    const std::string isolated = r1.Edit7 + r1.Edit8;
    const std::string product = niv3::ProductText(e);
    const niv3::Row2 r2 = niv3::ExpectedRow2(e);
    const niv3::Row3 r3 = niv3::ExpectedRow3(e);
    return {e.ProductFirst ? product + r1.Edit9 + isolated : isolated + r1.Edit9 + product,
            Bracketed(r2.Edit1, r2.Edit2, r2.Edit10, r2.Edit3), r3.Edit4 + "(" + r3.Edit5 + ")",
            PreferredFinal(e.model)};
}

std::vector<std::string> RowsOf(const niv4::Exercise& e) {
    const niv4::Row1 r1 = niv4::ExpectedRow1(e);
    const niv4::Row2 r2 = niv4::ExpectedRow2(e);
    const bool sumConstantFirst = ConstantFirst(e.SumFactor.xCoefficient, e.SumFactor.constant);
    const bool differenceConstantFirst =
        ConstantFirst(e.DifferenceFactor.xCoefficient, e.DifferenceFactor.constant);
    // ExpectedFinals lists the sum's two forms, each with the difference's two.
    const std::size_t final = (sumConstantFirst ? 2 : 0) + (differenceConstantFirst ? 1 : 0);
    return {"[" + r1.Edit1 + r1.Edit8 + r1.Edit9 + "][" + r1.Edit2 + r1.Edit7 + r1.Edit3 + "]",
            "(" + r2.Edit4 + ")(" + r2.Edit5 + ")", niv4::ExpectedFinals(e)[final]};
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

std::optional<int> ParseCount(std::string_view text) {
    const std::optional<int> count = Digits<int>(Trimmed(text));
    if (!count || *count < FewestExercises || *count > MostExercises) {
        return std::nullopt;
    }
    return count;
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
    const bool seedGiven = !Trimmed(texts.seed).empty();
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

AnyExercise DrawAt(std::uint8_t level) {
    if (level == 1) {
        return niv1::Draw();
    }
    if (level >= niv2::FirstLevel && level <= niv2::LastLevel) {
        return niv2::Draw(level);
    }
    if (level >= niv3::FirstLevel && level <= niv3::LastLevel) {
        return niv3::Draw(level);
    }
    return niv4::Draw();
}

std::uint8_t LevelOf(const AnyExercise& exercise) {
    struct {
        std::uint8_t operator()(const niv1::Level1Exercise&) const { return 1; }
        std::uint8_t operator()(const niv2::Exercise& e) const { return e.level; }
        std::uint8_t operator()(const niv3::Exercise& e) const { return e.level; }
        std::uint8_t operator()(const niv4::Exercise&) const { return niv4::Level; }
    } level;
    return std::visit(level, exercise);
}

std::string StatementOf(const AnyExercise& exercise) {
    return std::visit([](const auto& e) { return Statement(e); }, exercise);
}

std::vector<std::string> CorrectionRows(const AnyExercise& exercise) {
    return std::visit([](const auto& e) { return RowsOf(e); }, exercise);
}

std::vector<AnyExercise> DrawExercises(const Request& request) {
    const toolkit::SeededAside aside(request.seed);
    std::vector<AnyExercise> exercises;
    for (const std::uint8_t level : LevelsInTurn(request.levels, request.count)) {
        exercises.push_back(DrawAt(level));
    }
    return exercises;
}

Worksheet MakeWorksheet(const Request& request) {
    Worksheet sheet{.title = request.title, .seed = request.seed, .levels = request.levels};
    for (const AnyExercise& exercise : DrawExercises(request)) {
        sheet.exercises.push_back({.level = LevelOf(exercise),
                                   .statement = StatementOf(exercise),
                                   .rows = CorrectionRows(exercise)});
    }
    return sheet;
}

std::string LevelsText(const std::vector<std::uint8_t>& levels) {
    // Runs of three levels or more read as ranges: "1 à 3".
    std::vector<std::string> items;
    for (std::size_t i = 0; i < levels.size();) {
        std::size_t end = i + 1;
        while (end < levels.size() && levels[end] == levels[end - 1] + 1) {
            ++end;
        }
        if (end - i >= 3) {
            items.push_back(std::to_string(levels[i]) + " à " + std::to_string(levels[end - 1]));
        } else {
            for (std::size_t j = i; j < end; ++j) {
                items.push_back(std::to_string(levels[j]));
            }
        }
        i = end;
    }
    const bool one = levels.size() == 1;
    return (one ? "niveau " : "niveaux ") + JoinedInFrench(items);
}

std::string CountText(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " exercice" : " exercices");
}

}  // namespace fiche
