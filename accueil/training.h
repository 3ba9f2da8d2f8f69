#pragma once
// The training modes: the state the home window keeps and the rules that pick
// the next level and say what a level screen does after a solved exercise.

#include <cstdint>
#include <string>
#include <string_view>

#include "levels/catalogue.h"

namespace accueil {

struct TrainingState {
    // 1 to 9 a level; 10 the end of an increasing run; 0 none yet. Any byte may be stored.
    std::uint8_t Level = 0;
    // In increasing mode, the exercises solved at the current level; 3 moves the run on.
    std::uint8_t SuccessCount = 0;
    bool RandomMode = false;
    bool IncreasingMode = false;

    bool operator==(const TrainingState&) const = default;
};

// Exercises solved at one level before an increasing run moves on.
inline constexpr std::uint8_t SuccessesPerLevel = 3;
// The level past the last: an increasing run is over, and a launch shows the
// closing congratulation.
inline constexpr std::uint8_t RunCompleted = levels::LastLevel + 1;

// What every level screen says when its last row is accepted.
inline constexpr std::string_view ExerciseSolved = "Bravo !";
inline constexpr std::string_view FinalCongratulation =
    "Bravo ! Vous avez réussi trois fois chaque niveau !";

// Chooses the level of a launch ("Lancer") from the state and the text of the
// level box, which is read only when the mode needs it. Returns false, and
// leaves the state as it was, when that text is no whole number.
bool ChooseLevel(TrainingState& state, std::string_view levelText);

// The error the platform gives for a level text that is no whole number.
std::string InvalidIntegerMessage(std::string_view text);

// What follows a solved exercise on a level screen.
struct AfterSuccess {
    bool drawAgain = false;  // a new exercise at once, on the same screen
    bool handBack = false;   // the screen closes, then the launch action runs
};

// The level 1 screen draws once more on the success that completes three at its
// level, and leaves that exercise for the pupil's next visit; the others hand
// back at once.
enum class LastOfThree { HandBack, DrawThenHandBack };

// Whether the program showed the pupil a row of the exercise.
enum class Help { None, RowShown };

// Counts a solved exercise in increasing mode, while fewer than three are
// counted, and says what follows: in random mode, hand back; in increasing
// mode, draw again until three are counted, then hand back; in "Niveau au
// choix", nothing. An exercise the program helped with is not counted: in
// increasing mode another is drawn at the same level.
AfterSuccess Succeed(TrainingState& state, LastOfThree lastOfThree = LastOfThree::HandBack,
                     Help help = Help::None);

}  // namespace accueil
