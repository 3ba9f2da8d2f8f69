// The draws are fair: every outcome the program draws comes up as often as
// every other, by a chi-square test of many draws from fixed seeds. A p-value
// below testing::UnfairBelow fails; with the seeds fixed, the counts are the
// same on every run, so these tests fail for a biased draw and never by chance.

#include <QTest>
#include <functional>
#include <random>

#include "accueil/training.h"
#include "niv2/exercise.h"
#include "niv4/exercise.h"
#include "tests/support/chi_square.h"
#include "toolkit/draw.h"

namespace {

using Counts = std::vector<std::int64_t>;

// Draws that many outcomes, each an index below the number of outcomes.
Counts Tally(std::size_t outcomes, int draws, const std::function<std::size_t()>& draw) {
    Counts counts(outcomes);
    for (int i = 0; i < draws; ++i) {
        ++counts.at(draw());
    }
    return counts;
}

QString Described(const Counts& counts) {
    QStringList texts;
    for (const std::int64_t count : counts) {
        texts << QString::number(count);
    }
    return "counts: " + texts.join(' ');
}

// Fails the running test when the counts are not those of equally likely outcomes.
void CompareFair(const Counts& counts) {
    const double p = testing::UniformPValue(counts);
    QVERIFY2(p >= testing::UnfairBelow,
             qPrintable(QStringLiteral("p = %1, %2").arg(p).arg(Described(counts))));
}

// The 127 pairs (a, b) from 1 to 14 with no common divisor, by index.
std::vector<int> CoprimeIndex() {
    std::vector<int> index(15 * 15, -1);
    int next = 0;
    for (int a = 1; a <= 14; ++a) {
        for (int b = 1; b <= 14; ++b) {
            if (toolkit::Gcd(std::uint8_t(a), std::uint8_t(b)) == 1) {
                index[std::size_t(a * 15 + b)] = next++;
            }
        }
    }
    return index;
}

}  // namespace

class TestFairDraws : public QObject {
    Q_OBJECT

  private slots:
    void init() { toolkit::Seed(20261217); }

    // The test itself: known quantiles of the chi-square law, and a die that
    // favours one face by a tenth is caught at 10,000 draws a face, as below.
    void chiSquareTail_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("degrees");
        QTest::addColumn<double>("expected");
        QTest::newRow("95th percentile, 1 degree") << 3.841459 << 1 << 0.05;
        QTest::newRow("99th percentile, 5 degrees") << 15.086272 << 5 << 0.01;
        QTest::newRow("95th percentile, 126 degrees") << 153.197624 << 126 << 0.05;
        QTest::newRow("median, 2 degrees") << 1.386294 << 2 << 0.5;
        QTest::newRow("far tail, 8 degrees") << 50.0 << 8 << 4.0868e-8;
    }
    void chiSquareTail() {
        QFETCH(double, x);
        QFETCH(int, degrees);
        QFETCH(double, expected);
        const double p = testing::ChiSquareTail(x, degrees);
        QVERIFY2(std::fabs(p - expected) < expected * 0.01, qPrintable(QString::number(p)));
    }
    void aBiasedDieIsCaught() {
        std::mt19937 engine(1);
        std::discrete_distribution<std::size_t> biased({1.1, 1, 1, 1, 1, 1});
        const Counts counts = Tally(6, 6 * 10000, [&] { return biased(engine); });
        QVERIFY(testing::UniformPValue(counts) < testing::UnfairBelow);
    }

    // Every range the program draws from.
    void drawNumber_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("lowest");
        QTest::newRow("k of DrawBinomial, n of levels 7 to 9: 2 to 15") << 14 << 2;
        QTest::newRow("a and b of DrawBinomial: 1 to 14") << 14 << 1;
        QTest::newRow("DrawBoolean: 0 or 1") << 2 << 0;
        QTest::newRow("family of levels 2 and 3: 0 to 19") << 20 << 0;
        QTest::newRow("bare factor of levels 2 and 3: 2 to 12") << 11 << 2;
        QTest::newRow("kind: 1 to 6") << 6 << 1;
        QTest::newRow("random level: 1 to 9") << 9 << 1;
    }
    void drawNumber() {
        QFETCH(int, count);
        QFETCH(int, lowest);
        const Counts counts = Tally(std::size_t(count), count * 10000, [&] {
            const int value = toolkit::DrawNumber(std::uint8_t(count), std::uint8_t(lowest));
            return std::size_t(value - lowest);
        });
        CompareFair(counts);
    }

    // The coprime loop keeps the 127 pairs equally likely; the sign and the
    // side of x are fair, and fair whatever the pair.
    void drawBinomialPairs() {
        const std::vector<int> index = CoprimeIndex();
        const Counts counts = Tally(127, 127 * 1000, [&] {
            std::uint8_t k = 0;
            toolkit::Binomial f;
            toolkit::DrawBinomial(k, f);
            return std::size_t(index.at(std::size_t(f.a * 15 + f.b)));
        });
        CompareFair(counts);
    }
    void drawBinomialSignAndSide() {
        const Counts counts = Tally(4, 4 * 25000, [] {
            std::uint8_t k = 0;
            toolkit::Binomial f;
            toolkit::DrawBinomial(k, f);
            return std::size_t(f.plus) * 2 + std::size_t(f.xWithA);
        });
        CompareFair(counts);
    }
    void drawBinomialPairWithSignAndSide() {
        const std::vector<int> index = CoprimeIndex();
        const Counts counts = Tally(127 * 4, 127 * 4 * 200, [&] {
            std::uint8_t k = 0;
            toolkit::Binomial f;
            toolkit::DrawBinomial(k, f);
            return std::size_t(index.at(std::size_t(f.a * 15 + f.b))) * 4 +
                   std::size_t(f.plus) * 2 + std::size_t(f.xWithA);
        });
        CompareFair(counts);
    }

    // "Niveaux aléatoires": each of the nine levels, whatever the level box says.
    void randomLevel() {
        accueil::TrainingState state{.RandomMode = true};
        const Counts counts = Tally(9, 9 * 10000, [&] {
            if (!accueil::ChooseLevel(state, "not a number")) {
                qFatal("random mode read the level box");
            }
            return std::size_t(state.Level - 1);
        });
        CompareFair(counts);
    }

    // Level 9: the six kinds of difference of squares.
    void squaresKind() {
        const Counts counts =
            Tally(6, 6 * 10000, [] { return std::size_t(niv4::Draw().kind - 1); });
        CompareFair(counts);
    }

    // Levels 2 and 3: the twenty cases, of which 16 to 19 have a bare factor.
    void caseDraw_data() {
        QTest::addColumn<int>("level");
        QTest::newRow("level 2") << 2;
        QTest::newRow("level 3") << 3;
    }
    void caseDraw() {
        QFETCH(int, level);
        const Counts counts = Tally(
            20, 20 * 2500, [&] { return std::size_t(niv2::Draw(std::uint8_t(level)).family); });
        CompareFair(counts);
    }
};

QTEST_APPLESS_MAIN(TestFairDraws)
#include "tst_fair_draws.moc"
