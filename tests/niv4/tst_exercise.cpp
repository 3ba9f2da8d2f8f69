#include <QTest>
#include <map>

#include "niv4/exercise.h"
#include "tests/support/examples.h"
#include "tests/support/polynomial.h"
#include "toolkit/draw.h"

using niv4::Exercise;

namespace {

using testing::Message;
using testing::Q;
using testing::S;

Exercise Replay(const QString& statement) {
    return testing::Replay<Exercise>(statement);
}

QStringList Texts(const auto& texts) {
    QStringList list;
    for (const std::string& text : texts) {
        list << Q(text);
    }
    return list;
}

QString Factor(const niv4::LinearFactor& f) {
    return QStringLiteral("%1, %2").arg(f.constant).arg(f.xCoefficient);
}

QStringList Boxes(const niv4::BracketsRow& r) {
    return Texts(std::array{r.firstA, r.firstSign, r.firstB, r.secondA, r.secondSign, r.secondB});
}
QStringList Boxes(const niv4::FactorsRow& r) {
    return {Q(r.first), Q(r.second)};
}

// Each row's texts put back together as one expression, as the row reads.
std::string Row1Expression(const niv4::BracketsRow& r) {
    return "[" + r.firstA + r.firstSign + r.firstB + "][" + r.secondA + r.secondSign + r.secondB +
           "]";
}
std::string Row2Expression(const niv4::FactorsRow& r) {
    return "(" + r.first + ")(" + r.second + ")";
}

// The message of the row's check on the boxes typed, in the row's order.
QString CheckRow(const Exercise& e, int row, const QStringList& b) {
    switch (row) {
        case 1:
            return Message(
                niv4::CheckBracketsRow(e, {S(b[0]), S(b[1]), S(b[2]), S(b[3]), S(b[4]), S(b[5])}));
        case 2:
            return Message(niv4::CheckFactorsRow(e, {S(b[0]), S(b[1])}));
        default:
            return Message(niv4::CheckFinalRow(e, S(b[0])));
    }
}

}  // namespace

class TestLevel9Exercise : public QObject {
    Q_OBJECT

  private slots:
    void workedExamples_data() {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("bases");   // A, B
        QTest::addColumn<QStringList>("lines");   // sum, difference
        QTest::addColumn<QString>("sum");         // constant, x coefficient
        QTest::addColumn<QString>("difference");  // constant, x coefficient
        QTest::addColumn<QStringList>("forms");   // s1, s2, d1, d2
        QTest::newRow("1: a number, then a binomial")
            << "25-(3x+2)²" << 1 << QStringList{"5", "(3x+2)"} << QStringList{"5+3x+2", "5-3x-2"}
            << "7, 3"
            << "3, -3" << QStringList{"(3x+7)", "(7+3x)", "(-3x+3)", "(3-3x)"};
        QTest::newRow("2: a multiple of x, then a binomial")
            << "25x²-(2+x)²" << 2 << QStringList{"5x", "(2+x)"} << QStringList{"5x+2+x", "5x-2-x"}
            << "2, 6"
            << "-2, 4" << QStringList{"(6x+2)", "(2+6x)", "(4x-2)", "(-2+4x)"};
        QTest::newRow("4: a binomial, then a multiple of x")
            << "(7-2x)²-9x²" << 4 << QStringList{"(7-2x)", "3x"}
            << QStringList{"7-2x+3x", "7-2x-3x"} << "7, 1"
            << "7, -5" << QStringList{"(x+7)", "(7+x)", "(-5x+7)", "(7-5x)"};
        QTest::newRow("5: two binomials")
            << "(3x+2)²-(x-5)²" << 5 << QStringList{"(3x+2)", "(x-5)"}
            << QStringList{"3x+2+x-5", "3x+2-x+5"} << "-3, 4"
            << "7, 2" << QStringList{"(4x-3)", "(-3+4x)", "(2x+7)", "(7+2x)"};
    }
    void workedExamples() {
        QFETCH(QString, statement);
        QFETCH(int, kind);
        QFETCH(QStringList, bases);
        QFETCH(QStringList, lines);
        QFETCH(QString, sum);
        QFETCH(QString, difference);
        QFETCH(QStringList, forms);
        const Exercise e = Replay(statement);
        QCOMPARE(e.kind, kind);
        QCOMPARE(Q(niv4::Statement(e)), statement);
        QCOMPARE(Q(niv4::BaseText(e.model.first)), bases[0]);
        QCOMPARE(Q(niv4::BaseText(e.model.second)), bases[1]);
        QCOMPARE(Q(niv4::SumLine(e)), lines[0]);
        QCOMPARE(Q(niv4::DifferenceLine(e)), lines[1]);
        QCOMPARE(Factor(e.sum), sum);
        QCOMPARE(Factor(e.difference), difference);

        // Both orders of the signs in the brackets, both orders of the lines.
        const QString a = bases[0];
        const QString b = bases[1];
        const QStringList sumFirst = {a, "+", b, a, "-", b};
        const QStringList differenceFirst = {a, "-", b, a, "+", b};
        QCOMPARE(Boxes(niv4::ExpectedBracketsRow(e, true)), sumFirst);
        QCOMPARE(Boxes(niv4::ExpectedBracketsRow(e, false)), differenceFirst);
        QCOMPARE(Boxes(niv4::ExpectedFactorsRow(e, true)), lines);
        QCOMPARE(Boxes(niv4::ExpectedFactorsRow(e, false)), (QStringList{lines[1], lines[0]}));
        for (const QStringList& row1 : {sumFirst, differenceFirst}) {
            QCOMPARE(CheckRow(e, 1, row1), QString());
        }
        QCOMPARE(CheckRow(e, 2, lines), QString());
        QCOMPARE(CheckRow(e, 2, {lines[1], lines[0]}), QString());

        // Exactly eight final texts, in the order they are compared.
        const QString s1 = forms[0], s2 = forms[1], d1 = forms[2], d2 = forms[3];
        const QStringList finals = {s1 + d1, s1 + d2, s2 + d1, s2 + d2,
                                    d1 + s1, d1 + s2, d2 + s1, d2 + s2};
        QCOMPARE(Texts(niv4::ExpectedFinals(e)), finals);
        for (const QString& final : finals) {
            QCOMPARE(CheckRow(e, 3, {final}), QString());
        }
    }

    // Each row names its first failing check: the signs before the bases.
    void rowsNameTheFirstFailingCheck_data() {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("message");
        const auto row = [](const char* name, const char* statement, int row, QStringList typed,
                            std::string_view message) {
            QTest::newRow(name) << statement << row << typed << Q(message);
        };
        const char* ex1 = "25-(3x+2)²";
        const char* ex2 = "25x²-(2+x)²";
        const char* ex3 = "(7-2x)²-9x²";
        const char* ex4 = "(3x+2)²-(x-5)²";
        const QString b1 = "(3x+2)";
        row("row 1 both plus", ex1, 1, {"5", "+", b1, "5", "+", b1}, niv4::WrongSigns);
        row("row 1 both minus", ex1, 1, {"5", "-", b1, "5", "-", b1}, niv4::WrongSigns);
        row("row 1 a sign missing", ex1, 1, {"5", "", b1, "5", "-", b1}, niv4::WrongSigns);
        row("row 1 a sign with a blank", ex1, 1, {"5", "+ ", b1, "5", "-", b1}, niv4::WrongSigns);
        row("row 1 signs wrong and bases wrong", ex1, 1, {"", "+", "", "", "+", ""},
            niv4::WrongSigns);
        row("row 1 B first in a bracket", ex1, 1, {b1, "+", "5", "5", "-", b1}, niv4::WrongBases);
        row("row 1 B first in both", ex1, 1, {b1, "+", "5", b1, "-", "5"}, niv4::WrongBases);
        row("row 1 a single term in parentheses", ex2, 1,
            {"(5x)", "+", "(2+x)", "(5x)", "-", "(2+x)"}, niv4::WrongBases);
        row("row 1 a binomial without parentheses", ex2, 1, {"5x", "+", "2+x", "5x", "-", "2+x"},
            niv4::WrongBases);
        row("row 1 the square instead of the base", ex1, 1, {"25", "+", b1, "25", "-", b1},
            niv4::WrongBases);
        row("row 1 the last box wrong", ex3, 1, {"(7-2x)", "-", "3x", "(7-2x)", "+", "9x"},
            niv4::WrongBases);
        row("row 2 gathered", ex1, 2, {"3x+7", "5-3x-2"}, niv4::WrongExpansion);
        row("row 2 parentheses kept", ex1, 2, {"5+(3x+2)", "5-(3x+2)"}, niv4::WrongExpansion);
        row("row 2 only the first sign turned", ex1, 2, {"5+3x+2", "5-3x+2"}, niv4::WrongExpansion);
        row("row 2 the sum twice", ex4, 2, {"3x+2+x-5", "3x+2+x-5"}, niv4::WrongExpansion);
        row("row 2 a blank", ex4, 2, {"3x+2+x-5", "3x+2-x+5 "}, niv4::WrongExpansion);
        row("row 2 empty", ex4, 2, {"", ""}, niv4::WrongExpansion);
        row("row 3 a number taken out of a factor", ex1, 3, {"(3x+7)3(1-x)"}, niv4::WrongFinalStep);
        row("row 3 a blank", ex1, 3, {"(3x+7) (3-3x)"}, niv4::WrongFinalStep);
        row("row 3 a single factor", ex1, 3, {"(3x+7)"}, niv4::WrongFinalStep);
        row("row 3 a factor twice", ex1, 3, {"(3x+7)(3x+7)"}, niv4::WrongFinalStep);
        row("row 3 1x for x", ex3, 3, {"(1x+7)(7-5x)"}, niv4::WrongFinalStep);
        row("row 3 a plus before a negative constant", ex4, 3, {"(4x+-3)(2x+7)"},
            niv4::WrongFinalStep);
        row("row 3 the difference of the squares", ex4, 3, {"(4x-3)(2x+7)(1)"},
            niv4::WrongFinalStep);
        row("row 3 x term first, accepted", ex3, 3, {"(x+7)(7-5x)"}, "");
    }
    void rowsNameTheFirstFailingCheck() {
        QFETCH(QString, statement);
        QFETCH(int, row);
        QFETCH(QStringList, typed);
        QFETCH(QString, message);
        QCOMPARE(CheckRow(Replay(statement), row, typed), message);
    }

    // A base that would leave a reduced factor without its x term or its
    // constant is drawn again; the other base is kept.
    void aBaseThatCancelsATermIsDrawnAgain_data() {
        QTest::addColumn<std::vector<int>>("draws");
        QTest::addColumn<QString>("statement");
        // 3 and (2x+3): A - B has no constant.
        QTest::newRow("a number and a binomial")
            << std::vector{1, 3, /* B */ 2, 2, 3, 1, 1, /* B again */ 2, 3, 2, 1, 1} << "9-(3x+2)²";
        // (3x+2) and (3x-5): A - B has no x term.
        QTest::newRow("two binomials")
            << std::vector{5, /* A */ 2,       3, 2, 1, 1, /* B */ 2, 3, 5, 0,
                           1, /* B again */ 2, 1, 5, 0, 1}
            << "(3x+2)²-(x-5)²";
        // 4x and (3-4x): A + B has no x term.
        QTest::newRow("a binomial and a multiple of x")
            << std::vector{4, 4, /* A */ 2, 3, 4, 0, 0, /* A again */ 2, 7, 2, 0, 0}
            << "(7-2x)²-16x²";
    }
    void aBaseThatCancelsATermIsDrawnAgain() {
        QFETCH(std::vector<int>, draws);
        QFETCH(QString, statement);
        toolkit::ScriptDraws(draws);
        const Exercise e = niv4::Draw();
        QCOMPARE(toolkit::ScriptedDrawsLeft(), 0u);
        QCOMPARE(Q(niv4::Statement(e)), statement);
    }

    // Whatever is drawn, every text a row accepts is the statement rewritten,
    // and no reduced factor lacks a term.
    void acceptedAnswersEqualTheStatement() {
        constexpr int draws = 6000;
        std::array<int, 7> kinds{};
        for (int seed = 0; seed < draws; ++seed) {
            toolkit::Seed(seed);
            const Exercise e = niv4::Draw();
            const std::string statement = niv4::Statement(e);
            const std::string context = "seed " + std::to_string(seed) + ": " + statement;
            QVERIFY2(e.kind >= 1 && e.kind <= 6, context.c_str());
            ++kinds[e.kind];
            QVERIFY2(statement.find(' ') == std::string::npos, context.c_str());
            // Which base is a single term, and which kind of term, follows the kind.
            const toolkit::Binomial& a = e.model.first;
            const toolkit::Binomial& b = e.model.second;
            const toolkit::Binomial* single = e.kind <= 2 ? &a : e.kind <= 4 ? &b : nullptr;
            for (const toolkit::Binomial* base : {&a, &b}) {
                QVERIFY2((base->b == 0) == (base == single), context.c_str());
            }
            if (single) {
                QVERIFY2(single->a >= 2 && single->a <= 15, context.c_str());
                QCOMPARE(single->xWithA, e.kind % 2 == 0);
            }
            for (const niv4::LinearFactor& f : {e.sum, e.difference}) {
                QVERIFY2(f.constant != 0 && f.xCoefficient != 0, context.c_str());
                QVERIFY2(std::abs(f.constant) <= 29 && std::abs(f.xCoefficient) <= 29,
                         context.c_str());
            }

            std::vector<std::string> rows;
            for (const bool sumFirst : {true, false}) {
                const niv4::BracketsRow r1 = niv4::ExpectedBracketsRow(e, sumFirst);
                const niv4::FactorsRow r2 = niv4::ExpectedFactorsRow(e, sumFirst);
                QVERIFY2(!niv4::CheckBracketsRow(e, r1), context.c_str());
                QVERIFY2(!niv4::CheckFactorsRow(e, r2), context.c_str());
                rows.push_back(Row1Expression(r1));
                rows.push_back(Row2Expression(r2));
            }
            for (const std::string& final : niv4::ExpectedFinals(e)) {
                QVERIFY2(!niv4::CheckFinalRow(e, final), context.c_str());
                rows.push_back(final);
            }
            for (const std::string& row : rows) {
                QVERIFY2(testing::SamePolynomial(statement, row), (context + " = " + row).c_str());
            }
        }
        // Each kind comes a sixth of the time, so two binomials a third of it.
        for (int kind = 1; kind <= 6; ++kind) {
            QVERIFY2(std::abs(kinds[kind] - draws / 6) <= draws / 60,
                     qPrintable(QStringLiteral("kind %1: %2").arg(kind).arg(kinds[kind])));
        }
    }
};

QTEST_APPLESS_MAIN(TestLevel9Exercise)
#include "tst_exercise.moc"
