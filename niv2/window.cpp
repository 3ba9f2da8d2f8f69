/*
 * Sets up the three-row screen for two products; the rows come from the base class's
 * AddTwoProductRows and go back to it through SetRows, with no check defined here.
 */
#include "niv2/window.h"

namespace niv2 {

TwoProductsWindow::TwoProductsWindow(accueil::TrainingState& state, HandOff handOff)
    : levels::LevelScreen(levels::Window::TwoProducts,
                          {.outer = {192, 114, 696, 480},
                           .consigne = {79, 152, 7, 31},
                           .newExercise = {200, 48, 121, 25},
                           .newExerciseTab = 10,
                           .home = {336, 48, 137, 25},
                           .homeTab = 11},
                          state, std::move(handOff)) {
    // Numbering starts at 0 because no row precedes these. Tab stops 10 and 11 belong to the two
    // buttons above, which leaves 0 to 9 for the rows.
    const std::array<Row, 3> rows = AddTwoProductRows({.top = 192,
                                                       .firstRow = 0,
                                                       .validate = {"val1", "val2", "val3"},
                                                       .firstTab = 0,
                                                       .finalEqualsEarly = true});
    SetRows({rows.begin(), rows.end()});
}

}  // namespace niv2
