#pragma once
// The home window: the choice of a training mode and the launch of levels.

#include <memory>

#include "accueil/training.h"
#include "ui/form.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace fiche {
class TfmFiche;
}

namespace accueil {

class Tfm : public ui::Form {
  public:
    Tfm();
    ~Tfm() override;

    // The windows that serve each level; one left null launches nothing.
    void SetLevelScreens(ui::Form* fm1, ui::Form* fm2, ui::Form* fm3, ui::Form* fm4);

    TrainingState& State() { return state_; }
    const TrainingState& State() const { return state_; }

    // "Lancer": picks the next level and shows its window. The level windows
    // run it too, whether the button is visible or not.
    void Button1Click();

  private:
    void FormCreate();
    ui::Form* ScreenFor(Destination destination) const;
    void RadioButton1Click();
    void RadioButton2Click();
    void RadioButton3Click();
    void Button2Click();
    // Opens the worksheet dialog, made on its first use: pupils who never
    // print pay nothing for it at start.
    void PrintSheetClick();

    TrainingState state_;
    ui::Form* fm1_ = nullptr;
    ui::Form* fm2_ = nullptr;
    ui::Form* fm3_ = nullptr;
    ui::Form* fm4_ = nullptr;
    std::unique_ptr<fiche::TfmFiche> fmFiche_;

    QLabel* Label1;
    QLabel* Label2;
    QComboBox* ComboBox1;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QRadioButton* RadioButton3;
    QPushButton* Button1;
    QPushButton* Button2;
};

}  // namespace accueil
