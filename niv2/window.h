#pragma once
// The window of levels 2 to 6: two products sharing a factor, in three rows.

#include "levels/level_screen.h"

namespace niv2 {

class TwoProductsWindow : public levels::LevelScreen {
  public:
    TwoProductsWindow(accueil::TrainingState& state, HandOff handOff);
};

}  // namespace niv2
