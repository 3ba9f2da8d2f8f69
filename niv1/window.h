#pragma once
// The level 1 window: a binomial factorised by a whole number, in two rows.

#include "levels/level_screen.h"

namespace niv1 {

class BinomialWindow : public levels::LevelScreen {
  public:
    BinomialWindow(accueil::TrainingState& state, HandOff handOff);
};

}  // namespace niv1
