#pragma once
// The window of levels 7 and 8: a product and two isolated terms that share a
// binomial factor, in four rows.

#include "levels/level_screen.h"

namespace niv3 {

class ProductAndTermsWindow : public levels::LevelScreen {
  public:
    ProductAndTermsWindow(accueil::TrainingState& state, HandOff handOff);

  private:
    void LayOut(const levels::Exercise& exercise) override;

    // The first row reads "= product, sign, n, C" or "= n, C, sign, product",
    // as the statement does; these move from one to the other.
    QLabel* product_;
    QLineEdit* sign_;
    QLineEdit* number_;
    QLineEdit* common_;
};

}  // namespace niv3
