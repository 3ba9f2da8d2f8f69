// What the browser edition's page reaches of the logic: the level catalogue,
// exercises drawn, stated and checked, the help for a refused row, and the
// training rules of the three modes. Everything here moves values between
// JavaScript (web/page/logic.js) and the logic the desktop program is built
// from; nothing decides anything of its own.
//
// The calls are plain C functions, which exchange values as web/exchange.h
// says: every answer here is JSON.

#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "accueil/training.h"
#include "devoir/assignment.h"
#include "help/explain.h"
#include "levels/catalogue.h"
#include "toolkit/draw.h"
#include "web/exchange.h"

// The logic's values as JSON: in namespace web itself, where arrays and
// objects look for them (web/exchange.h); declared first, so that each is
// known wherever another writes it.
namespace web {

static void Write(Json& out, const levels::Box& box);
static void Write(Json& out, const levels::Piece& piece);
static void Write(Json& out, const levels::Row& row);
static void Write(Json& out, const accueil::TrainingState& state);
static void Write(Json& out, levels::Window window);

static std::string_view WidthName(levels::Width width) {
    switch (width) {
        case levels::Width::Sign:
            return "sign";
        case levels::Width::Term:
            return "term";
        case levels::Width::Factor:
            return "factor";
        case levels::Width::Expression:
            break;
    }
    return "expression";
}

static void Write(Json& out, const levels::Box& box) {
    ObjectWriter(out)
        .Field("name", box.name)
        .Field("place", box.place)
        .Field("hint", box.hint)
        .Field("width", WidthName(box.width));
}

// A piece of a row's reading: {text} or {box}.
static void Write(Json& out, const levels::Piece& piece) {
    if (piece.IsBox()) {
        ObjectWriter(out).Field("box", piece.box);
    } else {
        ObjectWriter(out).Field("text", std::string_view(piece.text));
    }
}

static void Write(Json& out, const levels::Row& row) {
    ObjectWriter(out)
        .Field("boxes", row.boxes)
        .Field("reading", row.reading)
        .Field("accepted", row.accepted)
        .Field("messages", row.messages);
}

// A window by its designer name, with the levels it serves and the boxes of
// its rows.
static void Write(Json& out, levels::Window window) {
    const levels::LevelRange served = levels::LevelsOf(window);
    ObjectWriter(out)
        .Field("name", levels::NameOf(window))
        .Field("firstLevel", int{served.first})
        .Field("lastLevel", int{served.last})
        .Field("rows", levels::BoxesOf(window));
}

// The training state keeps the desktop's names.
static void Write(Json& out, const accueil::TrainingState& state) {
    ObjectWriter(out)
        .Field("Level", int{state.Level})
        .Field("SuccessCount", int{state.SuccessCount})
        .Field("RandomMode", state.RandomMode)
        .Field("IncreasingMode", state.IncreasingMode);
}

namespace {

std::uint8_t LevelByte(int level) {
    return static_cast<std::uint8_t>(level);
}

accueil::TrainingState StateOf(int level, int successCount, int randomMode, int increasingMode) {
    return {.Level = LevelByte(level),
            .SuccessCount = static_cast<std::uint8_t>(successCount),
            .RandomMode = randomMode != 0,
            .IncreasingMode = increasingMode != 0};
}

// ---- The exercises the page holds ------------------------------------------

// Each level screen holds one exercise by its number and forgets it when it
// draws another.
std::map<std::uint32_t, levels::Exercise> exercises;
std::uint32_t nextExercise = 1;

const char* Described(levels::Exercise exercise) {
    const std::uint32_t id = nextExercise++;
    const levels::Exercise& kept = exercises.emplace(id, std::move(exercise)).first->second;
    return Reply([&](Json& out) {
        ObjectWriter(out)
            .Field("id", static_cast<int>(id))
            .Field("level", levels::LevelOf(kept))
            .Field("window", levels::NameOf(levels::WindowOf(kept)))
            .Field("statement", levels::Statement(kept))
            .Field("rows", levels::Rows(kept))
            .Field("correctionRows", levels::CorrectionRows(kept));
    });
}

const levels::Exercise* Held(std::uint32_t id) {
    const auto found = exercises.find(id);
    return found == exercises.end() ? nullptr : &found->second;
}

// The exercises of the assignment the page plays, in order.
std::vector<levels::Exercise> assignment;

const char* NullReply() {
    return Reply([](Json& out) { Write(out, Null{}); });
}

}  // namespace
}  // namespace web

using namespace web;

extern "C" {

// The levels, and the windows that serve them.
EMSCRIPTEN_KEEPALIVE const char* zorbelin_catalogue() {
    const std::vector<levels::Window> windows(std::begin(levels::Windows),
                                              std::end(levels::Windows));
    return Reply([&](Json& out) {
        ObjectWriter(out)
            .Field("firstLevel", int{levels::FirstLevel})
            .Field("lastLevel", int{levels::LastLevel})
            .Field("windows", windows);
    });
}

// The designer name of the window that serves the level; "" for a number
// that is no level.
EMSCRIPTEN_KEEPALIVE const char* zorbelin_window_of(int level) {
    std::optional<levels::Window> window;
    if (level >= 0 && level <= 255) {
        window = levels::WindowOf(LevelByte(level));
    }
    return Reply(
        [&](Json& out) { Write(out, window ? levels::NameOf(*window) : std::string_view()); });
}

EMSCRIPTEN_KEEPALIVE void zorbelin_seed(std::uint32_t seed) {
    toolkit::Seed(seed);
}

// For the tests, which replay the desktop suites' worked examples: the next
// draws return exactly the request's numbers, until a seed. A value a draw
// cannot take, or a draw once they have run out, aborts the module, as it
// fails a test.
EMSCRIPTEN_KEEPALIVE void zorbelin_script_draws() {
    toolkit::ScriptDraws(RequestNumbers());
}

// An exercise drawn from the program's random source, described:
// {id, level, window, statement, rows, correctionRows}.
EMSCRIPTEN_KEEPALIVE const char* zorbelin_draw(int level) {
    return Described(levels::Draw(LevelByte(level)));
}

// Drawn from its own seed, leaving the program's source as it was.
EMSCRIPTEN_KEEPALIVE const char* zorbelin_draw_from_seed(int level, std::uint32_t seed) {
    const toolkit::SeededAside aside(seed);
    return Described(levels::Draw(LevelByte(level)));
}

EMSCRIPTEN_KEEPALIVE void zorbelin_forget(std::uint32_t id) {
    exercises.erase(id);
}

// The row's "Valider", the request holding the texts typed in its boxes:
// {accepted, message, why}, the message being the program's own text when
// the row is refused and "" when it is accepted, and why the second line
// that says what is wrong, "" when the mistake is not one the help
// recognises; null for an exercise forgotten.
EMSCRIPTEN_KEEPALIVE const char* zorbelin_check(std::uint32_t id, int row) {
    const levels::Exercise* exercise = Held(id);
    if (exercise == nullptr) {
        return NullReply();
    }
    const levels::Typed typed = RequestTexts();
    const auto index = static_cast<std::size_t>(row);
    const toolkit::Verdict verdict = levels::Check(*exercise, index, typed);
    const std::string why =
        verdict ? help::Explain(*exercise, index, typed).value_or("") : std::string();
    return Reply([&](Json& out) {
        ObjectWriter(out)
            .Field("accepted", !verdict.has_value())
            .Field("message", verdict.value_or(std::string_view()))
            .Field("why", why);
    });
}

// "Voir la ligne": the texts the program fills the row's boxes with; none
// for a number that is no row of the exercise; null for an exercise
// forgotten.
EMSCRIPTEN_KEEPALIVE const char* zorbelin_row_to_show(std::uint32_t id, int row) {
    const levels::Exercise* exercise = Held(id);
    if (exercise == nullptr) {
        return NullReply();
    }
    levels::Typed shown;
    if (row >= 0 && static_cast<std::size_t>(row) < levels::RowCount(levels::WindowOf(*exercise))) {
        shown = help::RowToShow(*exercise, static_cast<std::size_t>(row));
    }
    return Reply([&](Json& out) { Write(out, shown); });
}

EMSCRIPTEN_KEEPALIVE const char* zorbelin_new_training_state() {
    return Reply([](Json& out) { Write(out, accueil::TrainingState{}); });
}

// "Lancer", the request holding the level's text: {chosen, state}; chosen
// is false when the text is no whole number, and the state is then as it was.
EMSCRIPTEN_KEEPALIVE const char* zorbelin_choose_level(int level, int successCount, int randomMode,
                                                       int increasingMode) {
    accueil::TrainingState state = StateOf(level, successCount, randomMode, increasingMode);
    const bool chosen = accueil::ChooseLevel(state, RequestText());
    return Reply(
        [&](Json& out) { ObjectWriter(out).Field("chosen", chosen).Field("state", state); });
}

// A solved exercise: {drawAgain, handBack, state}; helped when the program
// showed the pupil a row of it. lastOfThree: 0 hands back, 1 draws again
// then hands back.
EMSCRIPTEN_KEEPALIVE const char* zorbelin_succeed(int level, int successCount, int randomMode,
                                                  int increasingMode, int lastOfThree, int helped) {
    accueil::TrainingState state = StateOf(level, successCount, randomMode, increasingMode);
    const accueil::AfterSuccess next = accueil::Succeed(
        state,
        lastOfThree == 1 ? accueil::LastOfThree::DrawThenHandBack : accueil::LastOfThree::HandBack,
        helped != 0 ? accueil::Help::RowShown : accueil::Help::None);
    return Reply([&](Json& out) {
        ObjectWriter(out)
            .Field("drawAgain", next.drawAgain)
            .Field("handBack", next.handBack)
            .Field("state", state);
    });
}

// The message for a level text, the request, that is no whole number.
EMSCRIPTEN_KEEPALIVE const char* zorbelin_invalid_integer_message() {
    const std::string message = accueil::InvalidIntegerMessage(RequestText());
    return Reply([&](Json& out) { Write(out, message); });
}

// The texts and numbers of the training rules.
EMSCRIPTEN_KEEPALIVE const char* zorbelin_training_texts() {
    return Reply([](Json& out) {
        ObjectWriter(out)
            .Field("exerciseSolved", accueil::ExerciseSolved)
            .Field("finalCongratulation", accueil::FinalCongratulation)
            .Field("runCompleted", int{accueil::RunCompleted})
            .Field("successesPerLevel", int{accueil::SuccessesPerLevel});
    });
}

// The help's texts and the refusals of a row before it is offered.
EMSCRIPTEN_KEEPALIVE const char* zorbelin_help_texts() {
    return Reply([](Json& out) {
        ObjectWriter(out)
            .Field("seeTheRow", help::SeeTheRow)
            .Field("filledByTheProgram", help::FilledByTheProgram)
            .Field("solvedWithHelp", help::SolvedWithHelp)
            .Field("refusalsBeforeShowing", help::RefusalsBeforeShowing);
    });
}

// A teacher's assignment, the request holding its texts (levels, count,
// seed, title, pass mark), checked as the worksheet's and drawn: {title,
// count, seed, passMark (null for none), levelsText, statements, levels};
// {message} for the first text that is wrong. drawnSeed stands in for an
// empty seed.
EMSCRIPTEN_KEEPALIVE const char* zorbelin_open_assignment(std::uint32_t drawnSeed) {
    std::vector<std::string> texts = RequestTexts();
    texts.resize(5);
    const auto read = devoir::ReadAssignment(
        {.sheet = {.levels = texts[0], .count = texts[1], .seed = texts[2], .title = texts[3]},
         .passMark = texts[4]},
        drawnSeed);
    if (const auto* message = std::get_if<std::string_view>(&read)) {
        assignment.clear();
        return Reply([&](Json& out) { ObjectWriter(out).Field("message", *message); });
    }
    const devoir::Assignment& opened = std::get<devoir::Assignment>(read);
    assignment = devoir::DrawExercises(opened);
    std::vector<std::string> statements;
    std::vector<int> levelOfEach;
    for (const levels::Exercise& exercise : assignment) {
        statements.push_back(levels::Statement(exercise));
        levelOfEach.push_back(levels::LevelOf(exercise));
    }
    return Reply([&](Json& out) {
        ObjectWriter writer(out);
        writer.Field("title", opened.sheet.title)
            .Field("count", opened.sheet.count)
            .Field("seed", std::to_string(opened.sheet.seed))
            .Field("levelsText", fiche::LevelsText(opened.sheet.levels))
            .Field("statements", statements)
            .Field("levels", levelOfEach);
        if (opened.passMark) {
            writer.Field("passMark", *opened.passMark);
        } else {
            writer.Field("passMark", Null{});
        }
    });
}

// The assignment's exercise of that index, from 0, described as a draw is;
// null for an index it has not.
EMSCRIPTEN_KEEPALIVE const char* zorbelin_assignment_exercise(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= assignment.size()) {
        return NullReply();
    }
    return Described(assignment[static_cast<std::size_t>(index)]);
}

}  // extern "C"
