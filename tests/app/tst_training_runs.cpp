// The whole program, its five windows created as app/main.cpp creates them,
// trained as a pupil would over many exercises in each mode.

#include <QApplication>
#include <QSet>
#include <QTest>

#include "tests/support/examples.h"
#include "tests/support/printing.h"
#include "tests/support/program.h"
#include "toolkit/draw.h"

using accueil::TrainingState;
using testing::Program;

namespace {

std::vector<levels::LevelScreen*> LevelScreens(Program& program) {
    return {&program.fm1, &program.fm2, &program.fm3, &program.fm4};
}

// The level windows a pupil sees.
QStringList OpenScreens(Program& program) {
    QStringList open;
    for (const levels::LevelScreen* screen : LevelScreens(program)) {
        if (screen->isVisible()) {
            open << screen->objectName();
        }
    }
    return open;
}

}  // namespace

class TestTrainingRuns : public QObject {
    Q_OBJECT

  private slots:
    // The home window first, then the four level windows, hidden, all made
    // before the home window shows.
    void theFiveWindowsAreMadeBeforeTheHomeWindowShows() {
        testing::SetUpApplicationOnce();
        const QWidgetList before = QApplication::topLevelWidgets();
        app::Program program({.keep = false});
        QStringList made;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!before.contains(window)) {
                made << window->objectName() + (window->isVisible() ? " shown" : "");
            }
        }
        made.sort();
        QCOMPARE(made, (QStringList{"fm", "fm1", "fm2", "fm3", "fm4"}));
    }

    // From level 1, three exercises at each level, one window at a time, up
    // to the closing congratulation; "Lancer" then starts again at the level
    // in the level box.
    void increasingRunFromLevel1To9() {
        Program program;
        toolkit::Seed(2026);
        QVERIFY(testing::Click(program.fm, "RadioButton2"));
        QVERIFY(program.Launch("1"));
        QStringList levels;
        for (int level = 1; level <= 9; ++level) {
            levels::LevelScreen& screen = *program.ScreenOf(level);
            for (int success = 0; success < 3; ++success) {
                QCOMPARE(OpenScreens(program), QStringList{screen.objectName()});
                QCOMPARE(program.fm.State(), (TrainingState{.Level = std::uint8_t(level),
                                                            .SuccessCount = std::uint8_t(success),
                                                            .IncreasingMode = true}));
                QVERIFY(testing::Solve(screen, success % 2));
                levels << QString::number(level);
            }
        }
        QCOMPARE(levels.size(), 27);
        QCOMPARE(OpenScreens(program), QStringList{});
        QCOMPARE(program.fm.State(),
                 (TrainingState{.Level = 10, .SuccessCount = 0, .IncreasingMode = true}));
        QStringList shown(27, "Bravo !");
        shown << testing::Q(accueil::FinalCongratulation);
        QCOMPARE(program.boxes.Take(), shown);

        QVERIFY(program.Launch("4"));
        QCOMPARE(program.fm.State(),
                 (TrainingState{.Level = 4, .SuccessCount = 0, .IncreasingMode = true}));
        QCOMPARE(OpenScreens(program), QStringList{"fm2"});
        QCOMPARE(program.fm2.windowTitle(), QStringLiteral("ZORBELIN Niveau 4"));
        QCOMPARE(testing::OpenRow(program.fm2), 0);
    }

    // Each success launches a random level, which always opens its window
    // with an exercise drawn; over many, every level comes.
    void randomModeServesEveryLevel() {
        Program program;
        toolkit::Seed(9);
        QVERIFY(testing::Click(program.fm, "RadioButton3"));
        QSet<int> levels;
        for (int success = 0; success < 200; ++success) {
            const int level = program.fm.State().Level;
            QVERIFY2(level >= 1 && level <= 9, qPrintable(QString::number(level)));
            levels.insert(level);
            levels::LevelScreen& screen = *program.ScreenOf(level);
            QCOMPARE(OpenScreens(program), QStringList{screen.objectName()});
            QCOMPARE(testing::OpenRow(screen), 0);
            QVERIFY(testing::Solve(screen, success % 2));
            QCOMPARE(program.boxes.Take(), QStringList{"Bravo !"});
        }
        QCOMPARE(levels.size(), 9);
        QVERIFY(program.fm.State().RandomMode);
    }

    // In "Niveau au choix" every level opens its window; one window of each
    // kind, open side by side, each check their own exercise, whichever
    // drew last.
    void levelWindowsSideBySideKeepTheirExercises() {
        Program program;
        QVERIFY(testing::Click(program.fm, "RadioButton1"));
        for (int level = 1; level <= 9; ++level) {
            QVERIFY(program.Launch(QString::number(level)));
            QVERIFY2(program.ScreenOf(level)->isVisible(), qPrintable(QString::number(level)));
        }
        const std::vector<int> levels = {1, 5, 8, 9};
        for (const int level : levels) {
            QVERIFY(program.Launch(QString::number(level)));
        }
        QCOMPARE(OpenScreens(program), (QStringList{"fm1", "fm2", "fm3", "fm4"}));

        // Each window draws, and its answers are taken down at once, before
        // the next window draws.
        std::vector<testing::Answers> answers;
        std::vector<QString> statements;
        const auto draw = [&](std::size_t i, int seed) {
            levels::LevelScreen& screen = *program.ScreenOf(levels[i]);
            toolkit::Seed(seed);
            if (!testing::Click(screen, "Button1")) {
                return false;
            }
            answers[i] = testing::AnswersOf(screen);
            statements[i] = testing::TextOf(screen, "consigne");
            return true;
        };
        answers.resize(levels.size());
        statements.resize(levels.size());
        for (std::size_t i = 0; i < levels.size(); ++i) {
            QVERIFY(draw(i, int(i)));
        }
        // The first row of each, then a new exercise on the first window,
        // then the other rows of each, in turn.
        for (std::size_t i = 0; i < levels.size(); ++i) {
            QVERIFY(testing::SolveRow(*program.ScreenOf(levels[i]), 0, answers[i]));
        }
        QVERIFY(draw(0, 100));
        for (std::size_t row = 0; row < 4; ++row) {
            for (std::size_t i = 0; i < levels.size(); ++i) {
                levels::LevelScreen& screen = *program.ScreenOf(levels[i]);
                QCOMPARE(testing::TextOf(screen, "consigne"), statements[i]);
                if (testing::OpenRow(screen) == int(row)) {
                    QVERIFY(testing::SolveRow(screen, row, answers[i]));
                }
            }
        }
        QCOMPARE(program.boxes.Take(), QStringList(4, "Bravo !"));
        for (const levels::LevelScreen* screen : LevelScreens(program)) {
            QCOMPARE(testing::OpenRow(*screen), -1);
        }
    }
};

QTEST_MAIN(TestTrainingRuns)
#include "tst_training_runs.moc"
