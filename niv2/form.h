#pragma once
// The window of levels 2 to 6: two products sharing a factor, in three rows.

#include "niv2/exercise.h"
#include "ui/form.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace accueil {
class Tfm;
}

namespace niv2 {

class Tfm2 : public ui::Form {
  public:
    explicit Tfm2(accueil::Tfm& fm);

    const Exercise& CurrentExercise() const { return exercise_; }

  protected:
    void FormShow() override;

  private:
    void Button1Click();
    void Button2Click();
    void val1Click();
    void val2Click();
    void val3Click();
    void ResetScreen();
    void BuildStatement();
    void RevealStep(int step);
    std::uint8_t LevelToDraw() const;

    accueil::Tfm& fm_;
    Exercise exercise_;

    QPushButton* Button1;
    QPushButton* Button2;
    QLabel* consigne;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label8;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    QLineEdit* Edit5;
    QLineEdit* Edit6;
    QLineEdit* Edit7;
    QPushButton* val1;
    QPushButton* val2;
    QPushButton* val3;
};

}  // namespace niv2
