// What the browser edition's page reaches of the logic: the level catalogue,
// exercises drawn, stated and checked, the help for a refused row, and the
// training rules of the three modes. Everything here moves values between
// JavaScript (web/page/logic.js) and the logic the desktop program is built
// from; nothing decides anything of its own.
//
// The calls are plain C functions. Numbers cross as arguments; texts from
// the page are written into a request buffer (a count, then each text's
// length and UTF-8 bytes); every answer is JSON text in a reply buffer,
// which the page reads once and parses.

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
#include "help/explain.h"
#include "levels/catalogue.h"
#include "toolkit/draw.h"

namespace {

// ---- The answer, as JSON --------------------------------------------------

void Write(std::string& out, std::string_view text);
void Write(std::string& out, int number);
void Write(std::string& out, bool truth);
void Write(std::string& out, const levels::Box& box);
void Write(std::string& out, const levels::Piece& piece);
void Write(std::string& out, const levels::Row& row);
void Write(std::string& out, const accueil::TrainingState& state);
void Write(std::string& out, levels::Window window);

template <typename T>
void Write(std::string& out, const std::vector<T>& items) {
    out += '[';
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) {
            out += ',';
        }
        Write(out, items[i]);
    }
    out += ']';
}

// {"key":value,…}, one field after another; closed when it goes.
class ObjectWriter {
  public:
    explicit ObjectWriter(std::string& out) : out_(out) { out_ += '{'; }
    ~ObjectWriter() { out_ += '}'; }
    ObjectWriter(const ObjectWriter&) = delete;
    ObjectWriter& operator=(const ObjectWriter&) = delete;

    template <typename T>
    ObjectWriter& Field(std::string_view key, const T& value) {
        if (!first_) {
            out_ += ',';
        }
        first_ = false;
        Write(out_, key);
        out_ += ':';
        Write(out_, value);
        return *this;
    }

  private:
    std::string& out_;
    bool first_ = true;
};

// Texts go as they are, UTF-8, less what JSON must escape: a NUL typed in a
// box stays in it.
void Write(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[7];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
}

void Write(std::string& out, int number) {
    out += std::to_string(number);
}

void Write(std::string& out, bool truth) {
    out += truth ? "true" : "false";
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

void Write(std::string& out, const levels::Box& box) {
    ObjectWriter(out)
        .Field("name", box.name)
        .Field("place", box.place)
        .Field("hint", box.hint)
        .Field("width", WidthName(box.width));
}

// A piece of a row's reading: {text} or {box}.
void Write(std::string& out, const levels::Piece& piece) {
    if (piece.IsBox()) {
        ObjectWriter(out).Field("box", piece.box);
    } else {
        ObjectWriter(out).Field("text", std::string_view(piece.text));
    }
}

void Write(std::string& out, const levels::Row& row) {
    ObjectWriter(out)
        .Field("boxes", row.boxes)
        .Field("reading", row.reading)
        .Field("accepted", row.accepted)
        .Field("messages", row.messages);
}

// A window by its designer name, with the levels it serves and the boxes of
// its rows.
void Write(std::string& out, levels::Window window) {
    const levels::LevelRange served = levels::LevelsOf(window);
    ObjectWriter(out)
        .Field("name", levels::NameOf(window))
        .Field("firstLevel", int{served.first})
        .Field("lastLevel", int{served.last})
        .Field("rows", levels::BoxesOf(window));
}

// The training state keeps the desktop's names.
void Write(std::string& out, const accueil::TrainingState& state) {
    ObjectWriter(out)
        .Field("Level", int{state.Level})
        .Field("SuccessCount", int{state.SuccessCount})
        .Field("RandomMode", state.RandomMode)
        .Field("IncreasingMode", state.IncreasingMode);
}

// The last answer, which the page reads before its next call.
std::string reply;

template <typename Fill>
const char* Reply(Fill fill) {
    reply.clear();
    fill(reply);
    return reply.c_str();
}

// ---- The page's texts -----------------------------------------------------

std::vector<char> request;

// Reads the request from its start, each read within its bounds.
class RequestReader {
  public:
    template <typename T>
    bool Read(T& value) {
        if (request.size() - at_ < sizeof value) {
            return false;
        }
        std::memcpy(&value, request.data() + at_, sizeof value);
        at_ += sizeof value;
        return true;
    }

    bool Read(std::string& text, std::size_t length) {
        if (request.size() - at_ < length) {
            return false;
        }
        text.assign(request.data() + at_, length);
        at_ += length;
        return true;
    }

  private:
    std::size_t at_ = 0;
};

// The texts of the request: a count, then each text's length and bytes; none
// when it does not read so.
std::vector<std::string> RequestTexts() {
    RequestReader reader;
    std::uint32_t count = 0;
    if (!reader.Read(count)) {
        return {};
    }
    std::vector<std::string> texts;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t length = 0;
        std::string text;
        if (!reader.Read(length) || !reader.Read(text, length)) {
            return {};
        }
        texts.push_back(std::move(text));
    }
    return texts;
}

// The numbers of the request: a count, then each number; those present.
std::vector<int> RequestNumbers() {
    RequestReader reader;
    std::uint32_t count = 0;
    std::vector<int> numbers;
    int number = 0;
    if (reader.Read(count)) {
        while (numbers.size() < count && reader.Read(number)) {
            numbers.push_back(number);
        }
    }
    return numbers;
}

std::string RequestText() {
    std::vector<std::string> texts = RequestTexts();
    return texts.empty() ? std::string() : std::move(texts.front());
}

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
    return Reply([&](std::string& out) {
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

const char* Null() {
    return Reply([](std::string& out) { out += "null"; });
}

}  // namespace

extern "C" {

// Room for a request of the size given, which the page then writes.
EMSCRIPTEN_KEEPALIVE char* zorbelin_request(std::uint32_t size) {
    request.assign(size, '\0');
    return request.data();
}

EMSCRIPTEN_KEEPALIVE std::uint32_t zorbelin_reply_size() {
    return static_cast<std::uint32_t>(reply.size());
}

// The levels, and the windows that serve them.
EMSCRIPTEN_KEEPALIVE const char* zorbelin_catalogue() {
    const std::vector<levels::Window> windows(std::begin(levels::Windows),
                                              std::end(levels::Windows));
    return Reply([&](std::string& out) {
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
    return Reply([&](std::string& out) {
        Write(out, window ? levels::NameOf(*window) : std::string_view());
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
// {accepted, message, why}, the message being the program's own text when
// the row is refused and "" when it is accepted, and why the second line
// that says what is wrong, "" when the mistake is not one the help
// recognises; null for an exercise forgotten.
EMSCRIPTEN_KEEPALIVE const char* zorbelin_check(std::uint32_t id, int row) {
    const levels::Exercise* exercise = Held(id);
    if (exercise == nullptr) {
        return Null();
    }
    const levels::Typed typed = RequestTexts();
    const auto index = static_cast<std::size_t>(row);
    const toolkit::Verdict verdict = levels::Check(*exercise, index, typed);
    const std::string why =
        verdict ? help::Explain(*exercise, index, typed).value_or("") : std::string();
    return Reply([&](std::string& out) {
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
        return Null();
    }
    levels::Typed shown;
    if (row >= 0 && static_cast<std::size_t>(row) < levels::RowCount(levels::WindowOf(*exercise))) {
        shown = help::RowToShow(*exercise, static_cast<std::size_t>(row));
    }
    return Reply([&](std::string& out) { Write(out, shown); });
}

EMSCRIPTEN_KEEPALIVE const char* zorbelin_new_training_state() {
    return Reply([](std::string& out) { Write(out, accueil::TrainingState{}); });
}

// "Lancer", the request holding the level's text: {chosen, state}; chosen
// is false when the text is no whole number, and the state is then as it was.
EMSCRIPTEN_KEEPALIVE const char* zorbelin_choose_level(int level, int successCount, int randomMode,
                                                       int increasingMode) {
    accueil::TrainingState state = StateOf(level, successCount, randomMode, increasingMode);
    const bool chosen = accueil::ChooseLevel(state, RequestText());
    return Reply(
        [&](std::string& out) { ObjectWriter(out).Field("chosen", chosen).Field("state", state); });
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
    return Reply([&](std::string& out) {
        ObjectWriter(out)
            .Field("drawAgain", next.drawAgain)
            .Field("handBack", next.handBack)
            .Field("state", state);
    });
}

// The message for a level text, the request, that is no whole number.
EMSCRIPTEN_KEEPALIVE const char* zorbelin_invalid_integer_message() {
    const std::string message = accueil::InvalidIntegerMessage(RequestText());
    return Reply([&](std::string& out) { Write(out, message); });
}

// The texts and numbers of the training rules.
EMSCRIPTEN_KEEPALIVE const char* zorbelin_training_texts() {
    return Reply([](std::string& out) {
        ObjectWriter(out)
            .Field("exerciseSolved", accueil::ExerciseSolved)
            .Field("finalCongratulation", accueil::FinalCongratulation)
            .Field("runCompleted", int{accueil::RunCompleted})
            .Field("successesPerLevel", int{accueil::SuccessesPerLevel});
    });
}

// The help's texts and the refusals of a row before it is offered.
EMSCRIPTEN_KEEPALIVE const char* zorbelin_help_texts() {
    return Reply([](std::string& out) {
        ObjectWriter(out)
            .Field("seeTheRow", help::SeeTheRow)
            .Field("filledByTheProgram", help::FilledByTheProgram)
            .Field("solvedWithHelp", help::SolvedWithHelp)
            .Field("refusalsBeforeShowing", help::RefusalsBeforeShowing);
    });
}

}  // extern "C"
