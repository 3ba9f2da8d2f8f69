#include "niv2/form.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "accueil/form.h"
#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/messages.h"

namespace niv2 {
namespace {

const QString CommonFactorHint =
    QStringLiteral("Ecrivez ici le facteur commun sans oublier les parenthèses");
const QString BracketTermHint = QStringLiteral(
    "Complétez avec l'expression qui convient, sans oublier les parenthèses éventuelles");

QString Caption(std::uint8_t level) {
    return QStringLiteral("ZORBELIN Niveau %1").arg(level);
}

}  // namespace

Tfm2::Tfm2(accueil::Tfm& fm)
    : ui::Form("fm2", {192, 114, 696, 480}, QStringLiteral("ZORBELIN")), fm_(fm) {
    const QFont answer = ui::AnswerFont();
    const QFont bracket = ui::Font(ui::TimesNewRoman, 40);
    const QFont parenthesis = ui::Font(ui::TimesNewRoman, 40, ui::Slant::Italic);

    Button1 = ui::AddButton(*this,
                            {.name = "Button1",
                             .at = {200, 48, 121, 25},
                             .text = QStringLiteral("Nouvelle consigne"),
                             .tabOrder = 10},
                            [this] { Button1Click(); });
    Button2 = ui::AddButton(*this,
                            {.name = "Button2",
                             .at = {336, 48, 137, 25},
                             .text = QStringLiteral("Retour à l'accueil"),
                             .tabOrder = 11},
                            [this] { Button2Click(); });
    consigne = ui::AddLabel(*this, {.name = "consigne", .at = {79, 152, 7, 31}, .font = answer});

    // Row 1: = C [ P ± Q ]
    Label2 = ui::AddRowLabel(*this, "Label2", {47, 200, 18, 31}, "=", answer);
    Edit1 = ui::AddAnswerBox(*this, "Edit1", {72, 192, 121, 39}, CommonFactorHint, 0);
    Label4 = ui::AddRowLabel(*this, "Label4", {200, 184, 13, 46}, "[", bracket);
    Edit2 = ui::AddAnswerBox(*this, "Edit2", {216, 192, 121, 39}, BracketTermHint, 1);
    Edit7 = ui::AddAnswerBox(*this, "Edit7", {339, 192, 25, 39},
                             QStringLiteral("Ecrivez le signe qui convient"), 2);
    Edit3 = ui::AddAnswerBox(*this, "Edit3", {368, 192, 121, 39}, BracketTermHint, 3);
    Label5 = ui::AddRowLabel(*this, "Label5", {496, 184, 13, 46}, "]", bracket);
    val1 = ui::AddValidateButton(*this, "val1", {552, 192, 89, 33}, 4, [this] { val1Click(); });

    // Row 2: = C ( P ± Q without inner parentheses )
    Label3 = ui::AddRowLabel(*this, "Label3", {47, 256, 18, 31}, "=", answer);
    Edit4 = ui::AddAnswerBox(*this, "Edit4", {72, 248, 121, 39}, CommonFactorHint, 5);
    Label6 = ui::AddRowLabel(*this, "Label6", {200, 240, 13, 47}, "(", parenthesis);
    Edit5 = ui::AddAnswerBox(
        *this, "Edit5", {224, 248, 241, 39},
        QStringLiteral("Ecrivez l'expression obtenue une fois les parenthèses supprimées"), 6);
    Label7 = ui::AddRowLabel(*this, "Label7", {472, 240, 13, 47}, ")", parenthesis);
    val2 = ui::AddValidateButton(*this, "val2", {552, 248, 89, 33}, 7, [this] { val2Click(); });

    // Row 3: = C·R
    Label8 = ui::AddRowLabel(*this, "Label8", {47, 312, 18, 31}, "=", answer);
    Edit6 = ui::AddAnswerBox(
        *this, "Edit6", {72, 304, 265, 39},
        QStringLiteral("Ecrivez l'expression finale après réduction du second facteur"), 8);
    val3 = ui::AddValidateButton(*this, "val3", {552, 304, 89, 33}, 9, [this] { val3Click(); });

    ui::SubmitOnEnter({Edit1, Edit2, Edit7, Edit3}, val1);
    ui::SubmitOnEnter({Edit4, Edit5}, val2);
    ui::SubmitOnEnter({Edit6}, val3);
}

void Tfm2::FormShow() {
    const accueil::TrainingState& state = fm_.State();
    if (state.RandomMode || state.IncreasingMode) {
        setWindowTitle(state.RandomMode ? QStringLiteral("ZORBELIN") : Caption(state.Level));
        Button1->hide();
        Button1Click();
        return;
    }
    setWindowTitle(Caption(state.Level));
    Button1->show();
}

// The level chosen at home, while it is one of this window's. The home window
// can set another meanwhile (a launch of 0, of 12, or of a level whose window
// is another); the pupil then goes on with the level on screen.
std::uint8_t Tfm2::LevelToDraw() const {
    const std::uint8_t level = fm_.State().Level;
    if (level >= FirstLevel && level <= LastLevel) {
        return level;
    }
    return exercise_.level != 0 ? exercise_.level : FirstLevel;
}

void Tfm2::Button1Click() {
    ResetScreen();
    exercise_ = Draw(LevelToDraw());
    BuildStatement();
}

void Tfm2::ResetScreen() {
    ui::SetAutoSizedText(*consigne, "");
    ui::HideAndEmpty({Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7});
    ui::Hide({Label2, Label3, Label4, Label5, Label6, Label7, Label8, val1, val2, val3});
}

void Tfm2::BuildStatement() {
    ui::SetAutoSizedText(*consigne, Statement(exercise_));
    ui::Show({Edit1, Edit2, Edit3, Edit7, Label2, Label4, Label5, val1});
    Edit1->setFocus();
}

void Tfm2::val1Click() {
    const Row1 row{.Edit1 = ui::TextOf(*Edit1),
                   .Edit2 = ui::TextOf(*Edit2),
                   .Edit7 = ui::TextOf(*Edit7),
                   .Edit3 = ui::TextOf(*Edit3)};
    if (ui::Accepted(CheckRow1(exercise_, row))) {
        RevealStep(1);
    }
}

void Tfm2::val2Click() {
    const Row2 row{.Edit4 = ui::TextOf(*Edit4), .Edit5 = ui::TextOf(*Edit5)};
    if (ui::Accepted(CheckRow2(exercise_, row))) {
        RevealStep(2);
    }
}

void Tfm2::val3Click() {
    if (!ui::Accepted(CheckRow3(exercise_, ui::TextOf(*Edit6)))) {
        return;
    }
    ui::ShowMessage(accueil::ExerciseSolved);
    val3->hide();
    accueil::TrainingState& state = fm_.State();
    accueil::CountSuccess(state);
    if (state.IncreasingMode && state.SuccessCount < accueil::SuccessesPerLevel) {
        Button1Click();
    }
    if (accueil::HandsBack(state)) {
        close();
        fm_.Button1Click();
    }
}

void Tfm2::RevealStep(int step) {
    if (step == 1) {
        // The "=" of the last row shows from here on.
        ui::Show({Edit4, Edit5, Label3, Label6, Label7, Label8});
        val1->hide();
        val2->show();
        Edit4->setFocus();
        return;
    }
    Edit6->show();
    Label8->show();
    val2->hide();
    val3->show();
    Edit6->setFocus();
}

void Tfm2::Button2Click() {
    ResetScreen();
    close();
    fm_.Show();
}

}  // namespace niv2
