#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "accueil/home_window.h"
#include "tests/support/printing.h"
#include "tests/support/program.h"
#include "tests/support/widgets.h"
#include "toolkit/draw.h"
#include "ui/messages.h"

using accueil::TrainingState;

namespace {

struct Home : testing::StubbedHome {
    QString Shown() const {
        QStringList shown;
        for (const testing::StubScreen* screen : {&fm1, &fm2, &fm3, &fm4}) {
            if (screen->isVisible()) {
                shown << screen->objectName();
            }
        }
        return shown.join(' ');
    }
    bool Launch(const QString& levelText) {
        auto* combo = testing::Find<QComboBox>(fm, "ComboBox1");
        combo->setEditText(levelText);
        return testing::Click(fm, "Button1");
    }
};

using testing::HomeControls;

}  // namespace

class TestHomeWindow : public QObject {
    Q_OBJECT

  private slots:
    void atStartOnlyTheModesAndQuitAreOffered() {
        Home home;
        QCOMPARE(home.fm.windowTitle(), QStringLiteral("ZORBELIN Accueil"));
        QCOMPARE(
            testing::VisibleAmong(home.fm, HomeControls),
            (QStringList{"Label1", "RadioButton1", "RadioButton2", "RadioButton3", "Button2"}));
        for (const char* radio : {"RadioButton1", "RadioButton2", "RadioButton3"}) {
            QVERIFY(!testing::Find<QRadioButton>(home.fm, radio)->isChecked());
        }
        QCOMPARE(home.fm.State(), TrainingState{});
        QCOMPARE(home.Shown(), QString());
    }

    void controlsStandWhereDesigned_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("bounds");
        QTest::addColumn<QString>("text");
        QTest::newRow("Label1") << "Label1" << QRect(32, 40, 570, 18)
                                << "Vous allez devoir factoriser des expressions littérales. "
                                   "Choisissez votre mode d'entraînement :";
        QTest::newRow("Label2") << "Label2" << QRect(320, 148, 104, 18) << "Niveau de départ";
        QTest::newRow("ComboBox1") << "ComboBox1" << QRect(320, 64, 49, 26) << "";
        QTest::newRow("RadioButton1")
            << "RadioButton1" << QRect(152, 72, 121, 17) << "Niveau au choix";
        QTest::newRow("RadioButton2")
            << "RadioButton2" << QRect(152, 152, 145, 17) << "Niveaux croissants";
        QTest::newRow("RadioButton3")
            << "RadioButton3" << QRect(152, 112, 137, 17) << "Niveaux aléatoires";
        QTest::newRow("Button1") << "Button1" << QRect(392, 64, 89, 33) << "Lancer";
        QTest::newRow("Button2") << "Button2" << QRect(528, 232, 89, 33) << "Quitter";
    }
    void controlsStandWhereDesigned() {
        QFETCH(QString, name);
        QFETCH(QRect, bounds);
        QFETCH(QString, text);
        Home home;
        QCOMPARE(testing::Find(home.fm, qPrintable(name))->geometry(), bounds);
        QCOMPARE(testing::TextOf(home.fm, qPrintable(name)), text);
    }

    void comboOffersTheNineLevels() {
        Home home;
        auto* combo = testing::Find<QComboBox>(home.fm, "ComboBox1");
        QVERIFY(combo->isEditable());
        QCOMPARE(combo->currentText(), QStringLiteral("1"));
        QStringList items;
        for (int i = 0; i < combo->count(); ++i) {
            items << combo->itemText(i);
        }
        QCOMPARE(items, (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    }

    // The list is made only when it first opens: from the keyboard, it shows
    // the nine levels at once, and the one picked is the box's text.
    void theListOpensWithTheNineLevelsAndPicksOne() {
        Home home;
        home.fm.Show();
        QVERIFY(QTest::qWaitForWindowActive(&home.fm));
        QVERIFY(testing::Click(home.fm, "RadioButton1"));
        auto* combo = testing::Find<QComboBox>(home.fm, "ComboBox1");
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
        QAbstractItemView* const list = combo->view();
        QVERIFY(QTest::qWaitForWindowExposed(list->window()));
        QCOMPARE(list->model()->rowCount(), 9);
        // The whole list in view, nothing to scroll.
        const QRect lastRow = list->visualRect(combo->model()->index(8, 0));
        QVERIFY(list->viewport()->rect().contains(lastRow));
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(list, Qt::Key_Down);
        }
        QTest::keyClick(list, Qt::Key_Return);
        QTRY_VERIFY(!list->window()->isVisible());
        QCOMPARE(combo->currentText(), QStringLiteral("4"));
        QCOMPARE(combo->lineEdit()->text(), QStringLiteral("4"));
        QVERIFY(combo->hasFocus());
    }

    void tabOrderIsChoiceIncreasingRandom() {
        Home home;
        QCOMPARE(testing::TabCycle(home.fm, "ComboBox1", 7),
                 (QStringList{"ComboBox1", "RadioButton1", "RadioButton2", "RadioButton3",
                              "Button1", "Button2", "ComboBox1"}));
    }

    // What a pupil meets with the keyboard: the focus starts on "Niveau au
    // choix", and Tab stops at each visible control in the designed order.
    void tabWalksTheVisibleControlsInOrder_data() {
        QTest::addColumn<QString>("mode");  // the radio button selected with Space, if any
        QTest::addColumn<QStringList>("walk");
        QTest::newRow("at start") << ""
                                  << QStringList{"RadioButton2", "RadioButton3", "Button2",
                                                 "RadioButton1"};
        QTest::newRow("Niveau au choix")
            << "RadioButton1" << QStringList{"RadioButton2", "RadioButton3", "Button1",
                                             "Button2",      "ComboBox1",    "RadioButton1"};
        QTest::newRow("Niveaux croissants")
            << "RadioButton2" << QStringList{"RadioButton3", "Button1",      "Button2",
                                             "ComboBox1",    "RadioButton1", "RadioButton2"};
    }
    void tabWalksTheVisibleControlsInOrder() {
        QFETCH(QString, mode);
        QFETCH(QStringList, walk);
        Home home;
        QCOMPARE(home.fm.focusWidget()->objectName(), QStringLiteral("RadioButton1"));
        if (!mode.isEmpty()) {
            while (home.fm.focusWidget()->objectName() != mode) {
                QTest::keyClick(home.fm.focusWidget(), Qt::Key_Tab);
            }
            QTest::keyClick(home.fm.focusWidget(), Qt::Key_Space);
            QVERIFY(testing::Find<QRadioButton>(home.fm, qPrintable(mode))->isChecked());
        }
        QCOMPARE(testing::TabWalk(home.fm, int(walk.size())), walk);
        QTest::keyClick(home.fm.focusWidget(), Qt::Key_Backtab);
        QCOMPARE(home.fm.focusWidget()->objectName(), walk[walk.size() - 2]);
    }

    // Space on the selected mode, or a click on it, keeps it selected and
    // runs nothing; selecting another leaves one selected.
    void oneModeAtMostIsSelected() {
        Home home;
        const auto selected = [&home] {
            QStringList names;
            for (const char* radio : {"RadioButton1", "RadioButton2", "RadioButton3"}) {
                if (testing::Find<QRadioButton>(home.fm, radio)->isChecked()) {
                    names << radio;
                }
            }
            return names;
        };
        QTest::keyClick(home.fm.focusWidget(), Qt::Key_Space);
        QCOMPARE(selected(), QStringList{"RadioButton1"});
        home.fm.State().Level = 4;
        QTest::keyClick(home.fm.focusWidget(), Qt::Key_Space);
        QVERIFY(testing::Click(home.fm, "RadioButton1"));
        QCOMPARE(selected(), QStringList{"RadioButton1"});
        QVERIFY(testing::Click(home.fm, "RadioButton2"));
        QCOMPARE(selected(), QStringList{"RadioButton2"});
        QCOMPARE(home.fm.State().Level, 0);
        home.fm.State().Level = 4;
        QVERIFY(testing::Click(home.fm, "RadioButton2"));
        QCOMPARE(home.fm.State().Level, 4);
        QVERIFY(testing::Click(home.fm, "RadioButton1"));
        QCOMPARE(selected(), QStringList{"RadioButton1"});
    }

    // Return in the level box presses "Lancer", once; a text that is no
    // whole number gives its error.
    void returnInTheLevelBoxLaunches() {
        Home home;
        QTest::keyClick(home.fm.focusWidget(), Qt::Key_Space);
        QTest::keyClick(home.fm.focusWidget(), Qt::Key_Backtab);
        QWidget* box = home.fm.focusWidget();
        QCOMPARE(box->objectName(), QStringLiteral("ComboBox1"));
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, "4");
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(home.fm.State().Level, 4);
        QCOMPARE(home.Shown(), QStringLiteral("fm2"));
        QCOMPARE(home.fm2.shows, 1);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, "quatre");
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(home.boxes.TakeErrors(), QStringList{"'quatre' is not a valid integer value."});
        QCOMPARE(home.fm.State().Level, 4);
    }

    // "Niveau de départ" reads whole, clear of the level box and of "Lancer".
    void startingLevelLabelReadsWhole() {
        Home home;
        QVERIFY(testing::Click(home.fm, "RadioButton2"));
        const QWidget* label = testing::Find(home.fm, "Label2");
        QVERIFY(label->sizeHint().width() <= label->width());
        for (const char* other : {"ComboBox1", "Button1", "RadioButton2"}) {
            QVERIFY2(!label->geometry().intersects(testing::Find(home.fm, other)->geometry()),
                     other);
        }
    }

    void choiceModeOffersTheLevelBox() {
        Home home;
        home.fm.State() = {.Level = 4, .SuccessCount = 2, .IncreasingMode = true};
        QVERIFY(testing::Click(home.fm, "RadioButton1"));
        QCOMPARE(home.fm.State(), (TrainingState{.Level = 4, .SuccessCount = 2}));
        QCOMPARE(testing::VisibleAmong(home.fm, {"Label2", "ComboBox1", "Button1"}),
                 (QStringList{"ComboBox1", "Button1"}));
        QCOMPARE(testing::Find(home.fm, "ComboBox1")->pos(), QPoint(320, 96));
        QCOMPARE(testing::Find(home.fm, "Button1")->pos(), QPoint(392, 96));
        QCOMPARE(home.Shown(), QString());
    }

    void increasingModeGetsARunReady() {
        Home home;
        home.fm.State().Level = 5;
        QVERIFY(testing::Click(home.fm, "RadioButton2"));
        QCOMPARE(home.fm.State(),
                 (TrainingState{.Level = 0, .SuccessCount = 3, .IncreasingMode = true}));
        QCOMPARE(testing::VisibleAmong(home.fm, {"Label2", "ComboBox1", "Button1"}),
                 (QStringList{"Label2", "ComboBox1", "Button1"}));
        QCOMPARE(testing::Find(home.fm, "ComboBox1")->pos(), QPoint(320, 176));
        QCOMPARE(testing::Find(home.fm, "Button1")->pos(), QPoint(392, 168));
        QCOMPARE(home.Shown(), QString());
    }

    void randomModeLaunchesAtOnceAndOnlyOnce() {
        Home home;
        QVERIFY(testing::Click(home.fm, "RadioButton1"));
        toolkit::ScriptDraws({8});
        QVERIFY(testing::Click(home.fm, "RadioButton3"));
        QCOMPARE(home.fm.State().Level, 8);
        QVERIFY(home.fm.State().RandomMode);
        QCOMPARE(home.Shown(), QStringLiteral("fm3"));
        QCOMPARE(testing::VisibleAmong(home.fm, {"Label2", "ComboBox1", "Button1"}), QStringList{});
        // Selecting it again draws nothing: an empty script would throw if it did.
        QTest::mouseClick(testing::Find(home.fm, "RadioButton3"), Qt::LeftButton);
        QCOMPARE(home.fm3.shows, 1);
    }

    void launchInChoiceMode_data() {
        QTest::addColumn<QString>("levelText");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("level");
        const QStringList none;
        QTest::newRow("1") << "1"
                           << "fm1" << none << 1;
        QTest::newRow("2") << "2"
                           << "fm2" << none << 2;
        QTest::newRow("6") << "6"
                           << "fm2" << none << 6;
        QTest::newRow("7") << "7"
                           << "fm3" << none << 7;
        QTest::newRow("8") << "8"
                           << "fm3" << none << 8;
        QTest::newRow("9") << "9"
                           << "fm4" << none << 9;
        QTest::newRow("257 is level 1") << "257"
                                        << "fm1" << none << 1;
        QTest::newRow("-255 is level 1") << "-255"
                                         << "fm1" << none << 1;
        QTest::newRow("10 congratulates")
            << "10"
            << "" << QStringList{"Bravo ! Vous avez réussi trois fois chaque niveau !"} << 10;
        QTest::newRow("0 does nothing") << "0"
                                        << "" << none << 0;
        QTest::newRow("12 does nothing") << "12"
                                         << "" << none << 12;
        QTest::newRow("256 does nothing") << "256"
                                          << "" << none << 0;
    }
    void launchInChoiceMode() {
        QFETCH(QString, levelText);
        QFETCH(QString, shown);
        QFETCH(QStringList, messages);
        QFETCH(int, level);
        Home home;
        QVERIFY(testing::Click(home.fm, "RadioButton1"));
        QVERIFY(home.Launch(levelText));
        QCOMPARE(home.Shown(), shown);
        QCOMPARE(home.boxes.Take(), messages);
        QCOMPARE(home.boxes.TakeErrors(), QStringList{});
        QCOMPARE(home.fm.State().Level, level);
    }

    void launchOfNoWholeNumberShowsTheErrorAndChangesNothing_data() {
        QTest::addColumn<QString>("levelText");
        QTest::newRow("word") << "abc";
        QTest::newRow("empty") << "";
        QTest::newRow("trailing blank") << "5 ";
        QTest::newRow("beyond 32 bits") << "2147483648";
        QTest::newRow("another alphabet") << QString::fromUtf8("三");
        QTest::newRow("markup") << "<b>3</b>";
        QTest::newRow("very long") << QString(32767, QChar('7'));
    }
    void launchOfNoWholeNumberShowsTheErrorAndChangesNothing() {
        QFETCH(QString, levelText);
        for (const char* mode : {"RadioButton1", "RadioButton2"}) {
            Home home;
            QVERIFY(testing::Click(home.fm, mode));
            const TrainingState before = home.fm.State();
            QVERIFY(home.Launch(levelText));
            QCOMPARE(home.boxes.TakeErrors(),
                     QStringList{"'" + levelText + "' is not a valid integer value."});
            QCOMPARE(home.boxes.Take(), QStringList{});
            QCOMPARE(home.fm.State(), before);
            QCOMPARE(home.Shown(), QString());
        }
    }

    void increasingRunThatCouldNotStartStartsOnceTheBoxIsRight() {
        Home home;
        QVERIFY(testing::Click(home.fm, "RadioButton2"));
        QVERIFY(home.Launch("trois"));
        QCOMPARE(home.boxes.TakeErrors().size(), 1);
        QVERIFY(home.Launch("3"));
        QCOMPARE(home.fm.State(),
                 (TrainingState{.Level = 3, .SuccessCount = 0, .IncreasingMode = true}));
        QCOMPARE(home.Shown(), QStringLiteral("fm2"));
    }

    void launchingAnOpenScreenOnlyBringsItForward() {
        Home home;
        QVERIFY(testing::Click(home.fm, "RadioButton1"));
        QVERIFY(home.Launch("1"));
        QVERIFY(home.Launch("4"));
        QVERIFY(home.Launch("1"));
        QCOMPARE(home.Shown(), QStringLiteral("fm1 fm2"));
        QCOMPARE(home.fm1.shows, 1);
    }

    // A home window handed no way to show the level windows, as in a test of
    // its own, launches nothing and says nothing.
    void aLevelWithoutItsScreenLaunchesNothing() {
        ui::MessageRecorder boxes;
        accueil::HomeWindow fm({});
        fm.Show();
        QVERIFY(testing::Click(fm, "RadioButton1"));
        testing::Find<QComboBox>(fm, "ComboBox1")->setEditText("9");
        QVERIFY(testing::Click(fm, "Button1"));
        QCOMPARE(fm.State().Level, 9);
        QCOMPARE(boxes.Take(), QStringList{});
    }

    void quitClosesEveryWindow() {
        Home home;
        QVERIFY(testing::Click(home.fm, "RadioButton1"));
        QVERIFY(home.Launch("1"));
        QVERIFY(testing::Click(home.fm, "Button2"));
        QVERIFY(home.fm.isHidden());
        QCOMPARE(home.Shown(), QString());
    }
};

QTEST_MAIN(TestHomeWindow)
#include "tst_home_window.moc"
