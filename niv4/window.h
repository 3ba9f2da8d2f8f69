#pragma once
// The window of level 9: a difference of two squares, in three rows.

#include "levels/level_screen.h"

namespace niv4 {

class DifferenceOfSquaresWindow : public levels::LevelScreen {
  public:
    DifferenceOfSquaresWindow(accueil::TrainingState& state, HandOff handOff);
};

}  // namespace niv4
