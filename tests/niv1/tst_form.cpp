#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "accueil/form.h"
#include "niv1/form.h"
#include "tests/support/printing.h"
#include "tests/support/widgets.h"
#include "toolkit/draw.h"
#include "ui/messages.h"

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

// Draws for 6x+15 and 4x-12: k, a, b, sign, side of x.
const std::vector<int> SixXPlusFifteen = {3, 2, 5, 1, 1};
const std::vector<int> FourXMinusTwelve = {4, 1, 3, 0, 1};

struct Level1 {
    Level1() {
        fm.SetLevelScreens(&fm1, &fm2, nullptr, nullptr);
        fm.Show();
    }

    // Selects "Niveau au choix" and launches level 1.
    bool OpenInChoiceMode() {
        return testing::Click(fm, "RadioButton1") && Launch("1") && fm1.isVisible();
    }
    bool Launch(const QString& levelText) {
        testing::Find<QComboBox>(fm, "ComboBox1")->setEditText(levelText);
        return testing::Click(fm, "Button1");
    }
    bool NewExercise(const std::vector<int>& draws) {
        toolkit::ScriptDraws(draws);
        return testing::Click(fm1, "Button1");
    }
    QString Statement() const { return testing::TextOf(fm1, "consigne"); }
    QStringList Visible() const { return testing::VisibleAmong(fm1, Rows); }

    // Types the right answers of both rows of the exercise on screen.
    bool Solve() {
        const niv1::Level1Exercise& e = fm1.CurrentExercise();
        const QString k = QString::number(e.k);
        return testing::TypeRow(fm1, Row1Boxes,
                                {k, QString::fromStdString(e.aText), e.plus ? "+" : "-", k,
                                 QString::fromStdString(e.bText)}) &&
               testing::Click(fm1, "val1") &&
               testing::Type(fm1, "Edit6", QString::fromStdString(niv1::Factorised(e))) &&
               testing::Click(fm1, "val2");
    }

    ui::MessageRecorder boxes;
    accueil::Tfm fm;
    niv1::Tfm1 fm1{fm};
    testing::StubScreen fm2{"fm2"};
};

}  // namespace

class TestLevel1Form : public QObject {
    Q_OBJECT

  private slots:
    void controlsStandWhereDesigned_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("bounds");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<int>("pixelSize");
        const QString term =
            "Décomposez chaque terme de façon à faire apparaître en premier un facteur commun le "
            "plus grand possible";
        QTest::newRow("Label2") << "Label2" << QRect(87, 200, 18, 31) << "" << 27;
        QTest::newRow("Label3") << "Label3" << QRect(87, 240, 18, 31) << "" << 27;
        QTest::newRow("Label4") << "Label4" << QRect(168, 192, 12, 29) << "" << 21;
        QTest::newRow("Label5") << "Label5" << QRect(336, 192, 12, 29) << "" << 21;
        QTest::newRow("Button1") << "Button1" << QRect(200, 64, 121, 25) << "" << 13;
        QTest::newRow("Edit1") << "Edit1" << QRect(112, 192, 49, 39) << term << 27;
        QTest::newRow("Edit2") << "Edit2" << QRect(184, 192, 49, 39) << term << 27;
        QTest::newRow("Edit3") << "Edit3" << QRect(240, 192, 33, 39)
                               << "Ecrivez le signe qui convient" << 27;
        QTest::newRow("Edit4") << "Edit4" << QRect(280, 192, 49, 39) << term << 27;
        QTest::newRow("Edit5") << "Edit5" << QRect(352, 192, 49, 39) << term << 27;
        QTest::newRow("Edit6") << "Edit6" << QRect(112, 240, 185, 39)
                               << "Ecrivez l'expression factorisée" << 27;
        QTest::newRow("val1") << "val1" << QRect(440, 192, 89, 33) << "" << 13;
        QTest::newRow("val2") << "val2" << QRect(440, 240, 89, 33) << "" << 13;
        QTest::newRow("Button2") << "Button2" << QRect(344, 64, 137, 25) << "" << 13;
    }
    void controlsStandWhereDesigned() {
        QFETCH(QString, name);
        QFETCH(QRect, bounds);
        QFETCH(QString, hint);
        QFETCH(int, pixelSize);
        Level1 screen;
        QWidget* control = testing::Find(screen.fm1, qPrintable(name));
        QCOMPARE(control->geometry(), bounds);
        QCOMPARE(control->toolTip(), hint);
        QCOMPARE(control->font().pixelSize(), pixelSize);
    }

    void tabOrderFollowsTheRows() {
        Level1 screen;
        QVERIFY(screen.OpenInChoiceMode());
        QCOMPARE(testing::TabCycle(screen.fm1, "Button1", 11),
                 (QStringList{"Button1", "Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "val1",
                              "Edit6", "val2", "Button2", "Button1"}));
    }

    void choiceModeWaitsForNouvelleConsigne() {
        Level1 screen;
        QVERIFY(screen.OpenInChoiceMode());
        QCOMPARE(screen.fm1.windowTitle(), QStringLiteral("ZORBELIN Niveau 1"));
        QCOMPARE(screen.Statement(), QString());
        QCOMPARE(screen.Visible(), QStringList{});
        QVERIFY(screen.NewExercise(SixXPlusFifteen));
        QCOMPARE(screen.Statement(), QStringLiteral("6x+15"));
        QCOMPARE(screen.Visible(), Row1Shown);
        auto* consigne = testing::Find<QLabel>(screen.fm1, "consigne");
        QCOMPARE(consigne->pos(), QPoint(119, 152));
        QVERIFY(consigne->width() >= consigne->fontMetrics().horizontalAdvance("6x+15"));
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
        QTest::newRow("very long")
            << QStringList{"3", QString(5000, 'x'), "+", "3", "5"} << "Facteurs a et b incorrects";
    }
    void row1NamesTheFirstFailingCheck() {
        QFETCH(QStringList, typed);
        QFETCH(QString, message);
        Level1 screen;
        QVERIFY(screen.OpenInChoiceMode());
        QVERIFY(screen.NewExercise(SixXPlusFifteen));
        QVERIFY(testing::TypeRow(screen.fm1, Row1Boxes, typed));
        QVERIFY(testing::Click(screen.fm1, "val1"));
        QCOMPARE(screen.boxes.Take(), QStringList{message});
        // Nothing changes: the pupil corrects the boxes and validates again.
        QCOMPARE(screen.Visible(), Row1Shown);
        for (qsizetype i = 0; i < Row1Boxes.size(); ++i) {
            QCOMPARE(testing::TextOf(screen.fm1, qPrintable(Row1Boxes[i])), typed[i]);
        }
        QVERIFY(testing::TypeRow(screen.fm1, Row1Boxes, {"2x", "3", "+", "3", "5"}));
        QVERIFY(testing::Click(screen.fm1, "val1"));
        QCOMPARE(screen.boxes.Take(), QStringList{});
        QCOMPARE(screen.Visible(), Row2Shown);
    }

    void enterValidatesTheRow() {
        Level1 screen;
        QVERIFY(screen.OpenInChoiceMode());
        QVERIFY(screen.NewExercise(SixXPlusFifteen));
        QVERIFY(testing::TypeRow(screen.fm1, Row1Boxes, {"3", "2x", "+", "5", "3"}));
        QTest::keyClick(testing::Find(screen.fm1, "Edit5"), Qt::Key_Return);
        QCOMPARE(screen.Visible(), Row2Shown);
        QCOMPARE(screen.fm1.focusWidget(), testing::Find(screen.fm1, "Edit6"));
    }

    void row2AcceptsOnlyTheFactorisedForm() {
        Level1 screen;
        QVERIFY(screen.OpenInChoiceMode());
        QVERIFY(screen.NewExercise(FourXMinusTwelve));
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
        // Nothing more in "Niveau au choix": the solved exercise stays.
        QCOMPARE(screen.Visible(), Solved);
        QVERIFY(screen.fm1.isVisible());
        QCOMPARE(screen.Statement(), QStringLiteral("4x-12"));
        QCOMPARE(screen.fm.State(), (TrainingState{.Level = 1}));
        QVERIFY(screen.NewExercise(SixXPlusFifteen));
        QCOMPARE(screen.Statement(), QStringLiteral("6x+15"));
        QCOMPARE(testing::TextOf(screen.fm1, "Edit6"), QString());
        QCOMPARE(screen.Visible(), Row1Shown);
    }

    void randomModeMovesOnAfterEachSuccess() {
        Level1 screen;
        toolkit::ScriptDraws({1, 3, 2, 5, 1, 1});  // level 1, then 6x+15
        QVERIFY(testing::Click(screen.fm, "RadioButton3"));
        QVERIFY(screen.fm1.isVisible());
        QCOMPARE(screen.fm1.windowTitle(), QStringLiteral("ZORBELIN"));
        QCOMPARE(testing::VisibleAmong(screen.fm1, {"Button1", "Button2"}), QStringList{"Button2"});
        QCOMPARE(screen.Statement(), QStringLiteral("6x+15"));
        toolkit::ScriptDraws({1, 4, 1, 3, 0, 1});  // level 1 again, then 4x-12
        QVERIFY(screen.Solve());
        QCOMPARE(screen.boxes.Take(), QStringList{"Bravo !"});
        QVERIFY(screen.fm1.isVisible());
        QCOMPARE(screen.Statement(), QStringLiteral("4x-12"));
        QCOMPARE(screen.Visible(), Row1Shown);
        toolkit::ScriptDraws({2});
        QVERIFY(screen.Solve());
        QVERIFY(screen.fm1.isHidden());
        QCOMPARE(screen.fm2.shows, 1);
        QCOMPARE(screen.fm.State(), (TrainingState{.Level = 2, .RandomMode = true}));
        QCOMPARE(toolkit::ScriptedDrawsLeft(), 0u);
    }

    void increasingRunGoesThroughLevel1ToLevel2() {
        Level1 screen;
        QVERIFY(testing::Click(screen.fm, "RadioButton2"));
        toolkit::ScriptDraws(SixXPlusFifteen);
        QVERIFY(screen.Launch("1"));
        QCOMPARE(screen.fm.State(),
                 (TrainingState{.Level = 1, .SuccessCount = 0, .IncreasingMode = true}));
        QCOMPARE(screen.fm1.windowTitle(), QStringLiteral("ZORBELIN Niveau 1"));
        QCOMPARE(testing::VisibleAmong(screen.fm1, {"Button1", "Button2"}), QStringList{"Button2"});
        QCOMPARE(screen.Statement(), QStringLiteral("6x+15"));
        for (int success = 1; success <= 2; ++success) {
            toolkit::Seed(success);
            QVERIFY(screen.Solve());
            QCOMPARE(screen.boxes.Take(), QStringList{"Bravo !"});
            QCOMPARE(screen.fm.State().SuccessCount, success);
            QVERIFY(screen.fm1.isVisible());
            QCOMPARE(screen.Visible(), Row1Shown);
        }
        // The third success draws one more exercise, then hands over to level 2.
        toolkit::ScriptDraws(FourXMinusTwelve);
        QVERIFY(screen.Solve());
        QCOMPARE(screen.boxes.Take(), QStringList{"Bravo !"});
        QVERIFY(screen.fm1.isHidden());
        QCOMPARE(screen.fm2.shows, 1);
        QCOMPARE(screen.fm.State(),
                 (TrainingState{.Level = 2, .SuccessCount = 0, .IncreasingMode = true}));
        // Back in "Niveau au choix", that last exercise waits at its first row.
        QVERIFY(screen.OpenInChoiceMode());
        QCOMPARE(screen.Statement(), QStringLiteral("4x-12"));
        QCOMPARE(screen.Visible(), Row1Shown);
    }

    void screenLeftOpenWhileARunIsReadyStartsIt() {
        Level1 screen;
        QVERIFY(screen.OpenInChoiceMode());
        QVERIFY(screen.NewExercise(SixXPlusFifteen));
        QVERIFY(testing::Click(screen.fm, "RadioButton2"));
        // The count stands at 3 and Level at 0: the next launch reads the box, "1".
        toolkit::ScriptDraws(FourXMinusTwelve);
        QVERIFY(screen.Solve());
        QCOMPARE(screen.fm.State(),
                 (TrainingState{.Level = 1, .SuccessCount = 0, .IncreasingMode = true}));
        QVERIFY(screen.fm1.isVisible());
        QCOMPARE(screen.Statement(), QStringLiteral("4x-12"));
    }

    void retourClearsTheScreenAndShowsHome() {
        Level1 screen;
        QVERIFY(screen.OpenInChoiceMode());
        QVERIFY(screen.NewExercise(SixXPlusFifteen));
        QVERIFY(testing::TypeRow(screen.fm1, Row1Boxes, {"3", "2x", "+", "3", "5"}));
        QVERIFY(testing::Click(screen.fm1, "val1"));
        const TrainingState before = screen.fm.State();
        QVERIFY(testing::Click(screen.fm1, "Button2"));
        QVERIFY(screen.fm1.isHidden());
        QVERIFY(screen.fm.isVisible());
        QCOMPARE(screen.fm.State(), before);
        QVERIFY(screen.Launch("1"));
        QCOMPARE(screen.Statement(), QString());
        QCOMPARE(screen.Visible(), QStringList{});
        QCOMPARE(testing::TextOf(screen.fm1, "Edit1"), QString());
    }

    void closingByTheTitleBarKeepsEverything() {
        Level1 screen;
        QVERIFY(screen.OpenInChoiceMode());
        QVERIFY(screen.NewExercise(SixXPlusFifteen));
        QVERIFY(testing::Type(screen.fm1, "Edit1", "3"));
        QVERIFY(screen.fm1.close());
        QVERIFY(screen.fm.isVisible());
        QVERIFY(screen.Launch("1"));
        QCOMPARE(screen.Statement(), QStringLiteral("6x+15"));
        QCOMPARE(testing::TextOf(screen.fm1, "Edit1"), QStringLiteral("3"));
        QCOMPARE(screen.Visible(), Row1Shown);
    }

    void anOpenScreenIsOnlyBroughtForward() {
        Level1 screen;
        toolkit::ScriptDraws({1, 3, 2, 5, 1, 1});
        QVERIFY(testing::Click(screen.fm, "RadioButton3"));
        QVERIFY(testing::Type(screen.fm1, "Edit1", "3"));
        // "Niveau au choix" and a launch of level 1: the open window keeps its
        // exercise, its boxes and its caption. No draw is scripted: none may happen.
        QVERIFY(testing::Click(screen.fm, "RadioButton1"));
        QVERIFY(screen.Launch("1"));
        QCOMPARE(screen.Statement(), QStringLiteral("6x+15"));
        QCOMPARE(testing::TextOf(screen.fm1, "Edit1"), QStringLiteral("3"));
        QCOMPARE(screen.fm1.windowTitle(), QStringLiteral("ZORBELIN"));
        // Shown afresh, it takes the caption of the chosen level back.
        QVERIFY(screen.fm1.close());
        QVERIFY(screen.Launch("1"));
        QCOMPARE(screen.fm1.windowTitle(), QStringLiteral("ZORBELIN Niveau 1"));
        QCOMPARE(testing::VisibleAmong(screen.fm1, {"Button1"}), QStringList{"Button1"});
        QCOMPARE(screen.Statement(), QStringLiteral("6x+15"));
    }
};

QTEST_MAIN(TestLevel1Form)
#include "tst_form.moc"
