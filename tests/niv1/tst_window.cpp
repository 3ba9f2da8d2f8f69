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

const QStringList Row1Boxes = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5"};
const QStringList Rows = {"Label2", "Edit1", "Label4", "Edit2",  "Edit3", "Edit4",
                          "Label5", "Edit5", "val1",   "Label3", "Edit6", "val2"};
const QStringList Row1Shown = {"Label2", "Edit1",  "Label4", "Edit2", "Edit3",
                               "Edit4",  "Label5", "Edit5",  "val1"};
const QStringList Row2Shown = {"Label2", "Edit1", "Label4", "Edit2", "Edit3", "Edit4",
                               "Label5", "Edit5", "Label3", "Edit6", "val2"};
const QStringList Solved = {"Label2", "Edit1",  "Label4", "Edit2",  "Edit3",
                            "Edit4",  "Label5", "Edit5",  "Label3", "Edit6"};

const std::vector<int>& SixXPlusFifteen = testing::DrawsOf("6x+15");
const std::vector<int>& FourXMinusTwelve = testing::DrawsOf("4x-12");

struct Level1 : testing::Program {
    Level1() {
        if (!OpenInChoiceMode(1)) {
            qFatal("the level 1 window did not open");
        }
    }
    QString Statement() const { return testing::TextOf(fm1, "consigne"); }
    QStringList Visible() const { return testing::VisibleAmong(fm1, Rows); }
};

}  // namespace

class TestLevel1Window : public QObject {
    Q_OBJECT

  private slots:
    void controlsStandWhereDesigned_data() {
        testing::LayoutColumns();
        const QString term =
            "Décomposez chaque terme de façon à faire apparaître en premier un facteur commun le "
            "plus grand possible";
        const auto row = testing::LayoutRow;
        row("consigne", {119, 152, 7, 31}, "", 27, true);
        row("Label2", {87, 200, 18, 31}, "", 27, true);
        row("Label3", {87, 240, 18, 31}, "", 27, true);
        row("Label4", {168, 192, 12, 29}, "", 21, false);
        row("Label5", {336, 192, 12, 29}, "", 21, false);
        row("Button1", {200, 64, 121, 25}, "", 13, false);
        row("Edit1", {112, 192, 49, 39}, term, 27, true);
        row("Edit2", {184, 192, 49, 39}, term, 27, true);
        row("Edit3", {240, 192, 33, 39}, "Ecrivez le signe qui convient", 27, true);
        row("Edit4", {280, 192, 49, 39}, term, 27, true);
        row("Edit5", {352, 192, 49, 39}, term, 27, true);
        row("Edit6", {112, 240, 185, 39}, "Ecrivez l'expression factorisée", 27, true);
        row("val1", {440, 192, 89, 33}, "", 13, false);
        row("val2", {440, 240, 89, 33}, "", 13, false);
        row("Button2", {344, 64, 137, 25}, "", 13, false);
    }
    void controlsStandWhereDesigned() {
        Level1 screen;
        testing::CompareLayout(screen.fm1);
    }

    void tabOrderFollowsTheRows() {
        Level1 screen;
        QCOMPARE(testing::TabCycle(screen.fm1, "Button1", 11),
                 (QStringList{"Button1", "Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "val1",
                              "Edit6", "val2", "Button2", "Button1"}));
    }

    void row1NamesTheFirstFailingCheck_data() {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("common factor")
            << QStringList{"2x", "2x", "+", "3", "5"} << "Facteur commun incorrect";
        QTest::newRow("common factor before sign")
            << QStringList{"6", "x", "-", "3", "5"} << "Facteur commun incorrect";
        QTest::newRow("factors") << QStringList{"3", "3", "+", "3", "5"}
                                 << "Facteurs a et b incorrects";
        QTest::newRow("factors before sign")
            << QStringList{"5", "3", "-", "3", "2x"} << "Facteurs a et b incorrects";
        QTest::newRow("sign") << QStringList{"3", "2x", "-", "3", "5"} << "Erreur de signe";
        QTest::newRow("other alphabet")
            << QStringList{"3", "2х", "+", "3", "5"} << "Facteurs a et b incorrects";
    }
    void row1NamesTheFirstFailingCheck() {
        QFETCH(QStringList, typed);
        QFETCH(QString, message);
        Level1 screen;
        QVERIFY(screen.NewExercise(screen.fm1, SixXPlusFifteen));
        QCOMPARE(screen.Statement(), QStringLiteral("6x+15"));
        QVERIFY(testing::TypeRow(screen.fm1, Row1Boxes, typed));
        QVERIFY(testing::Click(screen.fm1, "val1"));
        QCOMPARE(screen.boxes.Take(), QStringList{message});
        QCOMPARE(screen.Visible(), Row1Shown);
        QVERIFY(testing::TypeRow(screen.fm1, Row1Boxes, {"2x", "3", "+", "3", "5"}));
        QVERIFY(testing::Click(screen.fm1, "val1"));
        QCOMPARE(screen.boxes.Take(), QStringList{});
        QCOMPARE(screen.Visible(), Row2Shown);
    }

    void row2AcceptsOnlyTheFactorisedForm() {
        Level1 screen;
        QVERIFY(screen.NewExercise(screen.fm1, FourXMinusTwelve));
        QCOMPARE(screen.Statement(), QStringLiteral("4x-12"));
        QVERIFY(testing::TypeRow(screen.fm1, Row1Boxes, {"x", "4", "-", "4", "3"}));
        QVERIFY(testing::Click(screen.fm1, "val1"));
        for (const char* wrong : {"4(-3+x)", "4 (x-3)", "4*(x-3)", "(x-3)4", "4(1x-3)"}) {
            QVERIFY(testing::Type(screen.fm1, "Edit6", wrong));
            QVERIFY(testing::Click(screen.fm1, "val2"));
            QCOMPARE(screen.boxes.Take(), QStringList{"Résultat final à revoir"});
            QCOMPARE(screen.Visible(), Row2Shown);
        }
        QVERIFY(testing::Type(screen.fm1, "Edit6", "4(x-3)"));
        QVERIFY(testing::Click(screen.fm1, "val2"));
        QCOMPARE(screen.boxes.Take(), QStringList{"Bravo !"});
        QCOMPARE(screen.Visible(), Solved);
    }

    // Unlike the other windows, level 1 draws one more exercise on the third
    // success before it hands over, and keeps it for the pupil's next visit.
    void thirdSuccessLeavesANewExerciseBehind() {
        Level1 screen;
        QVERIFY(testing::Click(screen.fm, "RadioButton2"));
        QVERIFY(screen.fm1.close());
        toolkit::ScriptDraws(SixXPlusFifteen);
        QVERIFY(screen.Launch("1"));
        for (int success = 1; success <= 2; ++success) {
            toolkit::Seed(success);
            QVERIFY(testing::Solve(screen.fm1));
        }
        // 4x-12, then the level 2 window's first exercise.
        std::vector<int> draws = FourXMinusTwelve;
        const std::vector<int>& level2 = testing::DrawsOf("(2x+3)(x-4)+(5+x)(2x+3)");
        draws.insert(draws.end(), level2.begin(), level2.end());
        toolkit::ScriptDraws(draws);
        QVERIFY(testing::Solve(screen.fm1));
        QCOMPARE(toolkit::ScriptedDrawsLeft(), 0u);
        QVERIFY(screen.fm2.isVisible());
        QVERIFY(screen.fm1.isHidden());
        QCOMPARE(screen.fm.State(),
                 (TrainingState{.Level = 2, .SuccessCount = 0, .IncreasingMode = true}));
        QVERIFY(screen.fm1.close());
        QVERIFY(screen.fm2.close());
        QVERIFY(screen.OpenInChoiceMode(1));
        QCOMPARE(screen.Statement(), QStringLiteral("4x-12"));
        QCOMPARE(screen.Visible(), Row1Shown);
    }

    // In increasing mode the caption is left as it stands: the stored one,
    // or "ZORBELIN" when a show in random mode set it.
    void increasingModeKeepsTheCaption() {
        Level1 screen;
        QVERIFY(screen.fm1.close());
        // The random level, 1, then the exercise.
        std::vector<int> draws = {1};
        draws.insert(draws.end(), SixXPlusFifteen.begin(), SixXPlusFifteen.end());
        toolkit::ScriptDraws(draws);
        QVERIFY(testing::Click(screen.fm, "RadioButton3"));
        QCOMPARE(screen.fm1.windowTitle(), QStringLiteral("ZORBELIN"));
        QVERIFY(screen.fm1.close());
        QVERIFY(testing::Click(screen.fm, "RadioButton2"));
        toolkit::ScriptDraws(SixXPlusFifteen);
        QVERIFY(screen.Launch("1"));
        QVERIFY(screen.fm1.isVisible());
        QCOMPARE(screen.fm1.windowTitle(), QStringLiteral("ZORBELIN"));
    }
};

QTEST_MAIN(TestLevel1Window)
#include "tst_window.moc"
