#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/program.h"
#include "help/explain.h"
#include "tests/support/examples.h"
#include "tests/support/printing.h"
#include "tests/support/program.h"
#include "toolkit/draw.h"

using accueil::TrainingState;
using testing::Q;

namespace {

// The level window that serves a worked example, opened in "Niveau au
// choix" with that example drawn, its rows before `row` passed.
levels::LevelScreen* OpenAtRow(testing::Program& program, const QString& statement,
                               std::size_t row) {
    const testing::Example& example = testing::ExampleOf(statement);
    if (!program.OpenInChoiceMode(example.level)) {
        return nullptr;
    }
    levels::LevelScreen* screen = program.ScreenOf(example.level);
    if (!program.NewExercise(*screen, example.draws)) {
        return nullptr;
    }
    const testing::Answers answers = testing::AnswersOf(*screen);
    for (std::size_t passed = 0; passed < row; ++passed) {
        if (!testing::SolveRow(*screen, passed, answers)) {
            return nullptr;
        }
    }
    return screen;
}

bool TypeRowAndValidate(const levels::LevelScreen& screen, std::size_t row,
                        const QStringList& texts) {
    return testing::TypeRow(screen, testing::BoxesOf(screen, row), texts) &&
           testing::Click(screen, qPrintable(screen.Rows()[row].validate->objectName()));
}

// What a real message box showed, and what the keyboard met in it.
struct Seen {
    QString text;
    QStringList buttons;
    QString focusedAfterTab;
    QString readOut;  // what a screen reader reads of its text
    bool opened = false;
};

// When a message box whose text starts so opens, notes what it shows and
// presses the keys in it, one after the other, where the focus is: Tab,
// Space, Return, as a pupil would. The box is modal, so this waits for it
// from a timer.
void AnswerNextBox(const QString& startsWith, const QList<Qt::Key>& keys, Seen& seen) {
    auto* poll = new QTimer(qApp);
    auto tries = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, poll, [=, &seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || !box->text().startsWith(startsWith)) {
            if (++*tries > 400) {
                poll->deleteLater();
            }
            return;
        }
        poll->stop();
        poll->deleteLater();
        seen.opened = true;
        seen.text = box->text();
        for (const QAbstractButton* button : box->buttons()) {
            seen.buttons << button->text();
        }
        if (const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            if (QAccessibleInterface* read =
                    QAccessible::queryAccessibleInterface(const_cast<QLabel*>(label))) {
                seen.readOut = read->text(QAccessible::Name);
            }
        }
        box->activateWindow();
        for (const Qt::Key key : keys) {
            QWidget* focused = box->focusWidget();
            QTest::keyClick(focused ? focused : box, key);
            if (key == Qt::Key_Tab) {
                const auto* button = qobject_cast<QAbstractButton*>(box->focusWidget());
                seen.focusedAfterTab = button ? button->text() : QString();
            }
        }
    });
    poll->start(5);
}

// The program as main.cpp makes it, with real message boxes.
struct RealProgram {
    RealProgram() {
        testing::SetUpApplicationOnce();
        program.Home().Show();
    }
    app::Program program;
};

QStringList Texts(const levels::LevelScreen::Row& row) {
    QStringList texts;
    for (const QLineEdit* box : row.boxes) {
        texts << box->text();
    }
    return texts;
}

levels::Typed Typed(const QStringList& texts) {
    levels::Typed typed;
    for (const QString& text : texts) {
        typed.push_back(text.toStdString());
    }
    return typed;
}

}  // namespace

class TestHelpWindows : public QObject {
    Q_OBJECT

  private slots:
    // A mistake typed into the real window: the program's sentence, as it
    // always was, and the second line that says why; nothing else changes.
    void theWindowSaysWhy_data() {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QString>("why");
        QTest::newRow("level 1, a term not divided")
            << "6x+15" << 0 << QStringList{"3", "6x", "+", "3", "5"} << "Facteurs a et b incorrects"
            << "Dans « 3 × 6x », 6x n'est pas divisé par 3 : 3 × 6x ne fait pas 6x.";
        QTest::newRow("level 1, a factor too small")
            << "4x-12" << 1 << QStringList{"2(2x-6)"} << "Résultat final à revoir"
            << "2 est bien un facteur commun, mais pas le plus grand : cherchez-en un plus grand.";
        QTest::newRow("level 1, nothing recognised")
            << "6x+15" << 1 << QStringList{"3(2x+6)"} << "Résultat final à revoir"
            << "";
        QTest::newRow("level 4, the square")
            << "(3x+1)²+(3x+1)(2-x)" << 0 << QStringList{"(3x+1)", "(3x+1)²", "+", "(2-x)"}
            << "L'intérieur des crochets n'est pas correct"
            << "(3x+1)² = (3x+1)(3x+1) : une fois le facteur commun (3x+1) sorti, il reste "
               "(3x+1).";
        QTest::newRow("level 3, a sign not changed")
            << "7x(x+5)-(x+5)(3-2x)" << 1 << QStringList{"(x+5)", "7x-3-2x"}
            << "Le second facteur n'est pas correct"
            << "Un « - » devant une parenthèse change le signe de chacun de ses termes : "
               "-(3-2x) = -3+2x, et non -3-2x.";
        QTest::newRow("level 7, a reduction")
            << "(3x+2)(5x+1)+6x+4" << 3 << QStringList{"(3x+2)(5x+4)"}
            << "L'étape finale n'est pas correcte."
            << "Réduction à revoir dans (5x+1+2) : les nombres, 1+2, donnent 3.";
        QTest::newRow("level 9, a square as a base")
            << "25-(3x+2)²" << 0 << QStringList{"25", "+", "(3x+2)", "25", "-", "(3x+2)"}
            << "Les cases ne sont pas bien remplies"
            << "25 est le carré de 5 : dans les crochets, écrivez 5, ce qui est élevé au carré.";
        QTest::newRow("level 9, a blank")
            << "25-(3x+2)²" << 2 << QStringList{"(3x+7) (3-3x)"}
            << "L'etape finale n'est pas correcte"
            << "Votre ligne est juste, mais elle n'est pas encore sous la forme demandée : sans "
               "espace dans les cases.";
    }
    void theWindowSaysWhy() {
        QFETCH(QString, statement);
        QFETCH(int, row);
        QFETCH(QStringList, typed);
        QFETCH(QString, sentence);
        QFETCH(QString, why);
        testing::Program program;
        levels::LevelScreen* screen = OpenAtRow(program, statement, std::size_t(row));
        QVERIFY(screen);
        QVERIFY(TypeRowAndValidate(*screen, std::size_t(row), typed));
        QCOMPARE(program.boxes.Take(), QStringList{sentence});
        QCOMPARE(program.boxes.TakeExplanations(), QStringList{why});
        QCOMPARE(program.boxes.TakeOffers(), QStringList{QString()});
        QCOMPARE(testing::VisibleRowControls(*screen), testing::ShownWhileOpen(*screen, row));
        QCOMPARE(Texts(screen->Rows()[std::size_t(row)]), typed);
    }

    // "Voir la ligne" is offered from the second refusal of a row on, and
    // again with each later one; a new exercise starts the count again.
    void seeTheRowAfterTwoRefusals() {
        testing::Program program;
        levels::LevelScreen* screen = OpenAtRow(program, "(2x+3)(x-4)+(5+x)(2x+3)", 0);
        QVERIFY(screen);
        const QStringList wrong = {"?", "(x-4)", "+", "(5+x)"};
        for (int refusal = 1; refusal <= 3; ++refusal) {
            QVERIFY(TypeRowAndValidate(*screen, 0, wrong));
            const QString offered = refusal >= 2 ? Q(help::SeeTheRow) : QString();
            QCOMPARE(program.boxes.TakeOffers(), QStringList{offered});
        }
        // The next row's first refusal offers nothing.
        QVERIFY(testing::SolveRow(*screen, 0, testing::AnswersOf(*screen)));
        QVERIFY(TypeRowAndValidate(*screen, 1, {"?", "?"}));
        QCOMPARE(program.boxes.TakeOffers(), QStringList{QString()});
        QVERIFY(program.NewExercise(*screen, testing::DrawsOf("(2x+3)(x-4)+(5+x)(2x+3)")));
        QVERIFY(TypeRowAndValidate(*screen, 0, wrong));
        QCOMPARE(program.boxes.TakeOffers(), QStringList{QString()});
    }

    // Every row shown by the program, in each window: the row is filled with
    // what it accepts, marked, and the next opens; the exercise ends with
    // help, and "Niveaux croissants" does not count it.
    void shownRowsEndAHelpedExercise_data() {
        QTest::addColumn<QString>("statement");
        for (const char* statement :
             {"6x+15", "(2x+3)(x-4)+(5+x)(2x+3)", "(3x+2)(5x+1)+6x+4", "25-(3x+2)²"}) {
            QTest::newRow(statement) << statement;
        }
    }
    void shownRowsEndAHelpedExercise() {
        QFETCH(QString, statement);
        testing::Program program;
        const testing::Example& example = testing::ExampleOf(statement);
        QVERIFY(testing::Click(program.fm, "RadioButton2"));
        QVERIFY(program.Launch(QString::number(example.level)));
        levels::LevelScreen& screen = *program.ScreenOf(example.level);
        QVERIFY(screen.isVisible());
        const TrainingState before = program.fm.State();
        QCOMPARE(before.SuccessCount, 0);
        const levels::Exercise exercise = *screen.CurrentExercise();
        program.boxes.AnswerWithOffer(true);
        for (std::size_t row = 0; row < screen.Rows().size(); ++row) {
            QStringList wrong;
            for (std::size_t box = 0; box < screen.Rows()[row].boxes.size(); ++box) {
                wrong << QStringLiteral("?");
            }
            QVERIFY(TypeRowAndValidate(screen, row, wrong));
            QVERIFY(TypeRowAndValidate(screen, row, wrong));
            QCOMPARE(program.boxes.TakeOffers(), (QStringList{QString(), Q(help::SeeTheRow)}));
            if (row + 1 == screen.Rows().size()) {
                // The exercise ended, and the run drew the next one.
                break;
            }
            const levels::Typed shown = Typed(Texts(screen.Rows()[row]));
            QVERIFY(shown == help::RowToShow(levels::Rows(exercise)[row]));
            QVERIFY(!levels::Check(exercise, row, shown));
            for (const QLineEdit* box : screen.Rows()[row].boxes) {
                QVERIFY2(
                    box->accessibleName().endsWith(QStringLiteral(", rempli par le programme")),
                    qPrintable(box->accessibleName()));
                QVERIFY(box->palette().color(QPalette::Base) !=
                        screen.palette().color(QPalette::Base));
            }
            QCOMPARE(testing::OpenRow(screen), int(row + 1));
            QCOMPARE(screen.focusWidget()->objectName(), testing::BoxesOf(screen, row + 1).first());
        }
        QStringList messages = program.boxes.Take();
        QCOMPARE(messages.takeLast(), Q(help::SolvedWithHelp));
        // Not counted: another exercise at the same level, the boxes as designed.
        QCOMPARE(program.fm.State(), before);
        QVERIFY(screen.isVisible());
        QCOMPARE(testing::OpenRow(screen), 0);
        for (const QLineEdit* box : screen.Rows()[0].boxes) {
            QVERIFY(!box->accessibleName().contains(QStringLiteral("programme")));
            QCOMPARE(box->palette().color(QPalette::Base), screen.palette().color(QPalette::Base));
        }
        // Solved alone, it counts again.
        program.boxes.AnswerWithOffer(false);
        QVERIFY(testing::Solve(screen));
        QCOMPARE(program.boxes.Take(), QStringList{"Bravo !"});
        QCOMPARE(program.fm.State().SuccessCount, 1);
    }

    // In the other modes, a helped exercise is followed as a solved one is.
    void helpedInTheOtherModes() {
        testing::Program program;
        levels::LevelScreen* screen = OpenAtRow(program, "6x+15", 1);
        QVERIFY(screen);
        program.boxes.AnswerWithOffer(true);
        QVERIFY(TypeRowAndValidate(*screen, 1, {"?"}));
        QVERIFY(TypeRowAndValidate(*screen, 1, {"?"}));
        QCOMPARE(program.boxes.Take(),
                 (QStringList{"Résultat final à revoir", "Résultat final à revoir",
                              Q(help::SolvedWithHelp)}));
        QCOMPARE(testing::VisibleRowControls(*screen), testing::ShownWhenSolved(*screen));
        const levels::Typed shown = Typed(Texts(screen->Rows()[1]));
        QVERIFY(shown == help::RowToShow(levels::Rows(*screen->CurrentExercise())[1]));
        QVERIFY(screen->Rows()[1].boxes[0]->accessibleName().endsWith(", rempli par le programme"));

        // "Niveaux aléatoires": the window closes and another level is launched.
        QVERIFY(screen->close());
        std::vector<int> draws = {1};
        const std::vector<int>& example = testing::DrawsOf("6x+15");
        draws.insert(draws.end(), example.begin(), example.end());
        toolkit::ScriptDraws(draws);
        QVERIFY(testing::Click(program.fm, "RadioButton3"));
        QVERIFY(screen->isVisible());
        const testing::Answers answers = testing::AnswersOf(*screen);
        QVERIFY(testing::SolveRow(*screen, 0, answers));
        QVERIFY(TypeRowAndValidate(*screen, 1, {"?"}));
        toolkit::ScriptDraws({9, 1, 5, 2, 3, 2, 1, 1});
        QVERIFY(TypeRowAndValidate(*screen, 1, {"?"}));
        QVERIFY(screen->isHidden());
        QVERIFY(program.fm4.isVisible());
    }

    // From the keyboard alone, in every window, with real message boxes:
    // the first refusal offers OK alone; the second offers "Voir la ligne",
    // which Tab reaches and Space presses; the box reads both lines.
    void seeTheRowFromTheKeyboard_data() {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QStringList>("wrong");
        QTest::addColumn<QString>("why");
        QTest::newRow("level 1") << "6x+15" << QStringList{"3", "6x", "+", "3", "5"}
                                 << "Dans « 3 × 6x », 6x n'est pas divisé par 3 : 3 × 6x ne fait "
                                    "pas 6x.";
        QTest::newRow("levels 2 to 6")
            << "(2x+3)(x-4)+(5+x)(2x+3)" << QStringList{"?", "(x-4)", "+", "(5+x)"} << "";
        QTest::newRow("levels 7 and 8")
            << "(3x+2)(5x+1)+6x+4" << QStringList{"-", "2", "(3x+2)"}
            << "Le signe entre les deux termes est celui qui les sépare dans l'énoncé, "
               "(3x+2)(5x+1)+6x+4.";
        QTest::newRow("level 9") << "25-(3x+2)²"
                                 << QStringList{"25", "+", "(3x+2)", "25", "-", "(3x+2)"}
                                 << "25 est le carré de 5 : dans les crochets, écrivez 5, ce qui "
                                    "est élevé au carré.";
    }
    void seeTheRowFromTheKeyboard() {
        QFETCH(QString, statement);
        QFETCH(QStringList, wrong);
        QFETCH(QString, why);
        RealProgram real;
        const testing::Example& example = testing::ExampleOf(statement);
        accueil::HomeWindow& home = real.program.Home();
        levels::LevelScreen& screen =
            real.program.WindowOf(*levels::WindowOf(std::uint8_t(example.level)));
        QVERIFY(testing::Click(home, "RadioButton1"));
        testing::Find<QComboBox>(home, "ComboBox1")->setEditText(QString::number(example.level));
        QVERIFY(testing::Click(home, "Button1"));
        toolkit::ScriptDraws(example.draws);
        QVERIFY(testing::Click(screen, "Button1"));
        QVERIFY(QTest::qWaitForWindowActive(&screen));
        const QString sentence = Q(*levels::Check(*screen.CurrentExercise(), 0, Typed(wrong)));
        const QString said = why.isEmpty() ? sentence : sentence + "\n" + why;

        const QStringList boxes = testing::BoxesOf(screen, 0);
        QVERIFY(testing::TypeRow(screen, boxes, wrong));
        Seen first;
        AnswerNextBox(sentence, {Qt::Key_Return}, first);
        QTest::keyClick(testing::Find<QLineEdit>(screen, qPrintable(boxes.last())), Qt::Key_Return);
        QVERIFY(first.opened);
        QCOMPARE(first.text, said);
        QCOMPARE(first.readOut, said);
        QCOMPARE(first.buttons, QStringList{"OK"});
        QCOMPARE(testing::OpenRow(screen), 0);

        Seen second;
        AnswerNextBox(sentence, {Qt::Key_Tab, Qt::Key_Space}, second);
        QTest::keyClick(testing::Find<QLineEdit>(screen, qPrintable(boxes.last())), Qt::Key_Return);
        QVERIFY(second.opened);
        QCOMPARE(second.text, said);
        QCOMPARE(second.buttons.size(), 2);
        QVERIFY(second.buttons.contains(Q(help::SeeTheRow)));
        QCOMPARE(second.focusedAfterTab, Q(help::SeeTheRow));
        QCOMPARE(Texts(screen.Rows()[0]), [&] {
            QStringList shown;
            const std::vector<levels::Row> rows = levels::Rows(*screen.CurrentExercise());
            for (const std::string& text : help::RowToShow(rows[0])) {
                shown << Q(text);
            }
            return shown;
        }());
        QCOMPARE(testing::OpenRow(screen), 1);
        // The window the box belonged to has the keyboard again, in the next row.
        QCOMPARE(screen.focusWidget()->objectName(), testing::BoxesOf(screen, 1).first());
    }
};

QTEST_MAIN(TestHelpWindows)
#include "tst_help_windows.moc"
