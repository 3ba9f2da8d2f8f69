#pragma once
// The level 1 window: a binomial factorised by a whole number, in two rows.

#include "accueil/level_screen.h"
#include "niv1/exercise.h"

namespace niv1 {

class Tfm1 : public accueil::LevelScreen {
  public:
    explicit Tfm1(accueil::Tfm& fm);

    const Level1Exercise& CurrentExercise() const { return exercise_; }

  private:
    std::optional<QString> Caption(const accueil::TrainingState& state) const override;
    void DrawExercise(std::uint8_t level) override;
    std::string BuildStatement() override;

    Level1Exercise exercise_;
};

}  // namespace niv1
