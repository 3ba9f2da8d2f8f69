/*
 * Table-driven checks of the two calls that move a TrainingState along: ChooseLevel, which settles
 * the level at a launch, and Succeed, which decides what follows a finished exercise. A slot
 * ending in _data fills a table, and Qt Test runs the slot of the same name without the suffix
 * once per row. There a copy of "before" goes through the call and is compared with what the row
 * expects. Level draws are scripted or seeded, so results repeat from run to run. The script is
 * kept in toolkit, not in the test object, so chooseLevel sets it anew for each row.
 */
#include <QTest>
#include <set>

#include "accueil/training.h"
#include "tests/support/printing.h"
#include "toolkit/draw.h"

using accueil::TrainingState;

namespace {

// The casts are needed because braces refuse to narrow an int. Arguments must stay within 0 to
// 255, or they wrap before the code under test sees them.
TrainingState Choice(int level, int count) {
    return {.Level = std::uint8_t(level), .SuccessCount = std::uint8_t(count)};
}
TrainingState Random(int level, int count) {
    return {.Level = std::uint8_t(level), .SuccessCount = std::uint8_t(count), .RandomMode = true};
}
// In this mode the count steers the launch: the rows below use 0 to 2 for a level in progress and
// 3 for a level that is finished or a run that is ready to start.
TrainingState Increasing(int level, int count) {
    return {
        .Level = std::uint8_t(level), .SuccessCount = std::uint8_t(count), .IncreasingMode = true};
}

}  // namespace

class TestTraining : public QObject {
    Q_OBJECT

  private slots:
    // Each row must stream its values in the order and with the types of these columns; a mismatch
    // shows only at run time. A string literal is accepted for a QString column.
    void chooseLevel_data() {
        QTest::addColumn<TrainingState>("before");
        QTest::addColumn<QString>("levelText");
        QTest::addColumn<std::vector<int>>("draws");
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<TrainingState>("after");

        const std::vector<int> none;
        QTest::newRow("choice reads the box, count kept")
            << Choice(0, 2) << "4" << none << true << Choice(4, 2);
        QTest::newRow("choice 10") << Choice(3, 0) << "10" << none << true << Choice(10, 0);
        QTest::newRow("choice 0") << Choice(3, 0) << "0" << none << true << Choice(0, 0);
        QTest::newRow("choice 12") << Choice(3, 0) << "12" << none << true << Choice(12, 0);
        // Level has eight bits, so the number read is taken modulo 256: 257 - 256 = 1, 256 - 256 =
        // 0, and -255 + 256 = 1.
        QTest::newRow("257 keeps its low byte")
            << Choice(3, 0) << "257" << none << true << Choice(1, 0);
        QTest::newRow("256 keeps its low byte")
            << Choice(3, 0) << "256" << none << true << Choice(0, 0);
        QTest::newRow("-255 keeps its low byte")
            << Choice(3, 0) << "-255" << none << true << Choice(1, 0);
        QTest::newRow("a sign in front") << Choice(3, 0) << "+5" << none << true << Choice(5, 0);
        // 2147483648 is one more than a 32-bit int can hold. A refusal must leave the whole state
        // alone, so level 3 and count 1 come back as they went in.
        for (const char* text : {"abc", "", "5 ", "2147483648", " 5", "1.5"}) {
            QTest::addRow("choice '%s' is refused", text)
                << Choice(3, 1) << text << none << false << Choice(3, 1);
        }
        QTest::newRow("random draws a level")
            << Random(3, 0) << "1" << std::vector{7} << true << Random(7, 0);
        // "abc" would be refused in choice mode, so a launch that succeeds here proves that the
        // box was not consulted.
        QTest::newRow("random does not read the box")
            << Random(3, 0) << "abc" << std::vector{1} << true << Random(1, 0);
        QTest::newRow("random may draw the same level")
            << Random(9, 0) << "1" << std::vector{9} << true << Random(9, 0);
        // Level 0 with count 3 is a run made ready but not started: the box gives the first level
        // and the count goes back to 0. With a level already set, as in the 4 and 3 row below, the
        // same count means 4 + 1 = 5.
        QTest::newRow("increasing run starts from the box")
            << Increasing(0, 3) << "3" << none << true << Increasing(3, 0);
        QTest::newRow("increasing run that cannot start stays ready")
            << Increasing(0, 3) << "abc" << none << false << Increasing(0, 3);
        QTest::newRow("third success moves on without reading the box")
            << Increasing(4, 3) << "abc" << none << true << Increasing(5, 0);
        QTest::newRow("third success at level 9 ends the run")
            << Increasing(9, 3) << "1" << none << true << Increasing(10, 0);
        QTest::newRow("relaunch mid-run reads the box and keeps the count")
            << Increasing(4, 1) << "2" << none << true << Increasing(2, 1);
        QTest::newRow("relaunch mid-run with a bad box changes nothing")
            << Increasing(4, 1) << "x" << none << false << Increasing(4, 1);
        QTest::newRow("after the congratulation the run starts again")
            << Increasing(10, 0) << "1" << none << true << Increasing(1, 0);
    }
    void chooseLevel() {
        QFETCH(TrainingState, before);
        QFETCH(QString, levelText);
        QFETCH(std::vector<int>, draws);
        QFETCH(bool, chosen);
        QFETCH(TrainingState, after);
        toolkit::ScriptDraws(draws);
        TrainingState state = before;
        QCOMPARE(accueil::ChooseLevel(state, levelText.toStdString()), chosen);
        QCOMPARE(state, after);
        // A value left over means that a launch which should have drawn its level did not.
        QCOMPARE(toolkit::ScriptedDrawsLeft(), 0u);
    }

    // The comparison is exact, so a draw of 0 or 10 fails as surely as a missing level. If the
    // nine levels are equally likely, 500 draws miss a given one with a chance of (8/9)^500, which
    // is negligible.
    void randomLaunchesCoverEveryLevel() {
        toolkit::Seed(1);
        std::set<int> seen;
        for (int i = 0; i < 500; ++i) {
            TrainingState state = Random(0, 0);
            QVERIFY(accueil::ChooseLevel(state, ""));
            seen.insert(state.Level);
        }
        QCOMPARE(seen, (std::set{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    }

    // What follows a solved exercise, for each mode and count.
    void afterSuccess_data() {
        QTest::addColumn<TrainingState>("before");
        QTest::addColumn<accueil::LastOfThree>("lastOfThree");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("drawAgain");
        QTest::addColumn<bool>("handBack");
        for (const auto last :
             {accueil::LastOfThree::HandBack, accueil::LastOfThree::DrawThenHandBack}) {
            const bool draws = last == accueil::LastOfThree::DrawThenHandBack;
            const char* screen = draws ? "level 1" : "other";
            // Only increasing mode counts successes: here choice stays at 1, and random below
            // stays at 0.
            QTest::addRow("%s, choice", screen) << Choice(4, 1) << last << 1 << false << false;
            QTest::addRow("%s, random", screen) << Random(4, 0) << last << 0 << false << true;
            QTest::addRow("%s, increasing, first", screen)
                << Increasing(4, 0) << last << 1 << true << false;
            QTest::addRow("%s, increasing, second", screen)
                << Increasing(4, 1) << last << 2 << true << false;
            // The one row where the two LastOfThree values differ: both hand back at the third
            // success, but DrawThenHandBack also asks for another exercise first.
            QTest::addRow("%s, increasing, third", screen)
                << Increasing(4, 2) << last << 3 << draws << true;
            // A window left open while a run was made ready: never past three.
            QTest::addRow("%s, increasing, already at three", screen)
                << Increasing(0, 3) << last << 3 << false << true;
        }
    }
    void afterSuccess() {
        QFETCH(TrainingState, before);
        QFETCH(accueil::LastOfThree, lastOfThree);
        QFETCH(int, count);
        QFETCH(bool, drawAgain);
        QFETCH(bool, handBack);
        TrainingState state = before;
        const accueil::AfterSuccess next = accueil::Succeed(state, lastOfThree);
        QCOMPARE(int(state.SuccessCount), count);
        QCOMPARE(next.drawAgain, drawAgain);
        QCOMPARE(next.handBack, handBack);
        // Succeed leaves the level alone even at the third success; the step up is made by
        // ChooseLevel at the next launch.
        QCOMPARE(state.Level, before.Level);
    }

    // An exercise ended with a row the program showed: the same as a success,
    // but never counted; in increasing mode, another at the same level.
    void afterHelpedExercise_data() {
        QTest::addColumn<TrainingState>("before");
        QTest::addColumn<bool>("drawAgain");
        QTest::addColumn<bool>("handBack");
        QTest::newRow("choice") << Choice(4, 1) << false << false;
        QTest::newRow("random") << Random(4, 0) << false << true;
        QTest::newRow("increasing, none counted") << Increasing(4, 0) << true << false;
        // Two counted plus a helped exercise stays at two, so the run goes on instead of handing
        // back.
        QTest::newRow("increasing, two counted") << Increasing(4, 2) << true << false;
        QTest::newRow("increasing, already at three") << Increasing(0, 3) << false << true;
    }
    void afterHelpedExercise() {
        QFETCH(TrainingState, before);
        QFETCH(bool, drawAgain);
        QFETCH(bool, handBack);
        // LastOfThree must make no difference here, so both values are tried against the same
        // expected row instead of being a column.
        for (const auto last :
             {accueil::LastOfThree::HandBack, accueil::LastOfThree::DrawThenHandBack}) {
            TrainingState state = before;
            const accueil::AfterSuccess next =
                accueil::Succeed(state, last, accueil::Help::RowShown);
            QCOMPARE(state, before);
            QCOMPARE(next.drawAgain, drawAgain);
            QCOMPARE(next.handBack, handBack);
        }
    }

    void invalidIntegerMessage() {
        QCOMPARE(QString::fromStdString(accueil::InvalidIntegerMessage("abc")),
                 QStringLiteral("'abc' is not a valid integer value."));
        QCOMPARE(QString::fromStdString(accueil::InvalidIntegerMessage("")),
                 QStringLiteral("'' is not a valid integer value."));
    }
};

// No application object is created, as nothing tested here needs widgets or an event loop.
QTEST_APPLESS_MAIN(TestTraining)
#include "tst_training.moc"
