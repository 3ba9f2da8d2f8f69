/*
 * Builds the three-row screen for a difference of two squares and checks what is typed in it. All
 * widgets are made in the constructor and kept only as local pointers, which the row checks copy.
 * A draw stores the exercise; the statement and the checks read it from there, so neither means
 * anything before the first draw.
 */
#include "niv4/form.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/controls.h"
#include "ui/fonts.h"

namespace niv4 {

// Level is given as both the first and the last level, so the range holds a single one. Tab stops
// 12 and 13 place the two buttons after the rows, which use 0 to 11.
Tfm4::Tfm4(accueil::Tfm& fm)
    : accueil::LevelScreen(fm,
                           {.name = "fm4",
                            .outer = {192, 114, 696, 480},
                            .caption = QStringLiteral("ZORBELIN NIVEAU 9"),
                            .consigne = {39, 152, 7, 31},
                            .newExercise = {200, 48, 121, 25},
                            .newExerciseTab = 12,
                            .home = {336, 48, 137, 25},
                            .homeTab = 13},
                           Level, Level) {
    const QFont answer = ui::AnswerFont();
    const QFont bracket = ui::Font(ui::TimesNewRoman, 40);
    const QFont parenthesis = ui::Font(ui::TimesNewRoman, 40, ui::Slant::Italic);
    // References are enough for these two hints: they are used only while the constructor runs and
    // no check needs them.
    const QString& term = accueil::BracketTermHint;
    const QString& sign = accueil::SignHint;

    // = [ A ± B ] [ A ∓ B ]
    QLabel* Label2 = ui::AddRowLabel(*this, "Label2", {7, 200, 18, 31}, "=", answer);
    QLabel* Label1 = ui::AddRowLabel(*this, "Label1", {32, 184, 13, 46}, "[", bracket);
    // The box names do not follow the screen. From left to right the row reads Edit1, Edit8,
    // Edit9, then Edit2, Edit7, Edit3, and tab stops 0 to 5 follow that order.
    QLineEdit* Edit1 = ui::AddAnswerBox(*this, "Edit1", {48, 192, 121, 39},
                                        QStringLiteral("premier crochet, première base"), term, 0);
    QLineEdit* Edit8 = ui::AddAnswerBox(*this, "Edit8", {171, 192, 25, 39},
                                        QStringLiteral("premier crochet, signe"), sign, 1);
    QLineEdit* Edit9 = ui::AddAnswerBox(*this, "Edit9", {200, 192, 121, 39},
                                        QStringLiteral("premier crochet, seconde base"), term, 2);
    QLabel* Label9 = ui::AddRowLabel(*this, "Label9", {323, 184, 13, 46}, "]", bracket);
    QLabel* Label4 = ui::AddRowLabel(*this, "Label4", {336, 184, 13, 46}, "[", bracket);
    QLineEdit* Edit2 = ui::AddAnswerBox(*this, "Edit2", {352, 192, 121, 39},
                                        QStringLiteral("second crochet, première base"), term, 3);
    QLineEdit* Edit7 = ui::AddAnswerBox(*this, "Edit7", {475, 192, 25, 39},
                                        QStringLiteral("second crochet, signe"), sign, 4);
    QLineEdit* Edit3 = ui::AddAnswerBox(*this, "Edit3", {504, 192, 121, 39},
                                        QStringLiteral("second crochet, seconde base"), term, 5);
    QLabel* Label5 = ui::AddRowLabel(*this, "Label5", {632, 184, 13, 46}, "]", bracket);
    // The row reaches x = 645, which leaves no room beside it, so its button goes underneath, at
    // 240.
    QPushButton* val1 = ui::AddValidateButton(*this, "val1", {584, 240, 89, 33}, 6);

    // = ( A + B ) ( A - B ), without the bases' parentheses; the sum may come
    // first or second, so the boxes are named by their order.
    QLabel* Label3 = ui::AddRowLabel(*this, "Label3", {7, 256, 18, 31}, "=", answer);
    QLabel* Label6 = ui::AddRowLabel(*this, "Label6", {32, 240, 13, 47}, "(", parenthesis);
    // Nothing here tells the user which factor to type first, and the two boxes share one hint.
    // CheckFactorsRow, in turn, takes the sum and the difference either way round.
    QLineEdit* Edit4 =
        ui::AddAnswerBox(*this, "Edit4", {48, 248, 241, 39}, QStringLiteral("premier facteur"),
                         accueil::WithoutParenthesesHint, 7);
    QLabel* Label11 = ui::AddRowLabel(*this, "Label11", {296, 240, 13, 47}, ")", parenthesis);
    QLabel* Label10 = ui::AddRowLabel(*this, "Label10", {312, 240, 13, 47}, "(", parenthesis);
    QLineEdit* Edit5 =
        ui::AddAnswerBox(*this, "Edit5", {328, 248, 241, 39}, QStringLiteral("second facteur"),
                         accueil::WithoutParenthesesHint, 8);
    QLabel* Label7 = ui::AddRowLabel(*this, "Label7", {576, 240, 13, 47}, ")", parenthesis);
    // Set below its row like the first button, and at the same left edge, 584.
    QPushButton* val2 = ui::AddValidateButton(*this, "val2", {584, 288, 89, 33}, 9);

    // = the two factors reduced
    QLabel* Label8 = ui::AddRowLabel(*this, "Label8", {7, 312, 18, 31}, "=", answer);
    QLineEdit* Edit6 = ui::AddAnswerBox(
        *this, "Edit6", {48, 304, 265, 39}, accueil::FinalExpression,
        QStringLiteral("Ecrivez l'expression finale après réduction des deux facteurs"), 10);
    // The last row has one box ending at x = 313, so this button fits beside it at 336.
    QPushButton* val3 = ui::AddValidateButton(*this, "val3", {336, 312, 89, 33}, 11);

    // The entries run from the first step to the last. Each lists its own labels and boxes with
    // the button that submits them, so a widget added to a row above has to be added to its list
    // here too.
    SetRows({
        {.shows = {Label2, Label1, Edit1, Edit8, Edit9, Label9, Label4, Edit2, Edit7, Edit3,
                   Label5},
         .validate = val1,
         .check =
             [=, this] {
                 // The values are named after the boxes but listed as they stand on screen: first
                 // base, sign and second base of the left bracket, then the same for the right
                 // one.
                 return CheckRow1(exercise_, {.Edit1 = ui::TextOf(*Edit1),
                                              .Edit8 = ui::TextOf(*Edit8),
                                              .Edit9 = ui::TextOf(*Edit9),
                                              .Edit2 = ui::TextOf(*Edit2),
                                              .Edit7 = ui::TextOf(*Edit7),
                                              .Edit3 = ui::TextOf(*Edit3)});
             }},
        {.shows = {Label3, Label6, Edit4, Label11, Label10, Edit5, Label7},
         .validate = val2,
         .check =
             [=, this] {
                 // The boxes are passed as typed, left then right, with no attempt here to tell
                 // which holds the sum.
                 return CheckRow2(exercise_,
                                  {.Edit4 = ui::TextOf(*Edit4), .Edit5 = ui::TextOf(*Edit5)});
             }},
        {.shows = {Label8, Edit6},
         .validate = val3,
         .check = [=, this] { return CheckRow3(exercise_, ui::TextOf(*Edit6)); }},
    });
}

// The window serves level 9 alone, and names no level in random mode, where
// its caption keeps its trailing blank.
std::optional<QString> Tfm4::Caption(const accueil::TrainingState& state) const {
    // Uses the constant and not state.Level, as no other level can be shown by this window.
    return state.RandomMode ? QStringLiteral("ZORBELIN ") : LevelCaption(Level);
}

// The level is left unnamed because Draw takes none: the variety comes from the kind it picks. The
// whole exercise is replaced, including its stored sum and difference, so the checks never mix two
// draws.
void Tfm4::DrawExercise(std::uint8_t) {
    exercise_ = Draw();
}

// Only formats the current exercise. No widget is moved, since the rows have the same layout for
// every kind.
std::string Tfm4::BuildStatement() {
    return Statement(exercise_);
}

}  // namespace niv4
