#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "tests/support/examples.h"
#include "tests/support/printing.h"
#include "tests/support/program.h"
#include "toolkit/draw.h"

using accueil::TrainingState;

namespace {

const QStringList Row1Boxes = {"Edit1", "Edit2", "Edit7", "Edit3"};
const QStringList Row2Boxes = {"Edit4", "Edit5"};
const QStringList Rows = {"Label2", "Edit1", "Label4", "Edit2", "Edit7",  "Edit3",
                          "Label5", "val1",  "Label3", "Edit4", "Label6", "Edit5",
                          "Label7", "val2",  "Label8", "Edit6", "val3"};
const QStringList Row1Shown = {"Label2", "Edit1", "Label4", "Edit2",
                               "Edit7",  "Edit3", "Label5", "val1"};
const QStringList Row2Shown = {"Label2", "Edit1", "Label4", "Edit2", "Edit7",  "Edit3", "Label5",
                               "Label3", "Edit4", "Label6", "Edit5", "Label7", "val2",  "Label8"};
const QStringList Row3Shown = {"Label2", "Edit1",  "Label4", "Edit2", "Edit7",
                               "Edit3",  "Label5", "Label3", "Edit4", "Label6",
                               "Edit5",  "Label7", "Label8", "Edit6", "val3"};
const QStringList Solved = {"Label2", "Edit1", "Label4", "Edit2", "Edit7",  "Edit3",  "Label5",
                            "Label3", "Edit4", "Label6", "Edit5", "Label7", "Label8", "Edit6"};

const std::vector<int>& Level2Example = testing::DrawsOf("(2x+3)(x-4)+(5+x)(2x+3)");
const std::vector<int>& Level3Example = testing::DrawsOf("7x(x+5)-(x+5)(3-2x)");

struct Screens : testing::Program {
    bool OpenInChoiceMode(const QString& level) {
        return testing::Program::OpenInChoiceMode(level.toInt());
    }
    bool NewExercise(const std::vector<int>& draws) {
        return testing::Program::NewExercise(fm2, draws);
    }
    QString Statement() const { return testing::TextOf(fm2, "consigne"); }
    QStringList Visible() const { return testing::VisibleAmong(fm2, Rows); }

    bool TypeRows(const QStringList& row1, const QStringList& row2, const QString& row3) {
        return testing::TypeRow(fm2, Row1Boxes, row1) && testing::Click(fm2, "val1") &&
               testing::TypeRow(fm2, Row2Boxes, row2) && testing::Click(fm2, "val2") &&
               testing::Type(fm2, "Edit6", row3) && testing::Click(fm2, "val3");
    }
    bool Solve(int finalForm = 0) { return testing::Solve(fm2, finalForm); }
};

}  // namespace

class TestLevels2To6Window : public QObject {
    Q_OBJECT

  private slots:
    void controlsStandWhereDesigned_data() {
        testing::LayoutColumns();
        const QString common = "Ecrivez ici le facteur commun sans oublier les parenthèses";
        const QString term =
            "Complétez avec l'expression qui convient, sans oublier les "
            "parenthèses éventuelles";
        const auto row = testing::LayoutRow;
        row("consigne", {79, 152, 7, 31}, "", 27, true);
        row("Button1", {200, 48, 121, 25}, "", 13, false);
        row("Button2", {336, 48, 137, 25}, "", 13, false);
        row("Label2", {47, 200, 18, 31}, "", 27, true);
        row("Edit1", {72, 192, 121, 39}, common, 27, true);
        row("Label4", {200, 184, 13, 46}, "", 40, false);
        row("Edit2", {216, 192, 121, 39}, term, 27, true);
        row("Edit7", {339, 192, 25, 39}, "Ecrivez le signe qui convient", 27, true);
        row("Edit3", {368, 192, 121, 39}, term, 27, true);
        row("Label5", {496, 184, 13, 46}, "", 40, false);
        row("val1", {552, 192, 89, 33}, "", 13, false);
        row("Label3", {47, 256, 18, 31}, "", 27, true);
        row("Edit4", {72, 248, 121, 39}, common, 27, true);
        row("Label6", {200, 240, 13, 47}, "", 40, true);
        row("Edit5", {224, 248, 241, 39},
            "Ecrivez l'expression obtenue une fois les parenthèses supprimées", 27, true);
        row("Label7", {472, 240, 13, 47}, "", 40, true);
        row("val2", {552, 248, 89, 33}, "", 13, false);
        row("Label8", {47, 312, 18, 31}, "", 27, true);
        row("Edit6", {72, 304, 265, 39},
            "Ecrivez l'expression finale après réduction du second facteur", 27, true);
        row("val3", {552, 304, 89, 33}, "", 13, false);
    }
    void controlsStandWhereDesigned() {
        Screens screens;
        testing::CompareLayout(screens.fm2);
    }

    void tabOrderRunsThroughTheRowsThenTheButtons() {
        Screens screens;
        QVERIFY(screens.OpenInChoiceMode("2"));
        QCOMPARE(testing::TabCycle(screens.fm2, "Edit1", 13),
                 (QStringList{"Edit1", "Edit2", "Edit7", "Edit3", "val1", "Edit4", "Edit5", "val2",
                              "Edit6", "val3", "Button1", "Button2", "Edit1"}));
    }

    void workedExampleRowByRow() {
        Screens screens;
        QVERIFY(screens.OpenInChoiceMode("2"));
        QCOMPARE(screens.fm2.windowTitle(), QStringLiteral("ZORBELIN Niveau 2"));
        QCOMPARE(screens.Visible(), QStringList{});
        QVERIFY(screens.NewExercise(Level2Example));
        QCOMPARE(screens.Statement(), QStringLiteral("(2x+3)(x-4)+(5+x)(2x+3)"));
        QCOMPARE(screens.Visible(), Row1Shown);

        const QList<std::pair<QStringList, QString>> row1Attempts = {
            {{"2x+3", "(x-4)", "-", "(5+x)"}, "Le facteur commun n'est pas correct"},
            {{"(2x+3)", "(x-4)", "", "(5+x)"},
             "Le signe entre les deux termes est absent ou incorrect"},
            {{"(2x+3)", "(5+x)", "+", "(x-4)"}, "N'inversez pas les termes !"},
            {{"(2x+3)", "x-4", "+", "(5+x)"}, "L'intérieur des crochets n'est pas correct"},
        };
        for (const auto& [typed, message] : row1Attempts) {
            QVERIFY(testing::TypeRow(screens.fm2, Row1Boxes, typed));
            QVERIFY(testing::Click(screens.fm2, "val1"));
            QCOMPARE(screens.boxes.Take(), QStringList{message});
            QCOMPARE(screens.Visible(), Row1Shown);
            QCOMPARE(testing::TextOf(screens.fm2, "Edit2"), typed[1]);
        }
        QVERIFY(testing::TypeRow(screens.fm2, Row1Boxes, {"(2x+3)", "(x-4)", "+", "(5+x)"}));
        QVERIFY(testing::Click(screens.fm2, "val1"));
        QCOMPARE(screens.boxes.Take(), QStringList{});
        // The "=" of the last row is already there.
        QCOMPARE(screens.Visible(), Row2Shown);

        QVERIFY(testing::TypeRow(screens.fm2, Row2Boxes, {"(2x+3)", "x-4-5-x"}));
        QVERIFY(testing::Click(screens.fm2, "val2"));
        QCOMPARE(screens.boxes.Take(), QStringList{"Le second facteur n'est pas correct"});
        QVERIFY(testing::TypeRow(screens.fm2, Row2Boxes, {"(2x+3)", "x-4+5+x"}));
        QVERIFY(testing::Click(screens.fm2, "val2"));
        QCOMPARE(screens.Visible(), Row3Shown);

        QVERIFY(testing::Type(screens.fm2, "Edit6", "(2x+1)(2x+3)"));
        QVERIFY(testing::Click(screens.fm2, "val3"));
        QCOMPARE(screens.boxes.Take(), QStringList{"L'étape finale n'est pas correcte."});
        QCOMPARE(screens.Visible(), Row3Shown);
        QVERIFY(testing::Type(screens.fm2, "Edit6", "(2x+3)(1+2x)"));
        QVERIFY(testing::Click(screens.fm2, "val3"));
        QCOMPARE(screens.boxes.Take(), QStringList{"Bravo !"});
        // In "Niveau au choix" the solved exercise stays, with no "Valider".
        QCOMPARE(screens.Visible(), Solved);
        QVERIFY(screens.fm2.isVisible());
        QCOMPARE(screens.fm.State(), (TrainingState{.Level = 2}));

        QVERIFY(screens.NewExercise(Level2Example));
        QCOMPARE(screens.Visible(), Row1Shown);
        QCOMPARE(testing::TextOf(screens.fm2, "Edit6"), QString());
    }

    // Whatever is drawn, the window takes the expected answers of every row.
    void theWindowAcceptsEveryDrawnExercise() {
        Screens screens;
        QVERIFY(testing::Click(screens.fm, "RadioButton1"));
        for (int level = 2; level <= 6; ++level) {
            QVERIFY(screens.fm2.close());
            QVERIFY(screens.Launch(QString::number(level)));
            QCOMPARE(screens.fm2.windowTitle(), QStringLiteral("ZORBELIN Niveau %1").arg(level));
            for (int seed = 0; seed < 40; ++seed) {
                toolkit::Seed(seed);
                QVERIFY(testing::Click(screens.fm2, "Button1"));
                QCOMPARE(testing::LevelOnScreen(screens.fm2), level);
                QVERIFY(screens.Solve(seed % 2));
                QCOMPARE(screens.boxes.Take(), QStringList{"Bravo !"});
            }
        }
    }

    // Three successes at each level from 2 to 6; the third launches the next
    // level, whose exercise this same window starts again by itself.
    void increasingRunGoesFromLevel2To7() {
        Screens screens;
        QVERIFY(testing::Click(screens.fm, "RadioButton2"));
        toolkit::Seed(2);
        QVERIFY(screens.Launch("2"));
        for (int level = 2; level <= 6; ++level) {
            QVERIFY(screens.fm2.isVisible());
            QCOMPARE(screens.fm2.windowTitle(), QStringLiteral("ZORBELIN Niveau %1").arg(level));
            QCOMPARE(testing::VisibleAmong(screens.fm2, {"Button1"}), QStringList{});
            for (int success = 1; success <= 3; ++success) {
                QCOMPARE(testing::LevelOnScreen(screens.fm2), level);
                QCOMPARE(screens.Visible(), Row1Shown);
                QVERIFY(screens.Solve());
                QCOMPARE(screens.boxes.Take(), QStringList{"Bravo !"});
                if (success < 3) {
                    QCOMPARE(screens.fm.State(),
                             (TrainingState{.Level = std::uint8_t(level),
                                            .SuccessCount = std::uint8_t(success),
                                            .IncreasingMode = true}));
                }
            }
        }
        QVERIFY(screens.fm2.isHidden());
        QVERIFY(screens.fm3.isVisible());
        QCOMPARE(screens.fm.State(),
                 (TrainingState{.Level = 7, .SuccessCount = 0, .IncreasingMode = true}));
    }

    // The exercise keeps the level it was drawn at when the home window
    // chooses another one while it is on screen.
    void anExerciseKeepsItsLevel() {
        Screens screens;
        QVERIFY(screens.OpenInChoiceMode("3"));
        QVERIFY(screens.NewExercise(Level3Example));
        QVERIFY(screens.Launch("2"));  // the open window is only brought forward
        QCOMPARE(screens.fm.State().Level, 2);
        QCOMPARE(screens.fm2.windowTitle(), QStringLiteral("ZORBELIN Niveau 3"));
        QCOMPARE(screens.Statement(), QStringLiteral("7x(x+5)-(x+5)(3-2x)"));
        QVERIFY(
            screens.TypeRows({"(x+5)", "7x", "-", "(3-2x)"}, {"(x+5)", "7x-3+2x"}, "(x+5)(9x-3)"));
        QCOMPARE(screens.boxes.Take(), QStringList{"Bravo !"});
        // The next exercise follows the level now chosen.
        QVERIFY(screens.NewExercise(Level2Example));
        QCOMPARE(screens.Statement(), QStringLiteral("(2x+3)(x-4)+(5+x)(2x+3)"));
        QCOMPARE(testing::LevelOnScreen(screens.fm2), 2);
    }

    // Each window owns its exercise: drawing on one never changes what
    // another checks.
    void twoWindowsEachCheckTheirOwnExercise() {
        Screens screens;
        niv2::TwoProductsWindow other(screens.fm.State(), {});
        QVERIFY(screens.OpenInChoiceMode("4"));
        toolkit::ScriptDraws({2, 3, 1, 1, 1, 2, 2, 1, 0, 0, 1});
        QVERIFY(testing::Click(screens.fm2, "Button1"));
        QCOMPARE(screens.Statement(), QStringLiteral("(3x+1)²+(3x+1)(2-x)"));
        screens.fm.State().Level = 3;
        other.Show();
        toolkit::ScriptDraws(Level3Example);
        QVERIFY(testing::Click(other, "Button1"));
        QCOMPARE(testing::TextOf(other, "consigne"), QStringLiteral("7x(x+5)-(x+5)(3-2x)"));
        QVERIFY(screens.TypeRows({"(3x+1)", "(3x+1)", "+", "(2-x)"}, {"(3x+1)", "3x+1+2-x"},
                                 "(3x+1)(2x+3)"));
        QCOMPARE(screens.boxes.Take(), QStringList{"Bravo !"});
    }
};

QTEST_MAIN(TestLevels2To6Window)
#include "tst_window.moc"
