// What the browser edition's page reaches of the logic: the level catalogue,
// exercises drawn, stated and checked, the help for a refused row, and the
// training rules of the three modes. Everything here moves values between
// JavaScript and the logic the desktop program is built from; nothing decides
// anything of its own.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "accueil/training.h"
#include "help/explain.h"
#include "levels/catalogue.h"
#include "toolkit/draw.h"

namespace {

using emscripten::val;

// Texts cross as UTF-8, whole: a NUL typed in a box stays in it.
val Text(std::string_view text) {
    return val(std::string(text));
}

template <typename T, typename Convert>
val ArrayOf(const std::vector<T>& items, Convert convert) {
    val array = val::array();
    for (const T& item : items) {
        array.call<void>("push", convert(item));
    }
    return array;
}

val StringArray(const std::vector<std::string>& texts) {
    return ArrayOf(texts, [](const std::string& text) { return Text(text); });
}

std::string_view WidthName(levels::Width width) {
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

val BoxValue(const levels::Box& box) {
    val value = val::object();
    value.set("name", Text(box.name));
    value.set("place", Text(box.place));
    value.set("hint", Text(box.hint));
    value.set("width", Text(WidthName(box.width)));
    return value;
}

val BoxesValue(const std::vector<levels::Box>& boxes) {
    return ArrayOf(boxes, BoxValue);
}

// A piece of a row's reading: {text} or {box}.
val PieceValue(const levels::Piece& piece) {
    val value = val::object();
    if (piece.IsBox()) {
        value.set("box", piece.box);
    } else {
        value.set("text", Text(piece.text));
    }
    return value;
}

val RowValue(const levels::Row& row) {
    val value = val::object();
    value.set("boxes", BoxesValue(row.boxes));
    value.set("reading", ArrayOf(row.reading, PieceValue));
    value.set("accepted", ArrayOf(row.accepted, StringArray));
    value.set("messages", ArrayOf(row.messages, [](std::string_view m) { return Text(m); }));
    return value;
}

// The windows, by their designer name, each with the levels it serves and
// the boxes of its rows; and which window serves each level.
val Catalogue() {
    val windows = val::array();
    for (const levels::Window window : levels::Windows) {
        const levels::LevelRange served = levels::LevelsOf(window);
        val value = val::object();
        value.set("name", Text(levels::NameOf(window)));
        value.set("firstLevel", served.first);
        value.set("lastLevel", served.last);
        value.set("rows", ArrayOf(levels::BoxesOf(window), BoxesValue));
        windows.call<void>("push", value);
    }
    val catalogue = val::object();
    catalogue.set("firstLevel", levels::FirstLevel);
    catalogue.set("lastLevel", levels::LastLevel);
    catalogue.set("windows", windows);
    return catalogue;
}

// The designer name of the window that serves the level; "" for a number
// that is no level.
std::string WindowOf(int level) {
    if (level < 0 || level > 255) {
        return {};
    }
    const std::optional<levels::Window> window = levels::WindowOf(static_cast<std::uint8_t>(level));
    return window ? std::string(levels::NameOf(*window)) : std::string();
}

void Seed(std::uint32_t seed) {
    toolkit::Seed(seed);
}

// For the tests, which replay the desktop suites' worked examples: the next
// draws return exactly these values, until Seed. A value a draw cannot take,
// or a draw once they have run out, aborts the module, as it fails a test.
void ScriptDraws(const val& values) {
    toolkit::ScriptDraws(emscripten::vecFromJSArray<int>(values));
}

std::uint8_t LevelByte(int level) {
    return static_cast<std::uint8_t>(level);
}

// One exercise, owned by the page's level screen that shows it. JavaScript
// holds it as a handle and deletes it when the screen draws another.
class Exercise {
  public:
    // Drawn from the program's random source.
    explicit Exercise(int level) : exercise_(levels::Draw(LevelByte(level))) {}

    // Drawn from its own seed, leaving the program's source as it was.
    static Exercise FromSeed(int level, std::uint32_t seed) {
        const toolkit::SeededAside aside(seed);
        return Exercise(level);
    }

    int Level() const { return levels::LevelOf(exercise_); }
    std::string Window() const { return std::string(levels::NameOf(levels::WindowOf(exercise_))); }
    std::string Statement() const { return levels::Statement(exercise_); }
    val Rows() const { return ArrayOf(levels::Rows(exercise_), RowValue); }
    val CorrectionRows() const { return StringArray(levels::CorrectionRows(exercise_)); }

    // The row's "Valider": {accepted, message, why}, the message being the
    // program's own text when the row is refused and "" when it is accepted,
    // and why the second line that says what is wrong, "" when the mistake
    // is not one the help recognises.
    val Check(int row, const val& typed) const {
        const levels::Typed texts = emscripten::vecFromJSArray<std::string>(typed);
        const auto index = static_cast<std::size_t>(row);
        const toolkit::Verdict verdict = levels::Check(exercise_, index, texts);
        val answer = val::object();
        answer.set("accepted", !verdict.has_value());
        answer.set("message", Text(verdict.value_or(std::string_view())));
        answer.set("why", Text(verdict ? help::Explain(exercise_, index, texts).value_or("")
                                       : std::string()));
        return answer;
    }

    // "Voir la ligne": the texts the program fills the row's boxes with;
    // none for a number that is no row of the exercise.
    val RowToShow(int row) const {
        if (row < 0 ||
            static_cast<std::size_t>(row) >= levels::RowCount(levels::WindowOf(exercise_))) {
            return val::array();
        }
        return StringArray(help::RowToShow(exercise_, static_cast<std::size_t>(row)));
    }

  private:
    levels::Exercise exercise_;
};

// The training state travels as a plain object with the desktop's names.
accueil::TrainingState StateOf(const val& value) {
    return {.Level = LevelByte(value["Level"].as<int>()),
            .SuccessCount = static_cast<std::uint8_t>(value["SuccessCount"].as<int>()),
            .RandomMode = value["RandomMode"].as<bool>(),
            .IncreasingMode = value["IncreasingMode"].as<bool>()};
}

val StateValue(const accueil::TrainingState& state) {
    val value = val::object();
    value.set("Level", state.Level);
    value.set("SuccessCount", state.SuccessCount);
    value.set("RandomMode", state.RandomMode);
    value.set("IncreasingMode", state.IncreasingMode);
    return value;
}

// "Lancer": {chosen, state}; chosen is false when the level text is no whole
// number, and the state is then as it was.
val ChooseLevel(const val& stateValue, const std::string& levelText) {
    accueil::TrainingState state = StateOf(stateValue);
    const bool chosen = accueil::ChooseLevel(state, levelText);
    val answer = val::object();
    answer.set("chosen", chosen);
    answer.set("state", StateValue(state));
    return answer;
}

// A solved exercise: {drawAgain, handBack, state}; helped when the program
// showed the pupil a row of it.
val Succeed(const val& stateValue, accueil::LastOfThree lastOfThree, bool helped) {
    accueil::TrainingState state = StateOf(stateValue);
    const accueil::AfterSuccess next = accueil::Succeed(
        state, lastOfThree, helped ? accueil::Help::RowShown : accueil::Help::None);
    val answer = val::object();
    answer.set("drawAgain", next.drawAgain);
    answer.set("handBack", next.handBack);
    answer.set("state", StateValue(state));
    return answer;
}

val NewTrainingState() {
    return StateValue(accueil::TrainingState{});
}

std::string InvalidIntegerMessage(const std::string& text) {
    return accueil::InvalidIntegerMessage(text);
}

// The texts and numbers of the training rules.
val TrainingTexts() {
    val texts = val::object();
    texts.set("exerciseSolved", Text(accueil::ExerciseSolved));
    texts.set("finalCongratulation", Text(accueil::FinalCongratulation));
    texts.set("runCompleted", accueil::RunCompleted);
    texts.set("successesPerLevel", accueil::SuccessesPerLevel);
    return texts;
}

// The help's texts and the refusals of a row before it is offered.
val HelpTexts() {
    val texts = val::object();
    texts.set("seeTheRow", Text(help::SeeTheRow));
    texts.set("filledByTheProgram", Text(help::FilledByTheProgram));
    texts.set("solvedWithHelp", Text(help::SolvedWithHelp));
    texts.set("refusalsBeforeShowing", help::RefusalsBeforeShowing);
    return texts;
}

}  // namespace

EMSCRIPTEN_BINDINGS(zorbelin) {
    using emscripten::class_;
    using emscripten::function;

    function("catalogue", &Catalogue);
    function("windowOf", &WindowOf);
    function("seed", &Seed);
    function("scriptDraws", &ScriptDraws);

    class_<Exercise>("Exercise")
        .constructor<int>()
        .class_function("fromSeed", &Exercise::FromSeed)
        .function("level", &Exercise::Level)
        .function("window", &Exercise::Window)
        .function("statement", &Exercise::Statement)
        .function("rows", &Exercise::Rows)
        .function("correctionRows", &Exercise::CorrectionRows)
        .function("check", &Exercise::Check)
        .function("rowToShow", &Exercise::RowToShow);

    emscripten::enum_<accueil::LastOfThree>("LastOfThree")
        .value("HandBack", accueil::LastOfThree::HandBack)
        .value("DrawThenHandBack", accueil::LastOfThree::DrawThenHandBack);
    function("newTrainingState", &NewTrainingState);
    function("chooseLevel", &ChooseLevel);
    function("succeed", &Succeed);
    function("invalidIntegerMessage", &InvalidIntegerMessage);
    function("trainingTexts", &TrainingTexts);
    function("helpTexts", &HelpTexts);
}
