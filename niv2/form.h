#pragma once
// The window of levels 2 to 6: two products sharing a factor, in three rows.

#include "accueil/level_screen.h"
#include "niv2/exercise.h"

namespace niv2 {

class Tfm2 : public accueil::LevelScreen {
  public:
    explicit Tfm2(accueil::Tfm& fm);

    const Exercise& CurrentExercise() const { return exercise_; }

  private:
    std::optional<QString> Caption(const accueil::TrainingState& state) const override;
    void DrawExercise(std::uint8_t level) override;
    std::string BuildStatement() override;

    Exercise exercise_;
};

}  // namespace niv2
