#include "niv1/window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/controls.h"
#include "ui/fonts.h"

namespace niv1 {

BinomialWindow::BinomialWindow(accueil::TrainingState& state, HandOff handOff)
    : levels::LevelScreen(levels::Window::Binomial,
                          {.outer = {192, 115, 696, 480},
                           .consigne = {119, 152, 7, 31},
                           .newExercise = {200, 64, 121, 25},
                           .newExerciseTab = 0,
                           .home = {344, 64, 137, 25},
                           .homeTab = 9},
                          state, std::move(handOff)) {
    const QFont answer = ui::AnswerFont();
    // The labels "x" stand for the multiplication sign.
    const QFont multiplySign = ui::Font(ui::ComicSans, 21);

    // = 3 x 2x + 3 x 5: each term as a product.
    QLabel* termsEquals = ui::AddRowLabel(*this, "Label2", {87, 200, 18, 31}, "=", answer);
    QLineEdit* firstLeft = AddBox(0, 0, {112, 192, 49, 39}, 1);
    QLabel* firstTimes = ui::AddRowLabel(*this, "Label4", {168, 192, 12, 29}, "x", multiplySign);
    QLineEdit* firstRight = AddBox(0, 1, {184, 192, 49, 39}, 2);
    QLineEdit* sign = AddBox(0, 2, {240, 192, 33, 39}, 3);
    QLineEdit* secondLeft = AddBox(0, 3, {280, 192, 49, 39}, 4);
    QLabel* secondTimes = ui::AddRowLabel(*this, "Label5", {336, 192, 12, 29}, "x", multiplySign);
    QLineEdit* secondRight = AddBox(0, 4, {352, 192, 49, 39}, 5);
    QPushButton* validateTerms = ui::AddValidateButton(*this, "val1", {440, 192, 89, 33}, 6);

    // = 3(2x+5)
    QLabel* factorisedEquals = ui::AddRowLabel(*this, "Label3", {87, 240, 18, 31}, "=", answer);
    QLineEdit* factorised = AddBox(1, 0, {112, 240, 185, 39}, 7);
    QPushButton* validateFactorised = ui::AddValidateButton(*this, "val2", {440, 240, 89, 33}, 8);

    SetRows({
        {.shows = {termsEquals, firstLeft, firstTimes, firstRight, sign, secondLeft, secondTimes,
                   secondRight},
         .validate = validateTerms},
        {.shows = {factorisedEquals, factorised}, .validate = validateFactorised},
    });
}

}  // namespace niv1
