#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "tests/support/examples.h"
#include "tests/support/printing.h"
#include "tests/support/program.h"
#include "toolkit/draw.h"

namespace {

const std::vector<int>& NumberFirst = testing::DrawsOf("25-(3x+2)²");
const std::vector<int>& MultipleOfXFirst = testing::DrawsOf("25x²-(2+x)²");
const std::vector<int>& MultipleOfXSecond = testing::DrawsOf("(7-2x)²-9x²");
const std::vector<int>& TwoBinomials = testing::DrawsOf("(3x+2)²-(x-5)²");

struct Level9 : testing::Program {
    QString Statement() const { return testing::TextOf(fm4, "consigne"); }
};

}  // namespace

class TestLevel9Window : public QObject {
    Q_OBJECT

  private slots:
    void controlsStandWhereDesigned_data() {
        testing::LayoutColumns();
        const QString term =
            "Complétez avec l'expression qui convient, sans oublier les parenthèses éventuelles";
        const QString sign = "Ecrivez le signe qui convient";
        const QString expanded = "Ecrivez l'expression obtenue une fois les parenthèses supprimées";
        const auto row = testing::LayoutRow;
        row("Button1", {200, 48, 121, 25}, "", 13, false);
        row("Button2", {336, 48, 137, 25}, "", 13, false);
        row("consigne", {39, 152, 7, 31}, "", 27, true);
        row("Label2", {7, 200, 18, 31}, "", 27, true);
        row("Label1", {32, 184, 13, 46}, "", 40, false);
        row("Edit1", {48, 192, 121, 39}, term, 27, true);
        row("Edit8", {171, 192, 25, 39}, sign, 27, true);
        row("Edit9", {200, 192, 121, 39}, term, 27, true);
        row("Label9", {323, 184, 13, 46}, "", 40, false);
        row("Label4", {336, 184, 13, 46}, "", 40, false);
        row("Edit2", {352, 192, 121, 39}, term, 27, true);
        row("Edit7", {475, 192, 25, 39}, sign, 27, true);
        row("Edit3", {504, 192, 121, 39}, term, 27, true);
        row("Label5", {632, 184, 13, 46}, "", 40, false);
        row("val1", {584, 240, 89, 33}, "", 13, false);
        row("Label3", {7, 256, 18, 31}, "", 27, true);
        row("Label6", {32, 240, 13, 47}, "", 40, true);
        row("Edit4", {48, 248, 241, 39}, expanded, 27, true);
        row("Label11", {296, 240, 13, 47}, "", 40, true);
        row("Label10", {312, 240, 13, 47}, "", 40, true);
        row("Edit5", {328, 248, 241, 39}, expanded, 27, true);
        row("Label7", {576, 240, 13, 47}, "", 40, true);
        row("val2", {584, 288, 89, 33}, "", 13, false);
        row("Label8", {7, 312, 18, 31}, "", 27, true);
        row("Edit6", {48, 304, 265, 39},
            "Ecrivez l'expression finale après réduction des deux facteurs", 27, true);
        row("val3", {336, 312, 89, 33}, "", 13, false);
    }
    void controlsStandWhereDesigned() {
        Level9 program;
        QCOMPARE(program.fm4.windowTitle(), QStringLiteral("ZORBELIN NIVEAU 9"));
        testing::CompareLayout(program.fm4);
    }

    // What each row brings on screen, read left to right, and its "Valider".
    void eachRowShowsItsControls() {
        Level9 program;
        QStringList rows;
        QStringList texts;
        for (const levels::LevelScreen::Row& row : program.fm4.Rows()) {
            rows << (testing::NamesOf(row.shows) << row.validate->objectName()).join(' ');
            for (const QWidget* control : row.shows) {
                texts << testing::TextOf(program.fm4, qPrintable(control->objectName()));
            }
        }
        QCOMPARE(rows,
                 (QStringList{"Label2 Label1 Edit1 Edit8 Edit9 Label9 Label4 Edit2 Edit7 Edit3 "
                              "Label5 val1",
                              "Label3 Label6 Edit4 Label11 Label10 Edit5 Label7 val2",
                              "Label8 Edit6 val3"}));
        QCOMPARE(texts.join(' ').simplified(), QStringLiteral("= [ ] [ ] = ( ) ( ) ="));
    }

    void tabOrderRunsThroughTheRowsThenHome() {
        Level9 program;
        QVERIFY(program.OpenInChoiceMode(9));
        QCOMPARE(testing::TabCycle(program.fm4, "Edit1", 15),
                 (QStringList{"Edit1", "Edit8", "Edit9", "Edit2", "Edit7", "Edit3", "val1", "Edit4",
                              "Edit5", "val2", "Edit6", "val3", "Button1", "Button2", "Edit1"}));
        // What a pupil meets with the bracket row open.
        QVERIFY(program.NewExercise(program.fm4, NumberFirst));
        QCOMPARE(program.fm4.focusWidget()->objectName(), QStringLiteral("Edit1"));
        QCOMPARE(testing::TabWalk(program.fm4, 9),
                 (QStringList{"Edit8", "Edit9", "Edit2", "Edit7", "Edit3", "val1", "Button1",
                              "Button2", "Edit1"}));
    }

    // The worked examples typed into the window: each box is read into its
    // own check (a wrong text in it, the rest right, gives that check's
    // message), and each accepted row opens the next.
    void workedExamplesRowByRow_data() {
        QTest::addColumn<std::vector<int>>("draws");
        QTest::addColumn<QString>("statement");
        // Edit1 Edit8 Edit9 Edit2 Edit7 Edit3 | Edit4 Edit5 | Edit6
        QTest::addColumn<QStringList>("answers");
        QTest::newRow("1: a number first")
            << NumberFirst << "25-(3x+2)²"
            << QStringList{"5",      "+",      "(3x+2)", "5",           "-",
                           "(3x+2)", "5+3x+2", "5-3x-2", "(3x+7)(3-3x)"};
        QTest::newRow("2: a multiple of x first, the difference first")
            << MultipleOfXFirst << "25x²-(2+x)²"
            << QStringList{"5x",    "-",      "(2+x)",  "5x",           "+",
                           "(2+x)", "5x-2-x", "5x+2+x", "(-2+4x)(6x+2)"};
        QTest::newRow("3: a multiple of x second, the signs and lines crossed")
            << MultipleOfXSecond << "(7-2x)²-9x²"
            << QStringList{"(7-2x)", "-",       "3x",      "(7-2x)",      "+",
                           "3x",     "7-2x+3x", "7-2x-3x", "(x+7)(-5x+7)"};
        QTest::newRow("4: two binomials")
            << TwoBinomials << "(3x+2)²-(x-5)²"
            << QStringList{"(3x+2)", "+",        "(x-5)",    "(3x+2)",       "-",
                           "(x-5)",  "3x+2-x+5", "3x+2+x-5", "(7+2x)(-3+4x)"};
    }
    void workedExamplesRowByRow() {
        QFETCH(std::vector<int>, draws);
        QFETCH(QString, statement);
        QFETCH(QStringList, answers);
        const QList<testing::BoxMessages> rows = {
            {{"Edit1", niv4::WrongBases},
             {"Edit8", niv4::WrongSigns},
             {"Edit9", niv4::WrongBases},
             {"Edit2", niv4::WrongBases},
             {"Edit7", niv4::WrongSigns},
             {"Edit3", niv4::WrongBases}},
            {{"Edit4", niv4::WrongExpansion}, {"Edit5", niv4::WrongExpansion}},
            {{"Edit6", niv4::WrongFinalStep}},
        };
        Level9 program;
        QVERIFY(program.OpenInChoiceMode(9));
        QVERIFY(program.NewExercise(program.fm4, draws));
        QCOMPARE(program.Statement(), statement);
        testing::WalkRowsWithEachBoxWrong(program, program.fm4, rows, answers);
    }

    // Rows already passed are not read again.
    void aPassedRowIsNotReadAgain() {
        Level9 program;
        QVERIFY(program.OpenInChoiceMode(9));
        QVERIFY(program.NewExercise(program.fm4, NumberFirst));
        const testing::Answers answers = testing::AnswersOf(program.fm4);
        QVERIFY(testing::SolveRow(program.fm4, 0, answers));
        QVERIFY(testing::Type(program.fm4, "Edit8", "?"));
        QVERIFY(testing::SolveRow(program.fm4, 1, answers));
        QVERIFY(testing::Type(program.fm4, "Edit4", "?"));
        QVERIFY(testing::SolveRow(program.fm4, 2, answers));
        QCOMPARE(program.boxes.Take(), QStringList{"Bravo !"});
    }

    // Whatever is drawn, the window takes the expected answers of every row,
    // in either order and with any of the eight final forms.
    void theWindowAcceptsEveryDrawnExercise() {
        Level9 program;
        QVERIFY(program.OpenInChoiceMode(9));
        for (int seed = 0; seed < 80; ++seed) {
            toolkit::Seed(seed);
            QVERIFY(testing::Click(program.fm4, "Button1"));
            const testing::Answers answers =
                testing::AnswersOf(program.fm4, seed % 8, seed % 3 != 0);
            for (std::size_t row = 0; row < 3; ++row) {
                QVERIFY(testing::SolveRow(program.fm4, row, answers));
            }
            QCOMPARE(program.boxes.Take(), QStringList{"Bravo !"});
        }
    }

    // The home window can launch another level while this one is open; the
    // exercise on screen is checked as it was drawn, and the next one is
    // drawn at level 9.
    void aLaunchElsewhereChangesNothingHere() {
        Level9 program;
        QVERIFY(program.OpenInChoiceMode(9));
        QVERIFY(program.NewExercise(program.fm4, TwoBinomials));
        const testing::Answers answers = testing::AnswersOf(program.fm4);
        for (const int level : {3, 8, 12}) {
            QVERIFY(program.Launch(QString::number(level)));
        }
        QVERIFY(program.NewExercise(program.fm3, testing::DrawsOf("(3x+2)(5x+1)+6x+4")));
        QCOMPARE(program.fm4.windowTitle(), QStringLiteral("ZORBELIN Niveau 9"));
        for (std::size_t row = 0; row < 3; ++row) {
            QVERIFY(testing::SolveRow(program.fm4, row, answers));
        }
        QCOMPARE(program.boxes.Take(), QStringList{"Bravo !"});

        QVERIFY(program.NewExercise(program.fm4, NumberFirst));
        QCOMPARE(program.Statement(), QStringLiteral("25-(3x+2)²"));
        QVERIFY(testing::Solve(program.fm4));
        QCOMPARE(program.boxes.Take(), QStringList{"Bravo !"});
    }
};

QTEST_MAIN(TestLevel9Window)
#include "tst_window.moc"
