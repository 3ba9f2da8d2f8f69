#include "niv1/form.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "accueil/form.h"
#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/messages.h"

namespace niv1 {
namespace {

const QString TermHint = QStringLiteral(
    "Décomposez chaque terme de façon à faire apparaître en premier un facteur commun le plus "
    "grand possible");
const QString SignHint = QStringLiteral("Ecrivez le signe qui convient");

}  // namespace

Tfm1::Tfm1(accueil::Tfm& fm)
    : ui::Form("fm1", {192, 115, 696, 480}, QStringLiteral("ZORBELIN Niveau 1")), fm_(fm) {
    const QFont answer = ui::AnswerFont();
    const QFont multiplySign = ui::Font(ui::ComicSans, 21);
    consigne = ui::AddLabel(*this, {.name = "consigne", .at = {119, 152, 7, 31}, .font = answer});
    Label2 = ui::AddRowLabel(*this, "Label2", {87, 200, 18, 31}, "=", answer);
    Label3 = ui::AddRowLabel(*this, "Label3", {87, 240, 18, 31}, "=", answer);
    Label4 = ui::AddRowLabel(*this, "Label4", {168, 192, 12, 29}, "x", multiplySign);
    Label5 = ui::AddRowLabel(*this, "Label5", {336, 192, 12, 29}, "x", multiplySign);
    Button1 = ui::AddButton(*this,
                            {.name = "Button1",
                             .at = {200, 64, 121, 25},
                             .text = QStringLiteral("Nouvelle consigne"),
                             .tabOrder = 0},
                            [this] { Button1Click(); });
    Edit1 = ui::AddAnswerBox(*this, "Edit1", {112, 192, 49, 39}, TermHint, 1);
    Edit2 = ui::AddAnswerBox(*this, "Edit2", {184, 192, 49, 39}, TermHint, 2);
    Edit3 = ui::AddAnswerBox(*this, "Edit3", {240, 192, 33, 39}, SignHint, 3);
    Edit4 = ui::AddAnswerBox(*this, "Edit4", {280, 192, 49, 39}, TermHint, 4);
    Edit5 = ui::AddAnswerBox(*this, "Edit5", {352, 192, 49, 39}, TermHint, 5);
    Edit6 = ui::AddAnswerBox(*this, "Edit6", {112, 240, 185, 39},
                             QStringLiteral("Ecrivez l'expression factorisée"), 7);
    val1 = ui::AddValidateButton(*this, "val1", {440, 192, 89, 33}, 6, [this] { val1Click(); });
    val2 = ui::AddValidateButton(*this, "val2", {440, 240, 89, 33}, 8, [this] { val2Click(); });
    Button2 = ui::AddButton(*this,
                            {.name = "Button2",
                             .at = {344, 64, 137, 25},
                             .text = QStringLiteral("Retour à l'accueil"),
                             .tabOrder = 9},
                            [this] { Button2Click(); });
    ui::SubmitOnEnter({Edit1, Edit2, Edit3, Edit4, Edit5}, val1);
    ui::SubmitOnEnter({Edit6}, val2);
}

void Tfm1::FormShow() {
    const accueil::TrainingState& state = fm_.State();
    if (state.RandomMode || state.IncreasingMode) {
        if (state.RandomMode) {
            setWindowTitle(QStringLiteral("ZORBELIN"));
        }
        Button1->hide();
        Button1Click();
        return;
    }
    Button1->show();
    setWindowTitle(QStringLiteral("ZORBELIN Niveau 1"));
}

void Tfm1::Button1Click() {
    ResetScreen();
    exercise_ = Draw();
    BuildStatement();
}

void Tfm1::ResetScreen() {
    ui::SetAutoSizedText(*consigne, "");
    ui::HideAndEmpty({Edit1, Edit2, Edit3, Edit4, Edit5, Edit6});
    ui::Hide({Label2, Label3, Label4, Label5, val1, val2});
}

void Tfm1::BuildStatement() {
    ui::SetAutoSizedText(*consigne, Statement(exercise_));
    ui::Show({Edit1, Edit2, Edit3, Edit4, Edit5, Label2, Label4, Label5, val1});
    Edit1->setFocus();
}

void Tfm1::val1Click() {
    const Row1 row{.Edit1 = ui::TextOf(*Edit1),
                   .Edit2 = ui::TextOf(*Edit2),
                   .Edit3 = ui::TextOf(*Edit3),
                   .Edit4 = ui::TextOf(*Edit4),
                   .Edit5 = ui::TextOf(*Edit5)};
    if (ui::Accepted(CheckRow1(exercise_, row))) {
        RevealStep(1);
    }
}

void Tfm1::val2Click() {
    if (ui::Accepted(CheckRow2(exercise_, ui::TextOf(*Edit6)))) {
        RevealStep(2);
    }
}

void Tfm1::RevealStep(int step) {
    if (step == 1) {
        Edit6->show();
        Label3->show();
        val1->hide();
        val2->show();
        Edit6->setFocus();
        return;
    }
    ui::ShowMessage(accueil::ExerciseSolved);
    val2->hide();
    accueil::TrainingState& state = fm_.State();
    if (accueil::CountSuccess(state)) {
        Button1Click();
    }
    if (accueil::HandsBack(state)) {
        close();
        fm_.Button1Click();
    }
}

void Tfm1::Button2Click() {
    ResetScreen();
    close();
    fm_.Show();
}

}  // namespace niv1
