// What every level window does alike, run over each of them: the show rule
// and captions, "Nouvelle consigne", the staircase of rows, what follows a
// solved exercise in each mode, "Retour à l'accueil", the title-bar close, and
// bad input in every box.

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "tests/support/examples.h"
#include "tests/support/printing.h"
#include "tests/support/program.h"
#include "tests/support/table.h"
#include "toolkit/draw.h"

using accueil::TrainingState;
using testing::Program;

namespace {

using testing::Q;

struct WindowCase {
    const char* name;
    int level;               // of its worked example
    int lastLevel;           // the last level it serves
    int otherWindowLevel;    // the worked example's level of another window of the table
    std::vector<int> draws;  // the worked example
    QString statement;
    QStringList focusOnOpen;  // the box each row gives the focus to, in the worked example
    QString randomCaption;
    QStringList messages;  // every refusal the window can give
};

const std::vector<WindowCase> Windows = {
    {.name = "level 1",
     .level = 1,
     .lastLevel = 1,
     .otherWindowLevel = 2,
     .draws = testing::DrawsOf("6x+15"),
     .statement = "6x+15",
     .focusOnOpen = {"Edit1", "Edit6"},
     .randomCaption = "ZORBELIN",
     .messages = {Q(niv1::WrongCommonFactor), Q(niv1::WrongTermFactors), Q(niv1::WrongSign),
                  Q(niv1::WrongFinalResult)}},
    {.name = "levels 2 to 6",
     .level = 2,
     .lastLevel = 6,
     .otherWindowLevel = 7,
     .draws = testing::DrawsOf("(2x+3)(x-4)+(5+x)(2x+3)"),
     .statement = "(2x+3)(x-4)+(5+x)(2x+3)",
     .focusOnOpen = {"Edit1", "Edit4", "Edit6"},
     .randomCaption = "ZORBELIN",
     .messages = {Q(toolkit::WrongCommonFactor), Q(niv2::WrongOperator), Q(niv2::SwappedTerms),
                  Q(toolkit::WrongBrackets), Q(niv2::WrongSecondFactor),
                  Q(toolkit::WrongFinalStep)}},
    {.name = "levels 7 and 8",
     .level = 7,
     .lastLevel = 8,
     .otherWindowLevel = 9,
     .draws = testing::DrawsOf("(3x+2)(5x+1)+6x+4"),
     .statement = "(3x+2)(5x+1)+6x+4",
     .focusOnOpen = {"Edit9", "Edit1", "Edit4", "Edit6"},
     // The trailing blank is the window's own.
     .randomCaption = "ZORBELIN ",
     .messages = {Q(niv3::WrongSign), Q(niv3::WrongIsolatedFactor),
                  Q(niv3::CommonFactorNotBroughtOut), Q(toolkit::WrongCommonFactor),
                  Q(toolkit::WrongBrackets), Q(niv3::WrongBracketSign),
                  Q(toolkit::WrongFinalStep)}},
    {.name = "level 9",
     .level = 9,
     .lastLevel = 9,
     .otherWindowLevel = 1,
     .draws = testing::DrawsOf("25-(3x+2)²"),
     .statement = "25-(3x+2)²",
     .focusOnOpen = {"Edit1", "Edit4", "Edit6"},
     .randomCaption = "ZORBELIN ",
     .messages = {Q(niv4::WrongSigns), Q(niv4::WrongBases), Q(niv4::WrongExpansion),
                  Q(niv4::WrongFinalStep)}},
};

void EveryWindow() {
    testing::RowPerCase(Windows);
}

const WindowCase& CurrentCase() {
    return testing::CaseOfRow(Windows);
}

// The case whose worked example is drawn at that level.
const WindowCase& CaseAt(int level) {
    for (const WindowCase& w : Windows) {
        if (w.level == level) {
            return w;
        }
    }
    qFatal("no window case at level %d", level);
}

// The program, and the window of the table row being run.
struct Window : Program {
    const WindowCase& w = CurrentCase();
    levels::LevelScreen& screen = *ScreenOf(w.level);

    // Opens the window in "Niveau au choix" and draws its worked example.
    bool OpenWithExample() { return OpenInChoiceMode(w.level) && NewExercise(screen, w.draws); }
    // Selects "Niveaux aléatoires", which draws the window's level and opens
    // it with its worked example.
    bool OpenInRandomMode() {
        ScriptLevelAndExample();
        return testing::Click(fm, "RadioButton3") && screen.isVisible();
    }
    // The next draws: a window's level at a launch, then its worked example.
    void ScriptLevelAndExample() const { ScriptLevelAndExample(w); }
    static void ScriptLevelAndExample(const WindowCase& next) {
        std::vector<int> draws = {next.level};
        draws.insert(draws.end(), next.draws.begin(), next.draws.end());
        toolkit::ScriptDraws(draws);
    }
};

QString LevelCaption(int level) {
    return QStringLiteral("ZORBELIN Niveau %1").arg(level);
}

QStringList Buttons(const QWidget& screen) {
    return testing::VisibleAmong(screen, {"Button1", "Button2"});
}

// Every box of the window, and its text.
QHash<QString, QString> BoxTexts(const levels::LevelScreen& screen) {
    QHash<QString, QString> texts;
    for (std::size_t row = 0; row < screen.Rows().size(); ++row) {
        for (const QString& box : testing::BoxesOf(screen, row)) {
            texts[box] = testing::TextOf(screen, qPrintable(box));
        }
    }
    return texts;
}

// Text that no box of any row accepts: empty, blanks, markup, other alphabets,
// emoji, control characters, and as much as a box takes.
const QStringList BadTexts = {"",
                              " ",
                              "<b>(x)</b>",
                              "х+1",
                              "مرحبا",
                              "\U0001F600",
                              QStringLiteral("a\tb\u0001"),
                              QString(32767, QChar('9'))};

}  // namespace

class TestLevelScreen : public QObject {
    Q_OBJECT

  private slots:
    void choiceModeWaitsForNouvelleConsigne_data() { EveryWindow(); }
    void choiceModeWaitsForNouvelleConsigne() {
        Window program;
        const WindowCase& w = program.w;
        levels::LevelScreen& screen = program.screen;
        QVERIFY(program.OpenInChoiceMode(w.level));
        QCOMPARE(screen.windowTitle(), LevelCaption(w.level));
        QCOMPARE(Buttons(screen), (QStringList{"Button1", "Button2"}));
        QCOMPARE(testing::TextOf(screen, "consigne"), QString());
        QCOMPARE(testing::VisibleRowControls(screen), QStringList{});

        QVERIFY(program.NewExercise(screen, w.draws));
        QCOMPARE(toolkit::ScriptedDrawsLeft(), 0u);
        QCOMPARE(testing::TextOf(screen, "consigne"), w.statement);
        QCOMPARE(testing::VisibleRowControls(screen), testing::ShownWhileOpen(screen, 0));
        QCOMPARE(screen.focusWidget()->objectName(), w.focusOnOpen[0]);
    }

    // Return in a box presses its row's "Valider"; each row opened gives the
    // focus to its first box, and the last one's success to nothing.
    void eachRowOpensTheNextWithTheFocusOnIt_data() { EveryWindow(); }
    void eachRowOpensTheNextWithTheFocusOnIt() {
        Window program;
        const WindowCase& w = program.w;
        levels::LevelScreen& screen = program.screen;
        QVERIFY(program.OpenWithExample());
        const testing::Answers answers = testing::AnswersOf(screen);
        const std::size_t rows = screen.Rows().size();
        for (std::size_t row = 0; row < rows; ++row) {
            QCOMPARE(screen.focusWidget()->objectName(), w.focusOnOpen[int(row)]);
            const QStringList boxes = testing::BoxesOf(screen, row);
            for (const QString& box : boxes) {
                QVERIFY(testing::Type(screen, qPrintable(box), answers[box]));
            }
            QTest::keyClick(testing::Find(screen, qPrintable(boxes.last())), Qt::Key_Return);
            QCOMPARE(program.boxes.Take(), row + 1 < rows ? QStringList{} : QStringList{"Bravo !"});
            QCOMPARE(testing::VisibleRowControls(screen),
                     row + 1 < rows ? testing::ShownWhileOpen(screen, row + 1)
                                    : testing::ShownWhenSolved(screen));
        }
    }

    // The keyboard alone takes a pupil from the home window to "Bravo !":
    // Space chooses the mode, Shift+Tab reaches the level box, Return
    // launches; Space draws, Tab goes from box to box and Return validates.
    // Return in a row already accepted does nothing.
    void keyboardAloneSolvesAnExercise_data() { EveryWindow(); }
    void keyboardAloneSolvesAnExercise() {
        Window program;
        const WindowCase& w = program.w;
        levels::LevelScreen& screen = program.screen;
        QVERIFY(QTest::qWaitForWindowActive(&program.fm));
        QCOMPARE(testing::FocusName(), QStringLiteral("RadioButton1"));
        testing::PressKey(Qt::Key_Space);
        testing::PressKey(Qt::Key_Backtab);
        QCOMPARE(testing::FocusName(), QStringLiteral("ComboBox1"));
        testing::PressKey(Qt::Key_A, Qt::ControlModifier);
        testing::TypeKeys(QString::number(w.level));
        testing::PressKey(Qt::Key_Return);
        QVERIFY(QTest::qWaitForWindowActive(&screen));
        QCOMPARE(testing::FocusName(), QStringLiteral("Button1"));

        toolkit::ScriptDraws(w.draws);
        testing::PressKey(Qt::Key_Space);
        QCOMPARE(testing::TextOf(screen, "consigne"), w.statement);
        const testing::Answers answers = testing::AnswersOf(screen);
        const std::size_t rows = screen.Rows().size();
        for (std::size_t row = 0; row < rows; ++row) {
            const QStringList boxes = testing::BoxesOf(screen, row);
            QCOMPARE(testing::FocusName(), boxes.first());
            for (const QString& box : boxes) {
                QCOMPARE(testing::FocusName(), box);
                testing::TypeKeys(answers[box]);
                if (box != boxes.last()) {
                    testing::PressKey(Qt::Key_Tab);
                }
            }
            testing::PressKey(Qt::Key_Return);
            if (row + 1 == rows) {
                break;
            }
            QCOMPARE(program.boxes.Take(), QStringList{});
            QCOMPARE(testing::VisibleRowControls(screen), testing::ShownWhileOpen(screen, row + 1));

            // Back in the row just accepted, Return changes nothing.
            const QString next = testing::FocusName();
            QTest::mouseClick(testing::Find(screen, qPrintable(boxes.last())), Qt::LeftButton);
            testing::PressKey(Qt::Key_Return);
            QCOMPARE(program.boxes.Take(), QStringList{});
            QCOMPARE(testing::VisibleRowControls(screen), testing::ShownWhileOpen(screen, row + 1));
            testing::Find(screen, qPrintable(next))->setFocus();
        }
        QCOMPARE(program.boxes.Take(), QStringList{"Bravo !"});
        QCOMPARE(testing::VisibleRowControls(screen), testing::ShownWhenSolved(screen));
        // With no "Valider" left, Return in the last box does nothing more.
        testing::PressKey(Qt::Key_Return);
        QCOMPARE(program.boxes.Take(), QStringList{});
    }

    // In "Niveau au choix" the solved exercise stays, with no "Valider",
    // until "Nouvelle consigne" discards it.
    void successInChoiceModeLeavesTheExerciseSolved_data() { EveryWindow(); }
    void successInChoiceModeLeavesTheExerciseSolved() {
        Window program;
        const WindowCase& w = program.w;
        levels::LevelScreen& screen = program.screen;
        QVERIFY(program.OpenWithExample());
        const TrainingState before = program.fm.State();
        QVERIFY(testing::Solve(screen));
        QCOMPARE(program.boxes.Take(), QStringList{"Bravo !"});
        QVERIFY(screen.isVisible());
        QCOMPARE(testing::VisibleRowControls(screen), testing::ShownWhenSolved(screen));
        QCOMPARE(testing::TextOf(screen, "consigne"), w.statement);
        QCOMPARE(program.fm.State(), before);

        QVERIFY(program.NewExercise(screen, w.draws));
        QCOMPARE(testing::VisibleRowControls(screen), testing::ShownWhileOpen(screen, 0));
        for (const QString& text : BoxTexts(screen)) {
            QCOMPARE(text, QString());
        }
    }

    // Random mode: the window opens captioned without a level and draws by
    // itself; each success closes it and launches a random level, which may
    // be its own again.
    void successInRandomModeLaunchesAnotherLevel_data() { EveryWindow(); }
    void successInRandomModeLaunchesAnotherLevel() {
        Window program;
        const WindowCase& w = program.w;
        levels::LevelScreen& screen = program.screen;
        QVERIFY(program.OpenInRandomMode());
        QCOMPARE(screen.windowTitle(), w.randomCaption);
        QCOMPARE(Buttons(screen), QStringList{"Button2"});
        QCOMPARE(testing::TextOf(screen, "consigne"), w.statement);
        QCOMPARE(testing::VisibleRowControls(screen), testing::ShownWhileOpen(screen, 0));

        // The same level again: the window closes and opens anew with a new
        // exercise.
        program.ScriptLevelAndExample();
        QVERIFY(testing::Solve(screen));
        QCOMPARE(program.boxes.Take(), QStringList{"Bravo !"});
        QVERIFY(screen.isVisible());
        QCOMPARE(testing::VisibleRowControls(screen), testing::ShownWhileOpen(screen, 0));
        QCOMPARE(toolkit::ScriptedDrawsLeft(), 0u);

        const WindowCase& other = CaseAt(w.otherWindowLevel);
        Window::ScriptLevelAndExample(other);
        QVERIFY(testing::Solve(screen));
        QCOMPARE(program.boxes.Take(), QStringList{"Bravo !"});
        QVERIFY(screen.isHidden());
        levels::LevelScreen& next = *program.ScreenOf(other.level);
        QVERIFY(next.isVisible());
        QCOMPARE(testing::TextOf(next, "consigne"), other.statement);
        QCOMPARE(program.fm.State(),
                 (TrainingState{.Level = std::uint8_t(other.level), .RandomMode = true}));
    }

    // Increasing mode: a caption with the level, no "Nouvelle consigne", two
    // successes that draw again here, and a third that launches the next
    // level, or after level 9 ends the run.
    void increasingRunMovesOnAfterThreeSuccesses_data() { EveryWindow(); }
    void increasingRunMovesOnAfterThreeSuccesses() {
        Window program;
        const WindowCase& w = program.w;
        QVERIFY(testing::Click(program.fm, "RadioButton2"));
        toolkit::Seed(w.lastLevel);
        QVERIFY(program.Launch(QString::number(w.lastLevel)));
        levels::LevelScreen& screen = *program.ScreenOf(w.lastLevel);
        QVERIFY(screen.isVisible());
        QCOMPARE(screen.windowTitle(), LevelCaption(w.lastLevel));
        QCOMPARE(Buttons(screen), QStringList{"Button2"});
        for (int success = 1; success <= 3; ++success) {
            QCOMPARE(testing::VisibleRowControls(screen), testing::ShownWhileOpen(screen, 0));
            QVERIFY(testing::Solve(screen));
            QStringList shown = {"Bravo !"};
            if (success == 3 && w.lastLevel == levels::LastLevel) {
                shown << Q(accueil::FinalCongratulation);
            }
            QCOMPARE(program.boxes.Take(), shown);
            // The congratulation comes from the home window, which launched.
            QCOMPARE(program.boxes.LastOwner(),
                     shown.size() == 2 ? program.fm.objectName() : screen.objectName());
            if (success < 3) {
                QVERIFY(screen.isVisible());
                QCOMPARE(program.fm.State(), (TrainingState{.Level = std::uint8_t(w.lastLevel),
                                                            .SuccessCount = std::uint8_t(success),
                                                            .IncreasingMode = true}));
            }
        }
        QVERIFY(screen.isHidden());
        QCOMPARE(program.fm.State(), (TrainingState{.Level = std::uint8_t(w.lastLevel + 1),
                                                    .SuccessCount = 0,
                                                    .IncreasingMode = true}));
        if (w.lastLevel < levels::LastLevel) {
            QVERIFY(program.ScreenOf(w.lastLevel + 1)->isVisible());
        }
    }

    // A window left open while "Niveaux croissants" was selected finds the
    // count at 3 when its exercise is solved: the run starts at the level in
    // the level box, and the count never passes 3.
    void countNeverPassesThree_data() { EveryWindow(); }
    void countNeverPassesThree() {
        Window program;
        const WindowCase& w = program.w;
        levels::LevelScreen& screen = program.screen;
        QVERIFY(program.OpenWithExample());
        QVERIFY(testing::Click(program.fm, "RadioButton2"));
        toolkit::Seed(w.level);
        QVERIFY(testing::Solve(screen));
        QCOMPARE(program.fm.State(),
                 (TrainingState{
                     .Level = std::uint8_t(w.level), .SuccessCount = 0, .IncreasingMode = true}));
        QVERIFY(screen.isVisible());
        QCOMPARE(testing::VisibleRowControls(screen), testing::ShownWhileOpen(screen, 0));
        for (int success = 1; success <= 3; ++success) {
            QVERIFY(testing::Solve(screen));
            QVERIFY(program.fm.State().SuccessCount <= 3);
        }
        QCOMPARE(program.fm.State(), (TrainingState{.Level = std::uint8_t(w.level + 1),
                                                    .SuccessCount = 0,
                                                    .IncreasingMode = true}));
    }

    // Showing a window that is open only brings it forward: no exercise is
    // drawn (none is scripted, so a draw would fail), the caption and the
    // boxes stay. Shown afresh, it takes the caption of the chosen level.
    void anOpenWindowIsOnlyBroughtForward_data() { EveryWindow(); }
    void anOpenWindowIsOnlyBroughtForward() {
        Window program;
        const WindowCase& w = program.w;
        levels::LevelScreen& screen = program.screen;
        QVERIFY(program.OpenInRandomMode());
        const QString firstBox = w.focusOnOpen[0];
        QVERIFY(testing::Type(screen, qPrintable(firstBox), "kept"));

        QVERIFY(testing::Click(program.fm, "RadioButton1"));
        QVERIFY(program.Launch(QString::number(w.level)));
        QCOMPARE(screen.windowTitle(), w.randomCaption);
        QCOMPARE(testing::TextOf(screen, "consigne"), w.statement);
        QCOMPARE(testing::TextOf(screen, qPrintable(firstBox)), QStringLiteral("kept"));
        QCOMPARE(Buttons(screen), QStringList{"Button2"});

        QVERIFY(screen.close());
        QVERIFY(program.Launch(QString::number(w.level)));
        QCOMPARE(screen.windowTitle(), LevelCaption(w.level));
        QCOMPARE(Buttons(screen), (QStringList{"Button1", "Button2"}));
        QCOMPARE(testing::TextOf(screen, "consigne"), w.statement);
        QCOMPARE(testing::TextOf(screen, qPrintable(firstBox)), QStringLiteral("kept"));
    }

    // While the window is open the home window may launch a level it does not
    // serve; "Nouvelle consigne" still draws an exercise of the level on screen.
    void aLevelOfAnotherWindowKeepsTheLevelOnScreen_data() { EveryWindow(); }
    void aLevelOfAnotherWindowKeepsTheLevelOnScreen() {
        for (const int other : {12, 0, 9, CurrentCase().otherWindowLevel}) {
            Window program;
            const WindowCase& w = program.w;
            levels::LevelScreen& screen = program.screen;
            QVERIFY(program.OpenInChoiceMode(w.level));
            QVERIFY(program.Launch(QString::number(other)));
            QCOMPARE(program.fm.State().Level, other);
            QVERIFY(program.NewExercise(screen, w.draws));
            QCOMPARE(testing::TextOf(screen, "consigne"), w.statement);
            QVERIFY(testing::Solve(screen));
            QCOMPARE(program.boxes.Take(), QStringList{"Bravo !"});
        }
    }

    void retourClearsTheWindowAndShowsHome_data() { EveryWindow(); }
    void retourClearsTheWindowAndShowsHome() {
        Window program;
        const WindowCase& w = program.w;
        levels::LevelScreen& screen = program.screen;
        QVERIFY(program.OpenWithExample());
        QVERIFY(testing::SolveRow(screen, 0, testing::AnswersOf(screen)));
        const TrainingState before = program.fm.State();
        QVERIFY(testing::Click(screen, "Button2"));
        QVERIFY(screen.isHidden());
        QVERIFY(program.fm.isVisible());
        QCOMPARE(program.fm.State(), before);

        QVERIFY(program.Launch(QString::number(w.level)));
        QCOMPARE(testing::TextOf(screen, "consigne"), QString());
        QCOMPARE(testing::VisibleRowControls(screen), QStringList{});
        for (const QString& text : BoxTexts(screen)) {
            QCOMPARE(text, QString());
        }
    }

    // A new exercise leaves nothing to undo in its boxes: Ctrl+Z brings back
    // no answer typed to the exercise before.
    void newExerciseLeavesNothingToUndo_data() { EveryWindow(); }
    void newExerciseLeavesNothingToUndo() {
        Window program;
        QVERIFY(program.OpenWithExample());
        const QString first = testing::BoxesOf(program.screen, 0).first();
        QVERIFY(testing::Type(program.screen, qPrintable(first), "3(2x+5)"));
        QVERIFY(program.NewExercise(program.screen, program.w.draws));
        auto& box = *testing::Find<QLineEdit>(program.screen, qPrintable(first));
        QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(box.text(), QString());
        QVERIFY(!box.isUndoAvailable());
    }

    void closingByTheTitleBarKeepsEverything_data() { EveryWindow(); }
    void closingByTheTitleBarKeepsEverything() {
        Window program;
        const WindowCase& w = program.w;
        levels::LevelScreen& screen = program.screen;
        QVERIFY(program.OpenWithExample());
        QVERIFY(testing::SolveRow(screen, 0, testing::AnswersOf(screen)));
        const QString secondBox = testing::BoxesOf(screen, 1).first();
        QVERIFY(testing::Type(screen, qPrintable(secondBox), "kept"));
        const QHash<QString, QString> texts = BoxTexts(screen);
        const TrainingState before = program.fm.State();

        QVERIFY(screen.close());
        QVERIFY(screen.isHidden());
        QCOMPARE(program.fm.State(), before);
        QCOMPARE(program.boxes.Take(), QStringList{});
        QVERIFY(program.Launch(QString::number(w.level)));
        QCOMPARE(testing::TextOf(screen, "consigne"), w.statement);
        QCOMPARE(BoxTexts(screen), texts);
        QCOMPARE(testing::VisibleRowControls(screen), testing::ShownWhileOpen(screen, 1));
    }

    // Whatever a box holds, the row's "Valider" names one of the window's own
    // errors and changes nothing: every box keeps its text, the same row
    // stays open, and the pupil can go on.
    void badInputInEveryBoxChangesNothing_data() { EveryWindow(); }
    void badInputInEveryBoxChangesNothing() {
        Window program;
        const WindowCase& w = program.w;
        levels::LevelScreen& screen = program.screen;
        QVERIFY(program.OpenWithExample());
        const testing::Answers answers = testing::AnswersOf(screen);
        for (std::size_t row = 0; row < screen.Rows().size(); ++row) {
            const QString validate = screen.Rows()[row].validate->objectName();
            for (const QString& box : testing::BoxesOf(screen, row)) {
                for (const QString& bad : BadTexts) {
                    for (const QString& other : testing::BoxesOf(screen, row)) {
                        QVERIFY(testing::Type(screen, qPrintable(other), answers[other]));
                    }
                    QVERIFY(testing::Paste(screen, qPrintable(box), bad));
                    const QHash<QString, QString> texts = BoxTexts(screen);
                    QVERIFY(testing::Click(screen, qPrintable(validate)));
                    const QStringList shown = program.boxes.Take();
                    QVERIFY2(shown.size() == 1 && w.messages.contains(shown.first()),
                             qPrintable(box + ": " + shown.join(" | ")));
                    QCOMPARE(program.boxes.LastOwner(), screen.objectName());
                    QCOMPARE(BoxTexts(screen), texts);
                    QCOMPARE(testing::VisibleRowControls(screen),
                             testing::ShownWhileOpen(screen, row));
                }
            }
            QVERIFY(testing::SolveRow(screen, row, answers));
        }
        QCOMPARE(program.boxes.Take(), QStringList{"Bravo !"});
    }
};

QTEST_MAIN(TestLevelScreen)
#include "tst_level_screen.moc"
