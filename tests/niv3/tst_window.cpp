#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "tests/support/examples.h"
#include "tests/support/printing.h"
#include "tests/support/program.h"
#include "toolkit/draw.h"

using accueil::TrainingState;

namespace {

const std::vector<int>& productFirst = testing::DrawsOf("(3x+2)(5x+1)+6x+4");
const std::vector<int>& ProductFirstBFirst = testing::DrawsOf("(5x+1)(3x+2)-6x-4");
const std::vector<int>& IsolatedTermsFirst = testing::DrawsOf("6x+4-(3x+2)(5x+1)");
const std::vector<int>& CoefficientOne = testing::DrawsOf("3x-12+(2-7x)(x-4)");
const std::vector<int> XOnTheSecondTerm = {2, 2, 5, 0, 0, 1, 4, 2, 1, 3, 1, 1, 1};
// (3x+1)²+(3x+1)(2-x) at level 4.
const std::vector<int> Level4Example = {2, 3, 1, 1, 1, 2, 2, 1, 0, 0, 1};

struct Levels7And8 : testing::Program {
    QString Statement() const { return testing::TextOf(fm3, "consigne"); }
    // Types the rows given, each as box name and text, and validates each.
    bool TypeRows(const QList<QList<std::pair<const char*, QString>>>& rows) {
        int validate = 1;
        for (const auto& row : rows) {
            for (const auto& [box, text] : row) {
                if (!testing::Type(fm3, box, text)) {
                    return false;
                }
            }
            if (!testing::Click(fm3, qPrintable(QStringLiteral("val%1").arg(validate++)))) {
                return false;
            }
        }
        return true;
    }
    // The rows of (3x+2)(5x+1)+6x+4.
    bool TypeProductFirstRows() {
        return TypeRows(
            {{{"Edit9", "+"}, {"Edit7", "2"}, {"Edit8", "(3x+2)"}},
             {{"Edit1", "(3x+2)"}, {"Edit2", "(5x+1)"}, {"Edit10", "+"}, {"Edit3", "2"}},
             {{"Edit4", "(3x+2)"}, {"Edit5", "5x+1+2"}},
             {{"Edit6", "(3x+2)(5x+3)"}}});
    }
};

QStringList Lefts(const QWidget& form, const QStringList& names) {
    QStringList lefts;
    for (const QString& name : names) {
        lefts << QStringLiteral("%1 %2").arg(name).arg(testing::Find(form, qPrintable(name))->x());
    }
    return lefts;
}

}  // namespace

class TestLevels7And8Window : public QObject {
    Q_OBJECT

  private slots:
    void controlsStandWhereDesigned_data() {
        testing::LayoutColumns();
        const QString common = "Ecrivez ici le facteur commun sans oublier les parenthèses";
        const QString term =
            "Complétez avec l'expression qui convient, sans oublier les parenthèses éventuelles";
        const QString sign = "Ecrivez le signe qui convient";
        const auto row = testing::LayoutRow;
        row("Button1", {200, 48, 121, 25}, "", 13, false);
        row("Button2", {336, 48, 137, 25}, "", 13, false);
        row("consigne", {79, 152, 7, 31}, "", 27, true);
        row("Label9", {47, 192, 18, 31}, "", 27, true);
        row("Label10", {79, 192, 7, 31}, "", 27, true);
        row("Edit9", {291, 184, 25, 39}, sign, 27, true);
        row("Edit7", {320, 184, 49, 39},
            "Ecrivez un facteur commun (le plus grand possible) aux deux termes isolés", 27, true);
        row("Edit8", {376, 184, 121, 39}, "Mettez en évidence le facteur commun", 27, true);
        row("val1", {552, 192, 89, 33}, "", 13, false);
        row("Label2", {47, 256, 18, 31}, "", 27, true);
        row("Edit1", {72, 248, 121, 39}, common, 27, true);
        row("Label4", {200, 240, 13, 46}, "", 40, false);
        row("Edit2", {216, 248, 121, 39}, term, 27, true);
        row("Edit10", {339, 248, 25, 39}, sign, 27, true);
        row("Edit3", {368, 248, 121, 39}, term, 27, true);
        row("Label5", {496, 240, 13, 46}, "", 40, false);
        row("val2", {552, 248, 89, 33}, "", 13, false);
        row("Label3", {47, 312, 18, 31}, "", 27, true);
        row("Edit4", {72, 304, 121, 39}, common, 27, true);
        row("Label6", {200, 296, 13, 47}, "", 40, true);
        row("Edit5", {224, 304, 241, 39},
            "Ecrivez l'expression obtenue une fois les parenthèses supprimées", 27, true);
        row("Label7", {472, 296, 13, 47}, "", 40, true);
        row("val3", {552, 304, 89, 33}, "", 13, false);
        row("Label8", {47, 368, 18, 31}, "", 27, true);
        row("Edit6", {72, 360, 265, 39},
            "Ecrivez l'expression finale après réduction du second facteur", 27, true);
        row("val4", {552, 360, 89, 33}, "", 13, false);
    }
    void controlsStandWhereDesigned() {
        Levels7And8 program;
        QCOMPARE(program.fm3.windowTitle(), QStringLiteral("ZORBELIN Niveau 7"));
        testing::CompareLayout(program.fm3);
    }

    // What each row brings on screen, read left to right, and its "Valider".
    void eachRowShowsItsControls() {
        Levels7And8 program;
        QStringList rows;
        for (const levels::LevelScreen::Row& row : program.fm3.Rows()) {
            rows << (testing::NamesOf(row.shows) << row.validate->objectName()).join(' ');
        }
        QCOMPARE(rows, (QStringList{"Label9 Label10 Edit9 Edit7 Edit8 val1",
                                    "Label2 Edit1 Label4 Edit2 Edit10 Edit3 Label5 val2",
                                    "Label3 Edit4 Label6 Edit5 Label7 val3", "Label8 Edit6 val4"}));
    }

    void tabOrderRunsThroughTheRowsThenHome() {
        Levels7And8 program;
        QVERIFY(program.OpenInChoiceMode(7));
        QCOMPARE(testing::TabCycle(program.fm3, "Button1", 17),
                 (QStringList{"Button1", "Edit9", "Edit7", "Edit8", "val1", "Edit1", "Edit2",
                              "Edit10", "Edit3", "val2", "Edit4", "Edit5", "val3", "Edit6", "val4",
                              "Button2", "Button1"}));
    }

    // Row 1 reads as the statement does; its boxes move, and Tab follows them,
    // each time a statement of the other order is drawn.
    void row1FollowsTheOrderOfTheStatement() {
        Levels7And8 program;
        QVERIFY(program.OpenInChoiceMode(7));
        for (int round = 0; round < 2; ++round) {
            QVERIFY(program.NewExercise(program.fm3, IsolatedTermsFirst));
            QCOMPARE(program.Statement(), QStringLiteral("6x+4+(3x+2)(5x+1)"));
            QCOMPARE(testing::TextOf(program.fm3, "Label10"), QStringLiteral("(3x+2)(5x+1)"));
            QCOMPARE(Lefts(program.fm3, {"Edit7", "Edit8", "Edit9", "Label10"}),
                     (QStringList{"Edit7 79", "Edit8 135", "Edit9 291", "Label10 320"}));
            QCOMPARE(program.fm3.focusWidget()->objectName(), QStringLiteral("Edit7"));
            QCOMPARE(testing::TabWalk(program.fm3, 6),
                     (QStringList{"Edit8", "Edit9", "val1", "Button2", "Button1", "Edit7"}));

            QVERIFY(program.NewExercise(program.fm3, productFirst));
            QCOMPARE(program.Statement(), QStringLiteral("(3x+2)(5x+1)+6x+4"));
            QCOMPARE(Lefts(program.fm3, {"Label10", "Edit9", "Edit7", "Edit8"}),
                     (QStringList{"Label10 79", "Edit9 291", "Edit7 320", "Edit8 376"}));
            QCOMPARE(program.fm3.focusWidget()->objectName(), QStringLiteral("Edit9"));
            QCOMPARE(testing::TabWalk(program.fm3, 6),
                     (QStringList{"Edit7", "Edit8", "val1", "Button2", "Button1", "Edit9"}));
        }
    }

    // The worked examples typed into the window: each box is read into its
    // own check (a wrong text in it, the rest right, gives that check's
    // message), and each accepted row opens the next.
    void workedExamplesRowByRow_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<std::vector<int>>("draws");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("product");
        // Edit9 Edit7 Edit8 | Edit1 Edit2 Edit10 Edit3 | Edit4 Edit5 | Edit6
        QTest::addColumn<QStringList>("answers");
        QTest::newRow("1: level 7, product first")
            << 7 << productFirst << "(3x+2)(5x+1)+6x+4"
            << "(3x+2)(5x+1)" << QStringList{"+", "2", "(3x+2)", "(3x+2)", "(5x+1)",
                                             "+", "2", "(3x+2)", "5x+1+2", "(3x+2)(5x+3)"};
        QTest::newRow("2: level 8, B first in the product")
            << 8 << ProductFirstBFirst << "(5x+1)(3x+2)-6x-4"
            << "(5x+1)(3x+2)" << QStringList{"-", "2", "(3x+2)", "(3x+2)", "(5x+1)",
                                             "-", "2", "(3x+2)", "5x+1-2", "(3x+2)(-1+5x)"};
        QTest::newRow("3: level 8, isolated terms first")
            << 8 << IsolatedTermsFirst << "6x+4-(3x+2)(5x+1)"
            << "(3x+2)(5x+1)" << QStringList{"-", "2",      "(3x+2)", "(3x+2)", "2",
                                             "-", "(5x+1)", "(3x+2)", "2-5x-1", "(3x+2)(-5x+1)"};
        QTest::newRow("4: level 7, isolated terms first, coefficient 1")
            << 7 << CoefficientOne << "3x-12+(2-7x)(x-4)"
            << "(2-7x)(x-4)" << QStringList{"+", "3",      "(x-4)", "(x-4)",  "3",
                                            "+", "(2-7x)", "(x-4)", "3+2-7x", "(x-4)(5-7x)"};
        QTest::newRow("5: level 8, x on the second term")
            << 8 << XOnTheSecondTerm << "(2-5x)(x+3)-8+20x"
            << "(2-5x)(x+3)" << QStringList{"-", "4", "(2-5x)", "(2-5x)", "(x+3)",
                                            "-", "4", "(2-5x)", "x+3-4",  "(2-5x)(x-1)"};
    }
    void workedExamplesRowByRow() {
        QFETCH(int, level);
        QFETCH(std::vector<int>, draws);
        QFETCH(QString, statement);
        QFETCH(QString, product);
        QFETCH(QStringList, answers);
        const QList<testing::BoxMessages> rows = {
            {{"Edit9", niv3::WrongSign},
             {"Edit7", niv3::WrongIsolatedFactor},
             {"Edit8", niv3::CommonFactorNotBroughtOut}},
            {{"Edit1", toolkit::WrongCommonFactor},
             {"Edit2", toolkit::WrongBrackets},
             {"Edit10", niv3::WrongBracketSign},
             {"Edit3", toolkit::WrongBrackets}},
            {{"Edit4", toolkit::WrongCommonFactor}, {"Edit5", toolkit::WrongBrackets}},
            {{"Edit6", toolkit::WrongFinalStep}},
        };
        Levels7And8 program;
        QVERIFY(program.OpenInChoiceMode(level));
        QVERIFY(program.NewExercise(program.fm3, draws));
        QCOMPARE(program.Statement(), statement);
        QCOMPARE(testing::TextOf(program.fm3, "Label10"), product);
        testing::WalkRowsWithEachBoxWrong(program, program.fm3, rows, answers);
    }

    // Whatever is drawn, the window takes the expected answers of every row,
    // with the final factor in either form.
    void theWindowAcceptsEveryDrawnExercise() {
        Levels7And8 program;
        QVERIFY(testing::Click(program.fm, "RadioButton1"));
        for (const int level : {7, 8}) {
            QVERIFY(program.fm3.close());
            QVERIFY(program.Launch(QString::number(level)));
            for (int seed = 0; seed < 40; ++seed) {
                toolkit::Seed(seed);
                QVERIFY(testing::Click(program.fm3, "Button1"));
                QCOMPARE(testing::LevelOnScreen(program.fm3), level);
                QVERIFY(testing::Solve(program.fm3, seed % 2));
                QCOMPARE(program.boxes.Take(), QStringList{"Bravo !"});
            }
        }
    }

    // Three successes at level 7 launch level 8 on this same window, which
    // opens again with its caption and its operator changed.
    void increasingRunGoesFrom7To8() {
        Levels7And8 program;
        QVERIFY(testing::Click(program.fm, "RadioButton2"));
        toolkit::Seed(7);
        QVERIFY(program.Launch("7"));
        for (const int level : {7, 8}) {
            QVERIFY(program.fm3.isVisible());
            QCOMPARE(program.fm3.windowTitle(), QStringLiteral("ZORBELIN Niveau %1").arg(level));
            for (int success = 1; success <= 3; ++success) {
                const niv3::Exercise& e = testing::ExerciseOn<niv3::Exercise>(program.fm3);
                QCOMPARE(e.level, level);
                QCOMPARE(e.operatorSign, level == 7 ? '+' : '-');
                QCOMPARE(testing::AnswersOf(program.fm3)["Edit9"], level == 7 ? "+" : "-");
                QVERIFY(testing::Solve(program.fm3));
                QCOMPARE(program.boxes.Take(), QStringList{"Bravo !"});
            }
        }
        QVERIFY(program.fm3.isHidden());
        QVERIFY(program.fm4.isVisible());
        QCOMPARE(program.fm.State(),
                 (TrainingState{.Level = 9, .SuccessCount = 0, .IncreasingMode = true}));
    }

    // An exercise keeps the level it was drawn at, when the home window
    // launches the other level while the window is open, and when the window,
    // closed by its title bar, is shown again at the other level.
    void anExerciseKeepsItsLevel() {
        Levels7And8 program;
        QVERIFY(program.OpenInChoiceMode(7));
        QVERIFY(program.NewExercise(program.fm3, productFirst));
        QVERIFY(program.Launch("8"));
        QCOMPARE(program.fm3.windowTitle(), QStringLiteral("ZORBELIN Niveau 7"));
        QVERIFY(program.TypeProductFirstRows());
        QCOMPARE(program.boxes.Take(), QStringList{"Bravo !"});

        QVERIFY(program.Launch("7"));
        QVERIFY(program.NewExercise(program.fm3, productFirst));
        QVERIFY(program.fm3.close());
        QVERIFY(program.Launch("8"));
        QCOMPARE(program.fm3.windowTitle(), QStringLiteral("ZORBELIN Niveau 8"));
        QCOMPARE(program.Statement(), QStringLiteral("(3x+2)(5x+1)+6x+4"));
        QVERIFY(program.TypeProductFirstRows());
        QCOMPARE(program.boxes.Take(), QStringList{"Bravo !"});

        // The next exercise follows the level now chosen.
        toolkit::Seed(8);
        QVERIFY(testing::Click(program.fm3, "Button1"));
        QCOMPARE(testing::ExerciseOn<niv3::Exercise>(program.fm3).operatorSign, '-');
    }

    // The level 4 and level 7 windows, open side by side, each check their own
    // exercise, whichever drew last.
    void levels4And7SideBySideKeepTheirExercises() {
        Levels7And8 program;
        QVERIFY(program.OpenInChoiceMode(4));
        QVERIFY(program.NewExercise(program.fm2, Level4Example));
        QVERIFY(program.Launch("7"));
        QVERIFY(program.fm2.isVisible() && program.fm3.isVisible());
        QVERIFY(program.NewExercise(program.fm3, productFirst));

        QVERIFY(testing::TypeRow(program.fm2, {"Edit1", "Edit2", "Edit7", "Edit3"},
                                 {"(3x+1)", "(3x+1)", "+", "(2-x)"}));
        QVERIFY(testing::Click(program.fm2, "val1"));
        QVERIFY(testing::TypeRow(program.fm2, {"Edit4", "Edit5"}, {"(3x+1)", "3x+1+2-x"}));
        QVERIFY(testing::Click(program.fm2, "val2"));
        QVERIFY(program.NewExercise(program.fm3, productFirst));
        QVERIFY(testing::Type(program.fm2, "Edit6", "(3x+1)(2x+3)"));
        QVERIFY(testing::Click(program.fm2, "val3"));
        QCOMPARE(program.boxes.Take(), QStringList{"Bravo !"});

        QVERIFY(program.NewExercise(program.fm2, Level4Example));
        QVERIFY(program.TypeProductFirstRows());
        QCOMPARE(program.boxes.Take(), QStringList{"Bravo !"});
    }
};

QTEST_MAIN(TestLevels7And8Window)
#include "tst_window.moc"
