#include <QTest>
#include <array>
#include <random>
#include <stdexcept>

#include "toolkit/draw.h"

using toolkit::Binomial;

class TestDraw : public QObject {
    Q_OBJECT

  private slots:
    void init() { toolkit::Seed(20261216); }

    void gcd_data() {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("expected");
        QTest::newRow("12, 8") << 12 << 8 << 4;
        QTest::newRow("8, 12: exchanged on the first step") << 8 << 12 << 4;
        QTest::newRow("5, 5") << 5 << 5 << 5;
        QTest::newRow("1, 1") << 1 << 1 << 1;
        QTest::newRow("9, 14") << 9 << 14 << 1;
        QTest::newRow("0, 7") << 0 << 7 << 7;
        QTest::newRow("255, 85") << 255 << 85 << 85;
    }
    void gcd() {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, expected);
        QCOMPARE(toolkit::Gcd(a, b), expected);
    }

    void coprimePairsAreThe127Of196() {
        int coprime = 0;
        for (int a = 1; a <= 14; ++a) {
            for (int b = 1; b <= 14; ++b) {
                coprime += toolkit::Gcd(a, b) == 1;
            }
        }
        QCOMPARE(coprime, 127);
    }

    void drawBinomial_data() {
        QTest::addColumn<std::vector<int>>("draws");
        QTest::addColumn<int>("k");
        QTest::addColumn<Binomial>("expected");
        const auto row = [](const char* name, std::vector<int> draws, int k, Binomial factor) {
            QTest::newRow(name) << draws << k << factor;
        };
        row("2x+5", {3, 2, 5, 1, 1}, 3, {2, 5, "2x", "5", true, true});
        row("x-3", {4, 1, 3, 0, 1}, 4, {1, 3, "x", "3", true, false});
        row("3+x", {5, 3, 1, 1, 0}, 5, {3, 1, "3", "x", false, true});
        row("7-12x", {2, 7, 12, 0, 0}, 2, {7, 12, "7", "12x", false, false});
        row("x+1", {9, 1, 1, 1, 1}, 9, {1, 1, "x", "1", true, true});
        row("1+x", {9, 1, 1, 1, 0}, 9, {1, 1, "1", "x", false, true});
        row("14x-13: two digits kept", {15, 14, 13, 0, 1}, 15, {14, 13, "14x", "13", true, false});
        row("13+14x", {2, 13, 14, 1, 0}, 2, {13, 14, "13", "14x", false, true});
        // k comes first; (4, 6), (6, 4) and (14, 7) share a divisor and are drawn again.
        row("k, then a and b redrawn until coprime", {7, 4, 6, 6, 4, 14, 7, 3, 5, 1, 0}, 7,
            {3, 5, "3", "5x", false, true});
    }
    void drawBinomial() {
        QFETCH(std::vector<int>, draws);
        QFETCH(int, k);
        QFETCH(Binomial, expected);
        toolkit::ScriptDraws(draws);
        std::uint8_t drawnK = 0;
        Binomial factor;
        toolkit::DrawBinomial(drawnK, factor);
        QCOMPARE(drawnK, k);
        QCOMPARE(factor.aText, expected.aText);
        QCOMPARE(factor.bText, expected.bText);
        QVERIFY(factor == expected);
        QCOMPARE(toolkit::ScriptedDrawsLeft(), 0u);
    }

    void drawNumberStaysInItsRangeAndReachesBothEnds() {
        for (const auto& [count, lowest] :
             {std::pair{14, 2}, {14, 1}, {20, 0}, {11, 2}, {6, 1}, {2, 0}, {9, 1}, {1, 5}}) {
            int lowestSeen = 255;
            int highestSeen = 0;
            for (int i = 0; i < 2000; ++i) {
                const int value = toolkit::DrawNumber(count, lowest);
                lowestSeen = std::min(lowestSeen, value);
                highestSeen = std::max(highestSeen, value);
            }
            QCOMPARE(lowestSeen, lowest);
            QCOMPARE(highestSeen, lowest + count - 1);
        }
    }

    // With a fixed seed the counts are fixed too: the bounds fail only for a
    // biased source, never by chance on another run.
    void drawNumberIsUniform() {
        constexpr int draws = 140000;
        std::array<int, 14> counts{};
        for (int i = 0; i < draws; ++i) {
            ++counts[toolkit::DrawNumber(14, 1) - 1];
        }
        for (const int count : counts) {
            QVERIFY2(count > draws / 14 * 95 / 100 && count < draws / 14 * 105 / 100,
                     qPrintable(QString::number(count)));
        }
    }

    // Worksheets print their seed and tests replay seeds: the draw must give
    // what std::uniform_int_distribution gave with libstdc++, the library
    // the desktop program was first built with, for every range the program
    // uses (and every other a count can hold), in any order.
    void drawNumberDrawsAsLibstdcxxDistribution() {
#ifndef __GLIBCXX__
        QSKIP("the reference is libstdc++'s std::uniform_int_distribution");
#else
        std::vector<std::pair<int, int>> ranges = {{14, 2}, {14, 1}, {20, 0}, {11, 2},
                                                   {6, 1},  {2, 0},  {9, 1}};
        for (int count = 1; count <= 255; ++count) {
            ranges.emplace_back(count, 0);
        }
        // Which range comes next, from a source of its own.
        std::mt19937 order(20261216);
        for (std::uint32_t i = 0; i < 2000; ++i) {
            // Seeds past 2^31 too: the program seeds from the clock's 32 bits.
            const std::uint32_t seed = i % 2 == 0 ? i : i * 2654435761u;
            toolkit::Seed(seed);
            std::mt19937 reference(seed);
            // Each range in its turn, then as many at random, as exercises interleave them.
            for (std::size_t draw = 0; draw < 2 * ranges.size(); ++draw) {
                const auto [count, lowest] =
                    ranges[draw < ranges.size() ? draw : order() % ranges.size()];
                std::uniform_int_distribution<int> uniform(0, count - 1);
                const int expected = lowest + uniform(reference);
                const int drawn = toolkit::DrawNumber(count, lowest);
                if (drawn != expected) {
                    QFAIL(qPrintable(QStringLiteral("seed %1, draw %2 from %3 to %4: %5, not %6")
                                         .arg(seed)
                                         .arg(draw)
                                         .arg(lowest)
                                         .arg(lowest + count - 1)
                                         .arg(drawn)
                                         .arg(expected)));
                }
            }
        }
#endif
    }

    void drawnBinomialsKeepTheirInvariants() {
        for (int i = 0; i < 5000; ++i) {
            std::uint8_t k = 0;
            Binomial f;
            toolkit::DrawBinomial(k, f);
            QVERIFY(k >= 2 && k <= 15);
            QVERIFY(f.a >= 1 && f.a <= 14 && f.b >= 1 && f.b <= 14);
            QCOMPARE(toolkit::Gcd(f.a, f.b), 1);
            QVERIFY(f.a != f.b || f.a == 1);
            QCOMPARE(f.aText, toolkit::TermText(f.a, f.xWithA));
            QCOMPARE(f.bText, toolkit::TermText(f.b, !f.xWithA));
            for (const std::string& text : {f.aText, f.bText}) {
                QVERIFY(!text.empty() && text != "0" && text != "1x");
            }
        }
    }

    void termText_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("withX");
        QTest::addColumn<QString>("expected");
        QTest::newRow("1 with x") << 1 << true << "x";
        QTest::newRow("1 alone") << 1 << false << "1";
        QTest::newRow("14 with x") << 14 << true << "14x";
        QTest::newRow("13 alone") << 13 << false << "13";
    }
    void termText() {
        QFETCH(int, n);
        QFETCH(bool, withX);
        QFETCH(QString, expected);
        QCOMPARE(QString::fromStdString(toolkit::TermText(n, withX)), expected);
    }

    void drawBooleanIsTheDrawOfOneOrZero() {
        toolkit::ScriptDraws({1, 0});
        QCOMPARE(toolkit::DrawBoolean(), true);
        QCOMPARE(toolkit::DrawBoolean(), false);
    }

    void scriptedValueOutOfRangeFailsLoudly() {
        toolkit::ScriptDraws({16});
        QVERIFY_THROWS_EXCEPTION(std::logic_error, toolkit::DrawNumber(14, 2));
        toolkit::ScriptDraws({0});
        QVERIFY_THROWS_EXCEPTION(std::logic_error, toolkit::DrawNumber(14, 1));
    }

    void scriptThatRunsDryFailsLoudly() {
        toolkit::ScriptDraws({3});
        QCOMPARE(toolkit::DrawNumber(14, 2), 3);
        QVERIFY_THROWS_EXCEPTION(std::logic_error, toolkit::DrawNumber(14, 2));
    }

    void seedingEndsTheScriptAndReplays() {
        toolkit::ScriptDraws({3});
        toolkit::Seed(7);
        const int first = toolkit::DrawNumber(200, 0);
        const int second = toolkit::DrawNumber(200, 0);
        toolkit::Seed(7);
        QCOMPARE(toolkit::DrawNumber(200, 0), first);
        QCOMPARE(toolkit::DrawNumber(200, 0), second);
    }

    // Draws made aside come from their own seed, and the source then goes on
    // as if they had not been made: from a seed, and in the middle of a script.
    void drawsAsideLeaveTheSourceAsItWas() {
        toolkit::Seed(7);
        const int first = toolkit::DrawNumber(200, 0);
        const int second = toolkit::DrawNumber(200, 0);
        toolkit::Seed(99);
        const int fromSeed99 = toolkit::DrawNumber(200, 0);

        toolkit::Seed(7);
        QCOMPARE(toolkit::DrawNumber(200, 0), first);
        {
            toolkit::SeededAside aside(99);
            QCOMPARE(toolkit::DrawNumber(200, 0), fromSeed99);
        }
        QCOMPARE(toolkit::DrawNumber(200, 0), second);

        toolkit::ScriptDraws({3, 4});
        QCOMPARE(toolkit::DrawNumber(14, 2), 3);
        {
            toolkit::SeededAside aside(99);
            QCOMPARE(toolkit::DrawNumber(200, 0), fromSeed99);
        }
        QCOMPARE(toolkit::ScriptedDrawsLeft(), 1u);
        QCOMPARE(toolkit::DrawNumber(14, 2), 4);
    }
};

QTEST_APPLESS_MAIN(TestDraw)
#include "tst_draw.moc"
