#pragma once
// The level 1 window: a binomial factorised by a whole number, in two rows.

#include "niv1/exercise.h"
#include "ui/form.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace accueil {
class Tfm;
}

namespace niv1 {

class Tfm1 : public ui::Form {
  public:
    explicit Tfm1(accueil::Tfm& fm);

    const Level1Exercise& CurrentExercise() const { return exercise_; }

  protected:
    void FormShow() override;

  private:
    void Button1Click();
    void Button2Click();
    void val1Click();
    void val2Click();
    void ResetScreen();
    void BuildStatement();
    void RevealStep(int step);

    accueil::Tfm& fm_;
    Level1Exercise exercise_;

    QLabel* consigne;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QPushButton* Button1;
    QPushButton* Button2;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    QLineEdit* Edit5;
    QLineEdit* Edit6;
    QPushButton* val1;
    QPushButton* val2;
};

}  // namespace niv1
