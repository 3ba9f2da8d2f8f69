#include "niv4/window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/controls.h"
#include "ui/fonts.h"

namespace niv4 {

DifferenceOfSquaresWindow::DifferenceOfSquaresWindow(accueil::TrainingState& state, HandOff handOff)
    : levels::LevelScreen(levels::Window::DifferenceOfSquares,
                          {.outer = {192, 114, 696, 480},
                           .consigne = {39, 152, 7, 31},
                           .newExercise = {200, 48, 121, 25},
                           .newExerciseTab = 12,
                           .home = {336, 48, 137, 25},
                           .homeTab = 13},
                          state, std::move(handOff)) {
    const QFont answer = ui::AnswerFont();
    const QFont bracket = ui::Font(ui::TimesNewRoman, 40);
    const QFont parenthesis = ui::Font(ui::TimesNewRoman, 40, ui::Slant::Italic);

    // = [ A ± B ] [ A ∓ B ]
    QLabel* bracketsEquals = ui::AddRowLabel(*this, "Label2", {7, 200, 18, 31}, "=", answer);
    QLabel* firstOpen = ui::AddRowLabel(*this, "Label1", {32, 184, 13, 46}, "[", bracket);
    QLineEdit* firstA = AddBox(0, 0, {48, 192, 121, 39}, 0);
    QLineEdit* firstSign = AddBox(0, 1, {171, 192, 25, 39}, 1);
    QLineEdit* firstB = AddBox(0, 2, {200, 192, 121, 39}, 2);
    QLabel* firstClose = ui::AddRowLabel(*this, "Label9", {323, 184, 13, 46}, "]", bracket);
    QLabel* secondOpen = ui::AddRowLabel(*this, "Label4", {336, 184, 13, 46}, "[", bracket);
    QLineEdit* secondA = AddBox(0, 3, {352, 192, 121, 39}, 3);
    QLineEdit* secondSign = AddBox(0, 4, {475, 192, 25, 39}, 4);
    QLineEdit* secondB = AddBox(0, 5, {504, 192, 121, 39}, 5);
    QLabel* secondClose = ui::AddRowLabel(*this, "Label5", {632, 184, 13, 46}, "]", bracket);
    QPushButton* validateBrackets = ui::AddValidateButton(*this, "val1", {584, 240, 89, 33}, 6);

    // = ( A + B ) ( A - B ), without the bases' parentheses
    QLabel* factorsEquals = ui::AddRowLabel(*this, "Label3", {7, 256, 18, 31}, "=", answer);
    QLabel* firstFactorOpen = ui::AddRowLabel(*this, "Label6", {32, 240, 13, 47}, "(", parenthesis);
    QLineEdit* firstFactor = AddBox(1, 0, {48, 248, 241, 39}, 7);
    QLabel* firstFactorClose =
        ui::AddRowLabel(*this, "Label11", {296, 240, 13, 47}, ")", parenthesis);
    QLabel* secondFactorOpen =
        ui::AddRowLabel(*this, "Label10", {312, 240, 13, 47}, "(", parenthesis);
    QLineEdit* secondFactor = AddBox(1, 1, {328, 248, 241, 39}, 8);
    QLabel* secondFactorClose =
        ui::AddRowLabel(*this, "Label7", {576, 240, 13, 47}, ")", parenthesis);
    QPushButton* validateFactors = ui::AddValidateButton(*this, "val2", {584, 288, 89, 33}, 9);

    // = the two factors reduced
    QLabel* finalEquals = ui::AddRowLabel(*this, "Label8", {7, 312, 18, 31}, "=", answer);
    QLineEdit* final = AddBox(2, 0, {48, 304, 265, 39}, 10);
    QPushButton* validateFinal = ui::AddValidateButton(*this, "val3", {336, 312, 89, 33}, 11);

    SetRows({
        {.shows = {bracketsEquals, firstOpen, firstA, firstSign, firstB, firstClose, secondOpen,
                   secondA, secondSign, secondB, secondClose},
         .validate = validateBrackets},
        {.shows = {factorsEquals, firstFactorOpen, firstFactor, firstFactorClose, secondFactorOpen,
                   secondFactor, secondFactorClose},
         .validate = validateFactors},
        {.shows = {finalEquals, final}, .validate = validateFinal},
    });
}

}  // namespace niv4
