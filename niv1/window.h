#pragma once
// The level 1 window: a binomial factorised by a whole number, in two rows.

#include "levels/level_screen.h"

namespace niv1 {

class BinomialWindow : public levels::LevelScreen {
  public:
    BinomialWindow(accueil::TrainingState& state, HandOff handOff);

  private:
    std::optional<QString> Caption(const accueil::TrainingState& state) const override;
};

}  // namespace niv1
