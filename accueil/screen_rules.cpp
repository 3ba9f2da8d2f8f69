#include "accueil/screen_rules.h"

#include "help/explain.h"

namespace accueil {

LaunchOutcome Launch(TrainingState& state, std::string_view levelText) {
    if (!ChooseLevel(state, levelText)) {
        return {.then = LaunchOutcome::Then::Refuse, .message = InvalidIntegerMessage(levelText)};
    }
    if (state.Level == RunCompleted) {
        return {.then = LaunchOutcome::Then::Congratulate,
                .message = std::string(FinalCongratulation)};
    }
    if (const std::optional<levels::Window> screen = levels::WindowOf(state.Level)) {
        return {.then = LaunchOutcome::Then::Show, .screen = screen};
    }
    return {};
}

std::uint8_t LevelToDraw(levels::Window screen, const TrainingState& state,
                         std::optional<std::uint8_t> levelOnScreen) {
    const levels::LevelRange served = levels::LevelsOf(screen);
    if (served.Holds(state.Level)) {
        return state.Level;
    }
    return levelOnScreen.value_or(served.first);
}

bool DrawsOnShowing(const TrainingState& state) {
    return state.RandomMode || state.IncreasingMode;
}

std::string_view FirstCaption(levels::Window screen) {
    switch (screen) {
        case levels::Window::Binomial:
            return "ZORBELIN Niveau 1";
        case levels::Window::TwoProducts:
            return "ZORBELIN";
        case levels::Window::ProductAndTerms:
            return "ZORBELIN Niveau 7";
        case levels::Window::DifferenceOfSquares:
            break;
    }
    return "ZORBELIN NIVEAU 9";
}

namespace {

std::string LevelCaption(int level) {
    return "ZORBELIN Niveau " + std::to_string(level);
}

}  // namespace

// Each screen has its own: in random mode the last two keep a trailing
// blank; the level 1 screen keeps its caption in increasing mode; the screens
// of one level name it whatever the state says.
std::optional<std::string> CaptionOnShowing(levels::Window screen, const TrainingState& state) {
    const bool trailingBlank =
        screen == levels::Window::ProductAndTerms || screen == levels::Window::DifferenceOfSquares;
    if (state.RandomMode) {
        return trailingBlank ? "ZORBELIN " : "ZORBELIN";
    }
    const levels::LevelRange served = levels::LevelsOf(screen);
    if (served.first == served.last) {
        if (state.IncreasingMode && screen == levels::Window::Binomial) {
            return std::nullopt;
        }
        return LevelCaption(served.first);
    }
    return LevelCaption(state.Level);
}

LastOfThree LastOfThreeOf(levels::Window screen) {
    // The level 1 screen draws once more, and leaves that exercise for the
    // pupil's next visit.
    return screen == levels::Window::Binomial ? LastOfThree::DrawThenHandBack
                                              : LastOfThree::HandBack;
}

bool OffersTheRow(int refusalsOfTheRow) {
    return refusalsOfTheRow >= help::RefusalsBeforeShowing;
}

SpokenBox Spoken(levels::Window screen, std::size_t row, std::size_t box, bool filledByProgram) {
    const levels::Box& described = levels::BoxesOf(screen)[row][box];
    // Boxes of different rows can hold the same thing, so the row's number
    // comes first.
    SpokenBox spoken{.name = "Ligne " + std::to_string(row + 1) + ", ",
                     .description = std::string(described.hint)};
    spoken.name += described.place;
    if (filledByProgram) {
        spoken.name += ", ";
        spoken.name += help::FilledByTheProgram;
        spoken.description += " (";
        spoken.description += help::FilledByTheProgram;
        spoken.description += ")";
    }
    return spoken;
}

}  // namespace accueil
