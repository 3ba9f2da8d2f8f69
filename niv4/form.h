#pragma once
// The window of level 9: a difference of two squares, in three rows.

#include "accueil/level_screen.h"
#include "niv4/exercise.h"

namespace niv4 {

class Tfm4 : public accueil::LevelScreen {
  public:
    explicit Tfm4(accueil::Tfm& fm);

    const Exercise& CurrentExercise() const { return exercise_; }

  private:
    std::optional<QString> Caption(const accueil::TrainingState& state) const override;
    void DrawExercise(std::uint8_t level) override;
    std::string BuildStatement() override;

    Exercise exercise_;
};

}  // namespace niv4
