#pragma once
// The window of levels 7 and 8: a product and two isolated terms that share a
// binomial factor, in four rows.

#include "accueil/level_screen.h"
#include "niv3/exercise.h"

namespace niv3 {

class Tfm3 : public accueil::LevelScreen {
  public:
    explicit Tfm3(accueil::Tfm& fm);

    const Exercise& CurrentExercise() const { return exercise_; }

  private:
    std::optional<QString> Caption(const accueil::TrainingState& state) const override;
    void DrawExercise(std::uint8_t level) override;
    std::string BuildStatement() override;

    Exercise exercise_;

    // Row 1 reads "= product, sign, n, C" or "= n, C, sign, product", as the
    // statement does; these move from one to the other.
    QLabel* Label10;   // the product
    QLineEdit* Edit7;  // n
    QLineEdit* Edit8;  // C
    QLineEdit* Edit9;  // the sign
};

}  // namespace niv3
