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

#include "accueil/screen_rules.h"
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
static void Write(Json& out, const accueil::SpokenBox& spoken);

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

static void Write(Json& out, const accueil::SpokenBox& spoken) {
    ObjectWriter(out).Field("name", spoken.name).Field("description", spoken.description);
}

// A window by its designer name and its index, which the calls below take,
// with the levels it serves, the boxes of its rows, its caption until it
// first shows, and what a screen reader says of each box, as designed and
// once the program filled it.
static void Write(Json& out, levels::Window window) {
    const levels::LevelRange served = levels::LevelsOf(window);
    const std::vector<std::vector<levels::Box>>& rows = levels::BoxesOf(window);
    std::vector<std::vector<accueil::SpokenBox>> spoken(rows.size());
    std::vector<std::vector<accueil::SpokenBox>> spokenFilled(rows.size());
    for (std::size_t row = 0; row < rows.size(); ++row) {
        for (std::size_t box = 0; box < rows[row].size(); ++box) {
            spoken[row].push_back(accueil::Spoken(window, row, box, false));
            spokenFilled[row].push_back(accueil::Spoken(window, row, box, true));
        }
    }
    ObjectWriter(out)
        .Field("name", levels::NameOf(window))
        .Field("index", static_cast<int>(window))
        .Field("firstLevel", int{served.first})
        .Field("lastLevel", int{served.last})
        .Field("rows", rows)
        .Field("caption", accueil::FirstCaption(window))
        .Field("spoken", spoken)
        .Field("spokenFilled", spokenFilled);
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

// A window by its index in the catalogue; the first for any other number.
levels::Window WindowAt(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= levels::Windows.size()) {
        return levels::Windows.front();
    }
    return levels::Windows[static_cast<std::size_t>(index)];
}

std::string_view ThenName(accueil::LaunchOutcome::Then then) {
    switch (then) {
        case accueil::LaunchOutcome::Then::Refuse:
            return "refuse";
        case accueil::LaunchOutcome::Then::Congratulate:
            return "congratulate";
        case accueil::LaunchOutcome::Then::Show:
            return "show";
        case accueil::LaunchOutcome::Then::StayHome:
            break;
    }
    return "stayHome";
}

accueil::TrainingState StateOf(int level, int successCount, int randomMode, int increasingMode) {
    return {.Level = LevelByte(level),
            .SuccessCount = static_cast<std::uint8_t>(successCount),
            .RandomMode = randomMode != 0,
            .IncreasingMode = increasingMode != 0};
}

// ---- The exercises the page holds ------------------------------------------

// Each level screen holds one exercise by its number and forgets it when it
// draws another; its rows are worked out once, with the draw.
struct HeldExercise {
    levels::Exercise exercise;
    std::vector<levels::Row> rows;
};
std::map<std::uint32_t, HeldExercise> exercises;
std::uint32_t nextExercise = 1;

const char* Described(levels::Exercise exercise) {
    const std::uint32_t id = nextExercise++;
    std::vector<levels::Row> rows = levels::Rows(exercise);
    const HeldExercise& kept =
        exercises.emplace(id, HeldExercise{std::move(exercise), std::move(rows)}).first->second;
    return Reply([&](Json& out) {
        ObjectWriter(out)
            .Field("id", static_cast<int>(id))
            .Field("level", levels::LevelOf(kept.exercise))
            .Field("window", levels::NameOf(levels::WindowOf(kept.exercise)))
            .Field("statement", levels::Statement(kept.exercise))
            .Field("rows", kept.rows)
            .Field("correctionRows", levels::CorrectionRows(kept.exercise));
    });
}

const HeldExercise* Held(std::uint32_t id) {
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
// {accepted, message, why, mistake, mistakeName}, the message being the
// program's own text when the row is refused and "" when it is accepted, why
// the second line that says what is wrong, "" when the mistake is not one
// the help recognises, and mistake the identifier and name of its kind; null
// for an exercise forgotten.
EMSCRIPTEN_KEEPALIVE const char* zorbelin_check(std::uint32_t id, int row) {
    const HeldExercise* held = Held(id);
    if (held == nullptr) {
        return NullReply();
    }
    const levels::Typed typed = RequestTexts();
    const auto index = static_cast<std::size_t>(row);
    const toolkit::Verdict verdict = levels::Check(held->exercise, index, typed);
    const std::optional<help::Explanation> why =
        verdict && row >= 0 && index < held->rows.size()
            ? help::Explain(held->exercise, index, held->rows[index], typed)
            : std::nullopt;
    return Reply([&](Json& out) {
        ObjectWriter(out)
            .Field("accepted", !verdict.has_value())
            .Field("message", verdict.value_or(std::string_view()))
            .Field("why", why ? std::string_view(why->line) : std::string_view())
            .Field("mistake", why ? why->mistake->id : std::string_view())
            .Field("mistakeName", why ? why->mistake->name : std::string_view());
    });
}

// "Voir la ligne": the texts the program fills the row's boxes with; none
// for a number that is no row of the exercise; null for an exercise
// forgotten.
EMSCRIPTEN_KEEPALIVE const char* zorbelin_row_to_show(std::uint32_t id, int row) {
    const HeldExercise* held = Held(id);
    if (held == nullptr) {
        return NullReply();
    }
    levels::Typed shown;
    if (row >= 0 && static_cast<std::size_t>(row) < held->rows.size()) {
        shown = help::RowToShow(held->rows[static_cast<std::size_t>(row)]);
    }
    return Reply([&](Json& out) { Write(out, shown); });
}

EMSCRIPTEN_KEEPALIVE const char* zorbelin_new_training_state() {
    return Reply([](Json& out) { Write(out, accueil::TrainingState{}); });
}

// "Lancer", the request holding the level box's text: {then, message,
// screen, state}. then: "refuse" (message: the error), "congratulate"
// (message: the closing congratulation), "show" (screen: the designer name of
// the level screen to show) or "stayHome"; the state is as it was after a
// refusal.
EMSCRIPTEN_KEEPALIVE const char* zorbelin_launch(int level, int successCount, int randomMode,
                                                 int increasingMode) {
    accueil::TrainingState state = StateOf(level, successCount, randomMode, increasingMode);
    const accueil::LaunchOutcome outcome = accueil::Launch(state, RequestText());
    return Reply([&](Json& out) {
        ObjectWriter(out)
            .Field("then", ThenName(outcome.then))
            .Field("message", outcome.message)
            .Field("screen", outcome.screen ? levels::NameOf(*outcome.screen) : std::string_view())
            .Field("state", state);
    });
}

// The level screen of that index as it shows: {caption, drawsAtOnce};
// caption null when the screen keeps the one it has.
EMSCRIPTEN_KEEPALIVE const char* zorbelin_screen_showing(int window, int level, int successCount,
                                                         int randomMode, int increasingMode) {
    const accueil::TrainingState state = StateOf(level, successCount, randomMode, increasingMode);
    const std::optional<std::string> caption = accueil::CaptionOnShowing(WindowAt(window), state);
    return Reply([&](Json& out) {
        ObjectWriter writer(out);
        if (caption) {
            writer.Field("caption", *caption);
        } else {
            writer.Field("caption", Null{});
        }
        writer.Field("drawsAtOnce", accueil::DrawsOnShowing(state));
    });
}

// The level the screen of that index draws next; levelOnScreen is that of
// the exercise on screen, or a negative number for none.
EMSCRIPTEN_KEEPALIVE int zorbelin_level_to_draw(int window, int level, int successCount,
                                                int randomMode, int increasingMode,
                                                int levelOnScreen) {
    std::optional<std::uint8_t> onScreen;
    if (levelOnScreen >= 0) {
        onScreen = LevelByte(levelOnScreen);
    }
    return accueil::LevelToDraw(WindowAt(window),
                                StateOf(level, successCount, randomMode, increasingMode), onScreen);
}

// Whether a row refused that many times in the exercise offers "Voir la ligne".
EMSCRIPTEN_KEEPALIVE int zorbelin_offers_the_row(int refusalsOfTheRow) {
    return accueil::OffersTheRow(refusalsOfTheRow) ? 1 : 0;
}

// An exercise solved on the screen of that index: {drawAgain, handBack,
// state}; helped when the program showed the pupil a row of it.
EMSCRIPTEN_KEEPALIVE const char* zorbelin_succeed(int level, int successCount, int randomMode,
                                                  int increasingMode, int window, int helped) {
    accueil::TrainingState state = StateOf(level, successCount, randomMode, increasingMode);
    const accueil::AfterSuccess next =
        accueil::Succeed(state, accueil::LastOfThreeOf(WindowAt(window)),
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
            .Field("successesPerLevel", int{accueil::SuccessesPerLevel});
    });
}

// The help's texts.
EMSCRIPTEN_KEEPALIVE const char* zorbelin_help_texts() {
    return Reply([](Json& out) {
        ObjectWriter(out)
            .Field("seeTheRow", help::SeeTheRow)
            .Field("filledByTheProgram", help::FilledByTheProgram)
            .Field("solvedWithHelp", help::SolvedWithHelp);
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
