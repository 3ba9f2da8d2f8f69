#include <QTest>

#include "accueil/screen_rules.h"
#include "tests/support/printing.h"

using accueil::LaunchOutcome;
using accueil::TrainingState;
using levels::Window;

Q_DECLARE_METATYPE(LaunchOutcome::Then)
Q_DECLARE_METATYPE(std::optional<Window>)
Q_DECLARE_METATYPE(std::optional<std::uint8_t>)

namespace {

TrainingState Choice(int level) {
    return {.Level = std::uint8_t(level)};
}
// As "Niveaux croissants" leaves it, then after some successes.
TrainingState Increasing(int level, int count) {
    return {
        .Level = std::uint8_t(level), .SuccessCount = std::uint8_t(count), .IncreasingMode = true};
}

}  // namespace

class TestScreenRules : public QObject {
    Q_OBJECT

  private slots:
    void launch_data() {
        QTest::addColumn<TrainingState>("before");
        QTest::addColumn<QString>("levelText");
        QTest::addColumn<LaunchOutcome::Then>("then");
        QTest::addColumn<QString>("message");
        QTest::addColumn<std::optional<Window>>("screen");
        QTest::addColumn<TrainingState>("after");

        using Then = LaunchOutcome::Then;
        const std::optional<Window> none;
        QTest::newRow("a level opens its screen")
            << Choice(0) << "4" << Then::Show << "" << std::optional(Window::TwoProducts)
            << Choice(4);
        QTest::newRow("257 keeps its low byte") << Choice(3) << "257" << Then::Show << ""
                                                << std::optional(Window::Binomial) << Choice(1);
        QTest::newRow("no whole number: the error, the state kept")
            << Choice(3) << "1.5" << Then::Refuse << "'1.5' is not a valid integer value." << none
            << Choice(3);
        QTest::newRow("other digits are no whole number")
            << Choice(3) << "\u0663" << Then::Refuse << "'\u0663' is not a valid integer value."
            << none << Choice(3);
        QTest::newRow("a number that is no level opens nothing")
            << Choice(3) << "12" << Then::StayHome << "" << none << Choice(12);
        QTest::newRow("0 opens nothing")
            << Choice(3) << "0" << Then::StayHome << "" << none << Choice(0);
        QTest::newRow("an increasing run starting past the last level is over at once")
            << Increasing(0, 3) << "10" << Then::Congratulate
            << "Bravo ! Vous avez réussi trois fois chaque niveau !" << none << Increasing(10, 0);
        QTest::newRow("the third success at level 9 ends the run, whatever the box says")
            << Increasing(9, 3) << "abc" << Then::Congratulate
            << "Bravo ! Vous avez réussi trois fois chaque niveau !" << none << Increasing(10, 0);
    }

    void launch() {
        QFETCH(TrainingState, before);
        QFETCH(QString, levelText);
        TrainingState state = before;
        const LaunchOutcome outcome = accueil::Launch(state, levelText.toStdString());
        QTEST(outcome.then, "then");
        QTEST(QString::fromStdString(outcome.message), "message");
        QTEST(outcome.screen, "screen");
        QTEST(state, "after");
    }

    void levelToDraw_data() {
        QTest::addColumn<Window>("screen");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<std::optional<std::uint8_t>>("onScreen");
        QTest::addColumn<int>("drawn");

        const std::optional<std::uint8_t> nothing;
        QTest::newRow("the level chosen") << Window::TwoProducts << 5 << nothing << 5;
        QTest::newRow("chosen beats the one on screen")
            << Window::TwoProducts << 5 << std::optional<std::uint8_t>(3) << 5;
        QTest::newRow("another screen's level: the one on screen goes on")
            << Window::TwoProducts << 8 << std::optional<std::uint8_t>(3) << 3;
        QTest::newRow("no level: the one on screen goes on")
            << Window::ProductAndTerms << 12 << std::optional<std::uint8_t>(8) << 8;
        QTest::newRow("nothing on screen yet: the screen's first")
            << Window::ProductAndTerms << 0 << nothing << 7;
    }

    void levelToDraw() {
        QFETCH(Window, screen);
        QFETCH(int, chosen);
        QFETCH(std::optional<std::uint8_t>, onScreen);
        QTEST(int{accueil::LevelToDraw(screen, Choice(chosen), onScreen)}, "drawn");
    }

    // The captions the screens take, their quirks kept: a trailing blank in
    // random mode on the last two, level 1's kept in increasing mode.
    void captions() {
        const TrainingState random{.Level = 8, .RandomMode = true};
        QCOMPARE(accueil::CaptionOnShowing(Window::TwoProducts, random), "ZORBELIN");
        QCOMPARE(accueil::CaptionOnShowing(Window::ProductAndTerms, random), "ZORBELIN ");
        QCOMPARE(accueil::CaptionOnShowing(Window::Binomial, Increasing(1, 0)), std::nullopt);
        QCOMPARE(accueil::CaptionOnShowing(Window::Binomial, Choice(1)), "ZORBELIN Niveau 1");
        QCOMPARE(accueil::CaptionOnShowing(Window::TwoProducts, Increasing(5, 2)),
                 "ZORBELIN Niveau 5");
        QCOMPARE(accueil::CaptionOnShowing(Window::DifferenceOfSquares, Increasing(9, 0)),
                 "ZORBELIN Niveau 9");
    }

    void spokenBoxes() {
        const accueil::SpokenBox asDesigned = accueil::Spoken(Window::TwoProducts, 0, 2, false);
        QCOMPARE(asDesigned.name, "Ligne 1, signe");
        const accueil::SpokenBox filled = accueil::Spoken(Window::TwoProducts, 0, 2, true);
        QCOMPARE(filled.name, "Ligne 1, signe, rempli par le programme");
        QCOMPARE(filled.description, asDesigned.description + " (rempli par le programme)");
    }
};

QTEST_APPLESS_MAIN(TestScreenRules)
#include "tst_screen_rules.moc"
