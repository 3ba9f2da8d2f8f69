#pragma once
// The home window: the choice of a training mode and the launch of levels.

#include <functional>

#include "accueil/training.h"
#include "levels/catalogue.h"
#include "ui/form.h"

class QComboBox;
class QKeySequence;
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
        // "Mon bilan": the pupil's own record.
        std::function<void()> showOwnReport = {};
        // "Changer d'élève…", for rooms where pupils share one account.
        std::function<void()> changePupil = {};
        // For teachers: the class report, and the folder the records go to.
        std::function<void()> writeClassReport = {};
        std::function<void()> chooseClassFolder = {};
        // The program ends: "Quitter", or the window closed.
        std::function<void()> leaving = {};
    };

    // Seeds the program's random source from the clock, once for the run.
    explicit HomeWindow(Actions actions);

    TrainingState& State() { return state_; }
    const TrainingState& State() const { return state_; }

    // "Lancer": picks the next level and shows its window. The level windows
    // run it too, whether the button is visible or not.
    void Launch();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    // An entry of the menu of a right click on the window, with its shortcut.
    void AddMenuEntry(const char* name, const QString& text, const QKeySequence& shortcut,
                      const std::function<void()>& run);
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
