// What the browser edition's page for teachers reaches of the logic: an
// assignment read with the worksheet's checks, its exercises, its link and
// its SCORM package. A module of its own, so that none of this reaches a
// pupil's page. Values cross as web/exchange.h says.

#include <emscripten/emscripten.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "devoir/assignment.h"
#include "devoir/package.h"
#include "fiche/worksheet.h"
#include "web/exchange.h"

namespace {

using web::Json;
using web::ObjectWriter;

// The texts of an assignment, first in the request, in the order of its
// fields: levels, count, seed, title, pass mark.
constexpr std::size_t FieldCount = 5;

devoir::AssignmentTexts TextsOf(std::vector<std::string> texts) {
    texts.resize(FieldCount);
    return {.sheet = {.levels = texts[0], .count = texts[1], .seed = texts[2], .title = texts[3]},
            .passMark = texts[4]};
}

// Which field a message is about, in the order of the fields.
int FieldOf(std::string_view message) {
    const std::array<std::string_view, FieldCount> messages = {
        fiche::WrongLevels, fiche::WrongCount, fiche::WrongSeed, fiche::WrongTitle,
        devoir::WrongPassMark};
    for (std::size_t field = 0; field < messages.size(); ++field) {
        if (messages[field] == message) {
            return static_cast<int>(field);
        }
    }
    return 0;
}

}  // namespace

extern "C" {

// The assignment of the request's texts: {query, title, seed, levelsText,
// countText, passMark, statements, texts}, texts being its fields as they
// give it back; {message, field} for the first field that is wrong, field
// counted from 0. drawnSeed stands in for an empty seed.
EMSCRIPTEN_KEEPALIVE const char* zorbelin_teacher_assignment(std::uint32_t drawnSeed) {
    const auto read = devoir::ReadAssignment(TextsOf(web::RequestTexts()), drawnSeed);
    if (const auto* message = std::get_if<std::string_view>(&read)) {
        return web::Reply([&](Json& out) {
            ObjectWriter(out).Field("message", *message).Field("field", FieldOf(*message));
        });
    }
    const devoir::Assignment& assignment = std::get<devoir::Assignment>(read);
    std::vector<std::string> statements;
    for (const levels::Exercise& exercise : devoir::DrawExercises(assignment)) {
        statements.push_back(levels::Statement(exercise));
    }
    const devoir::AssignmentTexts texts = devoir::TextsOf(assignment);
    return web::Reply([&](Json& out) {
        ObjectWriter(out)
            .Field("query", devoir::LinkQuery(assignment))
            .Field("title", assignment.sheet.title)
            .Field("seed", texts.sheet.seed)
            .Field("levelsText", fiche::LevelsText(assignment.sheet.levels))
            .Field("countText", fiche::CountText(statements.size()))
            .Field("passMark", texts.passMark)
            .Field("statements", statements)
            .Field("texts",
                   std::vector<std::string>{texts.sheet.levels, texts.sheet.count, texts.sheet.seed,
                                            texts.sheet.title, texts.passMark});
    });
}

// The SCORM package of the assignment whose texts come first in the request,
// the page to put in it last: the zip's bytes, none when the texts are wrong
// or the page has no place for an assignment.
EMSCRIPTEN_KEEPALIVE const char* zorbelin_teacher_package() {
    std::vector<std::string> texts = web::RequestTexts();
    const std::string page = texts.size() == FieldCount + 1 ? texts.back() : std::string();
    const auto read = devoir::ReadAssignment(TextsOf(std::move(texts)), 0);
    std::optional<std::string> package;
    if (const auto* assignment = std::get_if<devoir::Assignment>(&read)) {
        package = devoir::Package(*assignment, page);
    }
    return web::Reply([&](Json& out) { out.assign(package.value_or(std::string())); });
}

}  // extern "C"
