#include "levels/level_screen.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

#include "accueil/screen_rules.h"
#include "help/explain.h"
#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/messages.h"
#include "ui/text.h"

namespace levels {
namespace {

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

// For windows made without anyone keeping a record.
class NoEvents final : public ExerciseEvents {
  public:
    void Started(Window, std::uint8_t, Mode, const std::string&) override {}
    void Validated(Window, std::size_t, const Typed&, const toolkit::Verdict&,
                   const help::Explanation*) override {}
    void RowShown(Window, std::size_t, const Typed&) override {}
    void Ended(Window, Ending) override {}
};

}  // namespace

LevelScreen::LevelScreen(Window window, const Layout& layout, accueil::TrainingState& state,
                         HandOff handOff)
    : ui::Form(NameOf(window).data(), layout.outer, ui::FromUtf8(accueil::FirstCaption(window))),
      window_(window),
      state_(state),
      handOff_(std::move(handOff)) {
    statement_ = ui::AddLabel(*this, {.name = "consigne",
                                      .at = layout.consigne,
                                      .accessibleName = StatementName(""),
                                      .font = ui::AnswerFont()});
    newExercise_ = ui::AddButton(*this,
                                 {.name = "Button1",
                                  .at = layout.newExercise,
                                  .text = QStringLiteral("Nouvelle consigne"),
                                  .tabOrder = layout.newExerciseTab},
                                 [this] { NewExercise(); });
    ui::AddButton(*this,
                  {.name = "Button2",
                   .at = layout.home,
                   .text = QStringLiteral("Retour à l'accueil"),
                   .tabOrder = layout.homeTab},
                  [this] { GoHome(); });
}

QLineEdit* LevelScreen::AddBox(std::size_t row, std::size_t box, ui::Bounds at, int tabOrder) {
    // Named and hinted once the rows are declared, by Describe.
    return ui::AddAnswerBox(*this, BoxesOf(window_)[row][box].name.data(), at, tabOrder);
}

void LevelScreen::Describe(std::size_t row, std::size_t box, bool filledByProgram) {
    const accueil::SpokenBox spoken = accueil::Spoken(window_, row, box, filledByProgram);
    QLineEdit& edit = *rows_[row].boxes[box];
    const QString hint = ui::FromUtf8(spoken.description);
    // An empty palette draws the box as the window draws every box.
    QPalette palette;
    if (filledByProgram) {
        palette.setColor(QPalette::Base, QColor(0xdd, 0xea, 0xff));
        palette.setColor(QPalette::Text, QColor(0x1a, 0x3d, 0x8f));
    }
    edit.setAccessibleName(ui::FromUtf8(spoken.name));
    edit.setToolTip(hint);
    edit.setAccessibleDescription(hint);
    edit.setPalette(palette);
}

void LevelScreen::SetRows(std::vector<Row> rows) {
    rows_ = std::move(rows);
    const std::vector<std::vector<Box>>& described = BoxesOf(window_);
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        Row& row = rows_[i];
        row.boxes.clear();
        for (const Box& box : described[i]) {
            auto* edit = findChild<QLineEdit*>(ui::FromUtf8(box.name), Qt::FindDirectChildrenOnly);
            Q_ASSERT(edit && std::ranges::find(row.shows, edit) != row.shows.end());
            row.boxes.push_back(edit);
            ui::SubmitOnEnter(*edit, *row.validate);
        }
        for (std::size_t box = 0; box < row.boxes.size(); ++box) {
            Describe(i, box, false);
        }
        connect(row.validate, &QPushButton::clicked, this, [this, i] { Validate(i); });
    }
}

std::array<LevelScreen::Row, 3> LevelScreen::AddTwoProductRows(const TwoProductRowsPlace& place) {
    const QFont answer = ui::AnswerFont();
    const QFont bracket = ui::Font(ui::TimesNewRoman, 40);
    const QFont parenthesis = ui::Font(ui::TimesNewRoman, 40, ui::Slant::Italic);
    const int top = place.top;
    const int tab = place.firstTab;
    const std::size_t row = place.firstRow;

    // = C [ P ± Q ]
    QLabel* equals = ui::AddRowLabel(*this, "Label2", {47, top + 8, 18, 31}, "=", answer);
    QLineEdit* common = AddBox(row, 0, {72, top, 121, 39}, tab);
    QLabel* open = ui::AddRowLabel(*this, "Label4", {200, top - 8, 13, 46}, "[", bracket);
    QLineEdit* first = AddBox(row, 1, {216, top, 121, 39}, tab + 1);
    QLineEdit* sign = AddBox(row, 2, {339, top, 25, 39}, tab + 2);
    QLineEdit* second = AddBox(row, 3, {368, top, 121, 39}, tab + 3);
    QLabel* close = ui::AddRowLabel(*this, "Label5", {496, top - 8, 13, 46}, "]", bracket);
    QPushButton* validateBrackets =
        ui::AddValidateButton(*this, place.validate[0], {552, top, 89, 33}, tab + 4);

    // = C ( P ± Q )
    const int middle = top + 56;
    QLabel* expandedEquals =
        ui::AddRowLabel(*this, "Label3", {47, middle + 8, 18, 31}, "=", answer);
    QLineEdit* expandedCommon = AddBox(row + 1, 0, {72, middle, 121, 39}, tab + 5);
    QLabel* openParenthesis =
        ui::AddRowLabel(*this, "Label6", {200, middle - 8, 13, 47}, "(", parenthesis);
    QLineEdit* expanded = AddBox(row + 1, 1, {224, middle, 241, 39}, tab + 6);
    QLabel* closeParenthesis =
        ui::AddRowLabel(*this, "Label7", {472, middle - 8, 13, 47}, ")", parenthesis);
    QPushButton* validateExpanded =
        ui::AddValidateButton(*this, place.validate[1], {552, middle, 89, 33}, tab + 7);

    // = C·R
    const int last = middle + 56;
    QLabel* finalEquals = ui::AddRowLabel(*this, "Label8", {47, last + 8, 18, 31}, "=", answer);
    QLineEdit* final = AddBox(row + 2, 0, {72, last, 265, 39}, tab + 8);
    QPushButton* validateFinal =
        ui::AddValidateButton(*this, place.validate[2], {552, last, 89, 33}, tab + 9);

    std::vector<QWidget*> expandedShows = {expandedEquals, expandedCommon, openParenthesis,
                                           expanded, closeParenthesis};
    if (place.finalEqualsEarly) {
        expandedShows.push_back(finalEquals);
    }
    return {{
        {.shows = {equals, common, open, first, sign, second, close}, .validate = validateBrackets},
        {.shows = std::move(expandedShows), .validate = validateExpanded},
        {.shows = {finalEquals, final}, .validate = validateFinal},
    }};
}

void LevelScreen::OnShowing() {
    if (const std::optional<std::string> caption = accueil::CaptionOnShowing(window_, state_)) {
        setWindowTitle(ui::FromUtf8(*caption));
    }
    if (accueil::DrawsOnShowing(state_)) {
        newExercise_->hide();
        NewExercise();
        return;
    }
    newExercise_->show();
}

Mode LevelScreen::ModeNow() const {
    if (state_.RandomMode) {
        return Mode::Random;
    }
    return state_.IncreasingMode ? Mode::Increasing : Mode::Choice;
}

ExerciseEvents& LevelScreen::Events() {
    static NoEvents none;
    return handOff_.events ? *handOff_.events : none;
}

void LevelScreen::NewExercise() {
    Events().Ended(window_, Ending::Replaced);
    Clear();
    std::optional<std::uint8_t> levelOnScreen;
    if (exercise_) {
        levelOnScreen = LevelOf(*exercise_);
    }
    exercise_ = Draw(accueil::LevelToDraw(window_, state_, levelOnScreen));
    shapes_ = levels::Rows(*exercise_);
    LayOut(*exercise_);
    const std::string statement = Statement(*exercise_);
    ShowStatement(statement);
    Events().Started(window_, LevelOf(*exercise_), ModeNow(), statement);
    Open(rows_.front());
}

void LevelScreen::Clear() {
    ShowStatement("");
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const Row& row = rows_[i];
        for (QWidget* control : row.shows) {
            control->hide();
        }
        for (std::size_t box = 0; box < row.boxes.size(); ++box) {
            // Not clear(), which keeps the box's undo history: it would grow
            // with every exercise of a lesson, and Ctrl+Z would bring back an
            // answer to an exercise gone.
            row.boxes[box]->setText(QString());
            if (helped_) {
                Describe(i, box, false);
            }
        }
        row.validate->hide();
    }
    refusals_.assign(rows_.size(), 0);
    helped_ = false;
}

void LevelScreen::ShowStatement(std::string_view statement) {
    ui::SetAutoSizedText(*statement_, statement);
    statement_->setAccessibleName(StatementName(statement));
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
    Typed typed;
    typed.reserve(rows_[row].boxes.size());
    for (const QLineEdit* box : rows_[row].boxes) {
        typed.push_back(ui::TextOf(*box));
    }
    const toolkit::Verdict verdict = Check(*exercise_, row, typed);
    if (!verdict) {
        Events().Validated(window_, row, typed, verdict);
        OpenAfter(row);
        return;
    }
    const std::optional<help::Explanation> why =
        help::Explain(*exercise_, row, shapes_[row], typed);
    // Kept, with what the help says of it, before the pupil reads it.
    Events().Validated(window_, row, typed, verdict, why ? &*why : nullptr);
    const bool offer = accueil::OffersTheRow(++refusals_[row]);
    if (ui::ShowRefusal(*this, *verdict, why ? why->line : "", offer ? help::SeeTheRow : "")) {
        ShowRow(row);
    }
}

void LevelScreen::ShowRow(std::size_t row) {
    const Typed& shown = help::RowToShow(shapes_[row]);
    for (std::size_t box = 0; box < rows_[row].boxes.size(); ++box) {
        rows_[row].boxes[box]->setText(ui::FromUtf8(shown[box]));
        Describe(row, box, true);
    }
    helped_ = true;
    Events().RowShown(window_, row, shown);
    OpenAfter(row);
}

// Opens the row after the one accepted; after the last, the exercise is solved.
void LevelScreen::OpenAfter(std::size_t accepted) {
    if (accepted + 1 == rows_.size()) {
        Solved();
        return;
    }
    rows_[accepted].validate->hide();
    Open(rows_[accepted + 1]);
}

void LevelScreen::Solved() {
    Events().Ended(window_, Ending::Solved);
    const accueil::Help help = helped_ ? accueil::Help::RowShown : accueil::Help::None;
    ui::ShowMessage(*this, helped_ ? help::SolvedWithHelp : accueil::ExerciseSolved);
    rows_.back().validate->hide();
    const accueil::AfterSuccess next =
        accueil::Succeed(state_, accueil::LastOfThreeOf(window_), help);
    if (next.drawAgain) {
        NewExercise();
    }
    if (next.handBack) {
        close();
        handOff_.launch();
    }
}

void LevelScreen::GoHome() {
    Events().Ended(window_, Ending::LeftForHome);
    Clear();
    close();
    handOff_.goHome();
}

// The title-bar close, and the close that follows a hand-back, which finds
// the exercise already ended.
void LevelScreen::closeEvent(QCloseEvent* event) {
    Events().Ended(window_, Ending::Closed);
    ui::Form::closeEvent(event);
}

}  // namespace levels
