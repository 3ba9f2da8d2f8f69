#pragma once
// What the screens decide, apart from how they draw it: "Lancer" on the home
// screen, and on a level screen the level drawn, the caption, the offer to
// show a row and the names a screen reader gives the boxes. The desktop's
// windows and the browser edition's page both ask these functions, so the
// two cannot drift apart.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "accueil/training.h"
#include "levels/catalogue.h"

namespace accueil {

// ---- "Lancer" ------------------------------------------------------------

struct LaunchOutcome {
    enum class Then {
        Refuse,        // the level text is no whole number: an error box says so
        Congratulate,  // an increasing run is over: the closing congratulation
        Show,          // the level screen that serves the level chosen
        StayHome,      // a whole number that is no level: nothing opens
    };
    Then then = Then::StayHome;
    // The error or the congratulation; empty otherwise.
    std::string message = {};
    // The screen to show, with Then::Show.
    std::optional<levels::Window> screen = {};
};

// Chooses the level from the state and the level box's text (ChooseLevel)
// and says what follows.
LaunchOutcome Launch(TrainingState& state, std::string_view levelText);

// ---- A level screen ------------------------------------------------------

// The level chosen at home while the screen serves it. The home screen can
// choose another meanwhile (0, 12, or a level of another screen); the pupil
// then goes on with the level on screen, or the screen's first before any.
std::uint8_t LevelToDraw(levels::Window screen, const TrainingState& state,
                         std::optional<std::uint8_t> levelOnScreen);

// In the random and increasing modes a screen draws as it shows and hides
// "Nouvelle consigne"; in "Niveau au choix" it waits for the pupil.
bool DrawsOnShowing(const TrainingState& state);

// The caption a screen has until it first shows.
std::string_view FirstCaption(levels::Window screen);

// The caption a screen takes as it shows; nothing when it keeps the one it has.
std::optional<std::string> CaptionOnShowing(levels::Window screen, const TrainingState& state);

// How the screen ends an increasing run's third success at its level.
LastOfThree LastOfThreeOf(levels::Window screen);

// Whether a refusal of a row, counted among the row's refusals in this
// exercise, offers "Voir la ligne".
bool OffersTheRow(int refusalsOfTheRow);

// What a screen reader says of a box: its name ("Ligne 2, signe"), and its
// description, the hint. A box the program filled says so in both.
struct SpokenBox {
    std::string name;
    std::string description;

    bool operator==(const SpokenBox&) const = default;
};
SpokenBox Spoken(levels::Window screen, std::size_t row, std::size_t box, bool filledByProgram);

}  // namespace accueil
