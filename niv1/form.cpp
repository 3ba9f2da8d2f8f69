#include "niv1/form.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/controls.h"
#include "ui/fonts.h"

namespace niv1 {
namespace {

const QString TermHint = QStringLiteral(
    "Décomposez chaque terme de façon à faire apparaître en premier un facteur commun le plus "
    "grand possible");

}  // namespace

Tfm1::Tfm1(accueil::Tfm& fm)
    : accueil::LevelScreen(fm,
                           {.name = "fm1",
                            .outer = {192, 115, 696, 480},
                            .caption = QStringLiteral("ZORBELIN Niveau 1"),
                            .consigne = {119, 152, 7, 31},
                            .newExercise = {200, 64, 121, 25},
                            .newExerciseTab = 0,
                            .home = {344, 64, 137, 25},
                            .homeTab = 9},
                           1, 1, accueil::LastOfThree::DrawThenHandBack) {
    const QFont answer = ui::AnswerFont();
    // The labels "x" stand for the multiplication sign.
    const QFont multiplySign = ui::Font(ui::ComicSans, 21);

    // Row 1: = Edit1 x Edit2 Edit3 Edit4 x Edit5
    QLabel* Label2 = ui::AddRowLabel(*this, "Label2", {87, 200, 18, 31}, "=", answer);
    // Either factor of a term may be the common one: the boxes are told apart
    // by their order, not by what they hold.
    QLineEdit* Edit1 =
        ui::AddAnswerBox(*this, "Edit1", {112, 192, 49, 39},
                         QStringLiteral("premier terme, premier facteur"), TermHint, 1);
    QLabel* Label4 = ui::AddRowLabel(*this, "Label4", {168, 192, 12, 29}, "x", multiplySign);
    QLineEdit* Edit2 =
        ui::AddAnswerBox(*this, "Edit2", {184, 192, 49, 39},
                         QStringLiteral("premier terme, second facteur"), TermHint, 2);
    QLineEdit* Edit3 =
        ui::AddAnswerBox(*this, "Edit3", {240, 192, 33, 39}, accueil::Sign, accueil::SignHint, 3);
    QLineEdit* Edit4 =
        ui::AddAnswerBox(*this, "Edit4", {280, 192, 49, 39},
                         QStringLiteral("second terme, premier facteur"), TermHint, 4);
    QLabel* Label5 = ui::AddRowLabel(*this, "Label5", {336, 192, 12, 29}, "x", multiplySign);
    QLineEdit* Edit5 =
        ui::AddAnswerBox(*this, "Edit5", {352, 192, 49, 39},
                         QStringLiteral("second terme, second facteur"), TermHint, 5);
    QPushButton* val1 = ui::AddValidateButton(*this, "val1", {440, 192, 89, 33}, 6);

    // Row 2: = Edit6, the factorised expression
    QLabel* Label3 = ui::AddRowLabel(*this, "Label3", {87, 240, 18, 31}, "=", answer);
    QLineEdit* Edit6 = ui::AddAnswerBox(*this, "Edit6", {112, 240, 185, 39},
                                        QStringLiteral("expression factorisée"),
                                        QStringLiteral("Ecrivez l'expression factorisée"), 7);
    QPushButton* val2 = ui::AddValidateButton(*this, "val2", {440, 240, 89, 33}, 8);

    SetRows({
        {.shows = {Label2, Edit1, Label4, Edit2, Edit3, Edit4, Label5, Edit5},
         .validate = val1,
         .check =
             [=, this] {
                 return CheckRow1(exercise_, {.Edit1 = ui::TextOf(*Edit1),
                                              .Edit2 = ui::TextOf(*Edit2),
                                              .Edit3 = ui::TextOf(*Edit3),
                                              .Edit4 = ui::TextOf(*Edit4),
                                              .Edit5 = ui::TextOf(*Edit5)});
             }},
        {.shows = {Label3, Edit6},
         .validate = val2,
         .check = [=, this] { return CheckRow2(exercise_, ui::TextOf(*Edit6)); }},
    });
}

// In increasing mode the caption stays as it was.
std::optional<QString> Tfm1::Caption(const accueil::TrainingState& state) const {
    if (state.RandomMode) {
        return QStringLiteral("ZORBELIN");
    }
    if (state.IncreasingMode) {
        return std::nullopt;
    }
    return LevelCaption(1);
}

void Tfm1::DrawExercise(std::uint8_t) {
    exercise_ = Draw();
}

std::string Tfm1::BuildStatement() {
    return Statement(exercise_);
}

}  // namespace niv1
