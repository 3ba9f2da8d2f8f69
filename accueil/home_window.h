#pragma once
// The home window: the choice of a training mode and the launch of levels.

#include <functional>

#include "accueil/training.h"
#include "levels/catalogue.h"
#include "ui/form.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace accueil {

class HomeWindow : public ui::Form {
  public:
    // What the home window reaches beyond itself, handed by what creates it.
    struct Actions {
        // Shows the window of a level, beside this one.
        std::function<void(levels::Window)> showLevelWindow;
        // Opens the dialog that prints a worksheet.
        std::function<void()> printWorksheet;
    };

    // Seeds the program's random source from the clock, once for the run.
    explicit HomeWindow(Actions actions);

    TrainingState& State() { return state_; }
    const TrainingState& State() const { return state_; }

    // "Lancer": picks the next level and shows its window. The level windows
    // run it too, whether the button is visible or not.
    void Launch();

  private:
    void ChooseLevelOfChoice();
    void ChooseIncreasingLevels();
    void ChooseRandomLevels();

    Actions actions_;
    TrainingState state_;

    QLabel* startingLevel_;
    QComboBox* levelBox_;
    QPushButton* launch_;
};

}  // namespace accueil
