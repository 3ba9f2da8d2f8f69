#include "accueil/level_screen.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "accueil/form.h"
#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/messages.h"
#include "ui/text.h"

namespace accueil {
namespace {

// A box is created named after what it holds in its row; boxes of different
// rows can hold the same thing, so the row's number comes first.
void NameAfterRow(QLineEdit& box, std::size_t row) {
    box.setAccessibleName(QStringLiteral("Ligne %1, ").arg(row + 1) + box.accessibleName());
}

// A screen reader reads a label by its name, and the statement label is
// empty until an exercise is drawn: the name says what the label is for,
// then the statement.
QString StatementName(std::string_view statement) {
    const QString name = QStringLiteral("Consigne");
    if (statement.empty()) {
        return name;
    }
    return name + QStringLiteral(" : ") + ui::FromUtf8(statement);
}

}  // namespace

std::vector<QLineEdit*> LevelScreen::Row::Boxes() const {
    std::vector<QLineEdit*> boxes;
    for (QWidget* control : shows) {
        if (auto* box = qobject_cast<QLineEdit*>(control)) {
            boxes.push_back(box);
        }
    }
    return boxes;
}

LevelScreen::LevelScreen(Tfm& fm, const Layout& layout, std::uint8_t firstLevel,
                         std::uint8_t lastLevel, LastOfThree lastOfThree)
    : ui::Form(layout.name, layout.outer, layout.caption),
      fm_(fm),
      firstLevel_(firstLevel),
      lastLevel_(lastLevel),
      lastOfThree_(lastOfThree) {
    consigne = ui::AddLabel(*this, {.name = "consigne",
                                    .at = layout.consigne,
                                    .accessibleName = StatementName(""),
                                    .font = ui::AnswerFont()});
    Button1 = ui::AddButton(*this,
                            {.name = "Button1",
                             .at = layout.newExercise,
                             .text = QStringLiteral("Nouvelle consigne"),
                             .tabOrder = layout.newExerciseTab},
                            [this] { Button1Click(); });
    Button2 = ui::AddButton(*this,
                            {.name = "Button2",
                             .at = layout.home,
                             .text = QStringLiteral("Retour à l'accueil"),
                             .tabOrder = layout.homeTab},
                            [this] { Button2Click(); });
}

void LevelScreen::SetRows(std::vector<Row> rows) {
    rows_ = std::move(rows);
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        QPushButton* validate = rows_[i].validate;
        connect(validate, &QPushButton::clicked, this, [this, i] { Validate(i); });
        for (QLineEdit* box : rows_[i].Boxes()) {
            ui::SubmitOnEnter(*box, *validate);
            NameAfterRow(*box, i);
        }
    }
}

QString LevelScreen::LevelCaption(std::uint8_t level) {
    return QStringLiteral("ZORBELIN Niveau %1").arg(level);
}

void LevelScreen::FormShow() {
    const TrainingState& state = fm_.State();
    if (const std::optional<QString> caption = Caption(state)) {
        setWindowTitle(*caption);
    }
    if (state.RandomMode || state.IncreasingMode) {
        Button1->hide();
        Button1Click();
        return;
    }
    Button1->show();
}

// The level chosen at home, while it is one this window serves. The home
// window can choose another meanwhile (0, 12, or a level of another window);
// the pupil then goes on with the level on screen.
std::uint8_t LevelScreen::LevelToDraw() const {
    const std::uint8_t level = fm_.State().Level;
    if (level >= firstLevel_ && level <= lastLevel_) {
        return level;
    }
    return drawnLevel_ != 0 ? drawnLevel_ : firstLevel_;
}

void LevelScreen::Button1Click() {
    ResetScreen();
    drawnLevel_ = LevelToDraw();
    DrawExercise(drawnLevel_);
    ShowStatement(BuildStatement());
    Open(rows_.front());
}

void LevelScreen::ResetScreen() {
    ShowStatement("");
    for (const Row& row : rows_) {
        for (QWidget* control : row.shows) {
            control->hide();
        }
        for (QLineEdit* box : row.Boxes()) {
            // Not clear(), which keeps the box's undo history: it would grow
            // with every exercise of a lesson, and Ctrl+Z would bring back an
            // answer to an exercise gone.
            box->setText(QString());
        }
        row.validate->hide();
    }
}

void LevelScreen::ShowStatement(std::string_view statement) {
    ui::SetAutoSizedText(*consigne, statement);
    consigne->setAccessibleName(StatementName(statement));
}

void LevelScreen::Open(const Row& row) {
    for (QWidget* control : row.shows) {
        control->show();
    }
    row.validate->show();
    if (QWidget* first = FirstInTabOrder(row.shows)) {
        first->setFocus();
    }
}

void LevelScreen::Validate(std::size_t row) {
    if (ui::Accepted(*this, rows_[row].check())) {
        RevealStep(row + 1);
    }
}

// Opens the row after the one accepted; after the last, the exercise is solved.
void LevelScreen::RevealStep(std::size_t step) {
    if (step == rows_.size()) {
        Solved();
        return;
    }
    rows_[step - 1].validate->hide();
    Open(rows_[step]);
}

void LevelScreen::Solved() {
    ui::ShowMessage(*this, ExerciseSolved);
    rows_.back().validate->hide();
    const AfterSuccess next = Succeed(fm_.State(), lastOfThree_);
    if (next.drawAgain) {
        Button1Click();
    }
    if (next.handBack) {
        close();
        fm_.Button1Click();
    }
}

void LevelScreen::Button2Click() {
    ResetScreen();
    close();
    fm_.Show();
}

TwoProductRows AddTwoProductRows(ui::Form& form, const TwoProductRowsPlace& place) {
    const QFont answer = ui::AnswerFont();
    const QFont bracket = ui::Font(ui::TimesNewRoman, 40);
    const QFont parenthesis = ui::Font(ui::TimesNewRoman, 40, ui::Slant::Italic);
    const int top = place.top;
    const int tab = place.firstTab;
    TwoProductRows r;

    r.Label2 = ui::AddRowLabel(form, "Label2", {47, top + 8, 18, 31}, "=", answer);
    r.Edit1 =
        ui::AddAnswerBox(form, "Edit1", {72, top, 121, 39}, CommonFactor, CommonFactorHint, tab);
    r.Label4 = ui::AddRowLabel(form, "Label4", {200, top - 8, 13, 46}, "[", bracket);
    r.Edit2 =
        ui::AddAnswerBox(form, "Edit2", {216, top, 121, 39},
                         QStringLiteral("premier terme entre crochets"), BracketTermHint, tab + 1);
    r.sign = ui::AddAnswerBox(form, place.sign, {339, top, 25, 39}, Sign, SignHint, tab + 2);
    r.Edit3 =
        ui::AddAnswerBox(form, "Edit3", {368, top, 121, 39},
                         QStringLiteral("second terme entre crochets"), BracketTermHint, tab + 3);
    r.Label5 = ui::AddRowLabel(form, "Label5", {496, top - 8, 13, 46}, "]", bracket);
    r.validate[0] = ui::AddValidateButton(form, place.validate[0], {552, top, 89, 33}, tab + 4);

    const int second = top + 56;
    r.Label3 = ui::AddRowLabel(form, "Label3", {47, second + 8, 18, 31}, "=", answer);
    r.Edit4 = ui::AddAnswerBox(form, "Edit4", {72, second, 121, 39}, CommonFactor, CommonFactorHint,
                               tab + 5);
    r.Label6 = ui::AddRowLabel(form, "Label6", {200, second - 8, 13, 47}, "(", parenthesis);
    r.Edit5 = ui::AddAnswerBox(form, "Edit5", {224, second, 241, 39},
                               QStringLiteral("expression sans parenthèses"),
                               WithoutParenthesesHint, tab + 6);
    r.Label7 = ui::AddRowLabel(form, "Label7", {472, second - 8, 13, 47}, ")", parenthesis);
    r.validate[1] = ui::AddValidateButton(form, place.validate[1], {552, second, 89, 33}, tab + 7);

    const int third = second + 56;
    r.Label8 = ui::AddRowLabel(form, "Label8", {47, third + 8, 18, 31}, "=", answer);
    r.Edit6 = ui::AddAnswerBox(
        form, "Edit6", {72, third, 265, 39}, FinalExpression,
        QStringLiteral("Ecrivez l'expression finale après réduction du second facteur"), tab + 8);
    r.validate[2] = ui::AddValidateButton(form, place.validate[2], {552, third, 89, 33}, tab + 9);
    return r;
}

}  // namespace accueil
