#include "devoir/assignment.h"

namespace devoir {
namespace {

// A whole number from 0 to 100, read as the worksheet reads its numbers;
// nothing for an empty field.
std::variant<std::optional<int>, std::string_view> ReadPassMark(std::string_view text) {
    if (fiche::IsEmptyField(text)) {
        return std::optional<int>();
    }
    const std::optional<int> mark = fiche::ParseWholeNumber(text, 0, 100);
    if (!mark) {
        return WrongPassMark;
    }
    return mark;
}

// Letters, digits, "-._~" and the comma of a list of levels stay; every
// other byte is %XX.
void AppendEncoded(std::string& out, std::string_view text) {
    constexpr std::string_view hex = "0123456789ABCDEF";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                           (byte >= '0' && byte <= '9') || c == '-' || c == '.' || c == '_' ||
                           c == '~' || c == ',';
        if (plain) {
            out += c;
        } else {
            out += '%';
            out += hex[byte >> 4];
            out += hex[byte & 0xf];
        }
    }
}

void AppendField(std::string& out, std::string_view name, std::string_view value) {
    out += '&';
    out += name;
    out += '=';
    AppendEncoded(out, value);
}

}  // namespace

std::variant<Assignment, std::string_view> ReadAssignment(const AssignmentTexts& texts,
                                                          std::uint32_t drawnSeed) {
    const std::variant<fiche::Request, std::string_view> sheet =
        fiche::ReadRequest(texts.sheet, drawnSeed);
    if (const auto* message = std::get_if<std::string_view>(&sheet)) {
        return *message;
    }
    const auto passMark = ReadPassMark(texts.passMark);
    if (const auto* message = std::get_if<std::string_view>(&passMark)) {
        return *message;
    }
    return Assignment{.sheet = std::get<fiche::Request>(sheet),
                      .passMark = std::get<std::optional<int>>(passMark)};
}

AssignmentTexts TextsOf(const Assignment& assignment) {
    // Runs as ranges, as a teacher writes them: "1,2-6,9".
    std::string levels;
    for (const fiche::LevelRun& run : fiche::LevelRuns(assignment.sheet.levels)) {
        if (!levels.empty()) {
            levels += ',';
        }
        levels += std::to_string(run.first);
        if (run.last != run.first) {
            levels += '-' + std::to_string(run.last);
        }
    }
    return {.sheet = {.levels = levels,
                      .count = std::to_string(assignment.sheet.count),
                      .seed = std::to_string(assignment.sheet.seed),
                      .title = assignment.sheet.title},
            .passMark = assignment.passMark ? std::to_string(*assignment.passMark) : ""};
}

std::string LinkQuery(const Assignment& assignment) {
    const AssignmentTexts texts = TextsOf(assignment);
    std::string query(LinkMark);
    AppendField(query, LevelsField, texts.sheet.levels);
    AppendField(query, CountField, texts.sheet.count);
    AppendField(query, SeedField, texts.sheet.seed);
    AppendField(query, TitleField, texts.sheet.title);
    if (assignment.passMark) {
        AppendField(query, PassMarkField, texts.passMark);
    }
    return query;
}

std::vector<levels::Exercise> DrawExercises(const Assignment& assignment) {
    return fiche::DrawExercises(assignment.sheet);
}

}  // namespace devoir
