#include <QTest>
#include <map>

#include "niv3/exercise.h"
#include "tests/support/examples.h"
#include "tests/support/polynomial.h"
#include "toolkit/draw.h"

using niv3::Exercise;

namespace {

using testing::Message;
using testing::Q;
using testing::S;

Exercise Replay(const QString& statement) {
    return testing::Replay<Exercise>(statement);
}

// Each row's texts put back together as one expression, as the row reads.
std::string Row1Expression(const Exercise& e, const niv3::IsolatedTermsRow& r) {
    const std::string isolated = r.number + r.common;
    return e.productFirst ? niv3::ProductText(e) + r.sign + isolated
                          : isolated + r.sign + niv3::ProductText(e);
}
std::string Row2Expression(const toolkit::BracketRow& r) {
    return r.common + "[" + r.first + r.sign + r.second + "]";
}
std::string Row3Expression(const toolkit::ExpandedRow& r) {
    return r.common + "(" + r.expanded + ")";
}

// The message of the row's check on the boxes typed, in the row's order.
QString CheckRow(const Exercise& e, int row, const QStringList& b) {
    switch (row) {
        case 1:
            return Message(niv3::CheckIsolatedTermsRow(e, {S(b[0]), S(b[1]), S(b[2])}));
        case 2:
            return Message(niv3::CheckBracketRow(e, {S(b[0]), S(b[1]), S(b[2]), S(b[3])}));
        case 3:
            return Message(niv3::CheckExpandedRow(e, {S(b[0]), S(b[1])}));
        default:
            return Message(niv3::CheckFinalRow(e, S(b[0])));
    }
}

}  // namespace

class TestLevels7And8Exercise : public QObject {
    Q_OBJECT

  private slots:
    void workedExamples_data() {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("product");
        QTest::addColumn<QStringList>("row1");  // the sign, n, C
        QTest::addColumn<QStringList>("row2");  // C, P, the sign, Q
        QTest::addColumn<QStringList>("row3");  // C, P ± Q
        QTest::addColumn<QStringList>("finals");
        QTest::newRow("level 7, product first")
            << "(3x+2)(5x+1)+6x+4"
            << "(3x+2)(5x+1)" << QStringList{"+", "2", "(3x+2)"}
            << QStringList{"(3x+2)", "(5x+1)", "+", "2"} << QStringList{"(3x+2)", "5x+1+2"}
            << QStringList{"(3x+2)(5x+3)", "(3x+2)(3+5x)"};
        QTest::newRow("level 8, product first, B first")
            << "(5x+1)(3x+2)-6x-4"
            << "(5x+1)(3x+2)" << QStringList{"-", "2", "(3x+2)"}
            << QStringList{"(3x+2)", "(5x+1)", "-", "2"} << QStringList{"(3x+2)", "5x+1-2"}
            << QStringList{"(3x+2)(5x-1)", "(3x+2)(-1+5x)"};
        QTest::newRow("level 8, isolated terms first")
            << "6x+4-(3x+2)(5x+1)"
            << "(3x+2)(5x+1)" << QStringList{"-", "2", "(3x+2)"}
            << QStringList{"(3x+2)", "2", "-", "(5x+1)"} << QStringList{"(3x+2)", "2-5x-1"}
            << QStringList{"(3x+2)(-5x+1)", "(3x+2)(1-5x)"};
        QTest::newRow("level 7, isolated terms first, coefficient 1")
            << "3x-12+(2-7x)(x-4)"
            << "(2-7x)(x-4)" << QStringList{"+", "3", "(x-4)"}
            << QStringList{"(x-4)", "3", "+", "(2-7x)"} << QStringList{"(x-4)", "3+2-7x"}
            << QStringList{"(x-4)(-7x+5)", "(x-4)(5-7x)"};
        QTest::newRow("level 8, product first, x on the second term")
            << "(2-5x)(x+3)-8+20x"
            << "(2-5x)(x+3)" << QStringList{"-", "4", "(2-5x)"}
            << QStringList{"(2-5x)", "(x+3)", "-", "4"} << QStringList{"(2-5x)", "x+3-4"}
            << QStringList{"(2-5x)(x-1)", "(2-5x)(-1+x)"};
    }
    void workedExamples() {
        QFETCH(QString, statement);
        QFETCH(QString, product);
        QFETCH(QStringList, row1);
        QFETCH(QStringList, row2);
        QFETCH(QStringList, row3);
        QFETCH(QStringList, finals);
        const Exercise e = Replay(statement);
        QCOMPARE(Q(niv3::Statement(e)), statement);
        QCOMPARE(Q(niv3::ProductText(e)), product);
        const niv3::IsolatedTermsRow r1 = niv3::ExpectedIsolatedTermsRow(e);
        QCOMPARE((QStringList{Q(r1.sign), Q(r1.number), Q(r1.common)}), row1);
        const toolkit::BracketRow r2 = niv3::ExpectedBracketRow(e);
        QCOMPARE((QStringList{Q(r2.common), Q(r2.first), Q(r2.sign), Q(r2.second)}), row2);
        const toolkit::ExpandedRow r3 = niv3::ExpectedExpandedRow(e);
        QCOMPARE((QStringList{Q(r3.common), Q(r3.expanded)}), row3);
        const auto expectedFinals = niv3::ExpectedFinals(e);
        QCOMPARE((QStringList{Q(expectedFinals[0]), Q(expectedFinals[1])}), finals);

        QCOMPARE(CheckRow(e, 1, row1), QString());
        QCOMPARE(CheckRow(e, 2, row2), QString());
        QCOMPARE(CheckRow(e, 3, row3), QString());
        for (const QString& final : finals) {
            QCOMPARE(CheckRow(e, 4, {final}), QString());
        }
    }

    // Each row names its first failing check, in the order the boxes are checked.
    void rowsNameTheFirstFailingCheck_data() {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("message");
        const auto row = [](const char* name, const char* statement, int row, QStringList typed,
                            std::string_view message) {
            QTest::newRow(name) << statement << row << typed << Q(message);
        };
        const char* ex1 = "(3x+2)(5x+1)+6x+4";
        const char* ex3 = "6x+4-(3x+2)(5x+1)";
        const char* ex5 = "(2-5x)(x+3)-8+20x";
        row("row 1 empty", ex1, 1, {"", "", ""}, niv3::WrongSign);
        row("row 1 sign and n wrong", ex1, 1, {"-", "1", "(3x+2)"}, niv3::WrongSign);
        row("row 1 sign with a blank", ex1, 1, {"+ ", "2", "(3x+2)"}, niv3::WrongSign);
        row("row 1 minus at level 7", ex1, 1, {"-", "2", "(3x+2)"}, niv3::WrongSign);
        row("row 1 n as 1", ex1, 1, {"+", "1", "(3x+2)"}, niv3::WrongIsolatedFactor);
        row("row 1 a divisor of n", ex5, 1, {"-", "2", "(2-5x)"}, niv3::WrongIsolatedFactor);
        row("row 1 n negated", ex5, 1, {"-", "-4", "(2-5x)"}, niv3::WrongIsolatedFactor);
        row("row 1 n, isolated terms first", ex3, 1, {"-", "4", "(3x+2)"},
            niv3::WrongIsolatedFactor);
        row("row 1 C without parentheses", ex1, 1, {"+", "2", "3x+2"},
            niv3::CommonFactorNotBroughtOut);
        row("row 1 C as written after a minus", ex5, 1, {"-", "4", "(-2+5x)"},
            niv3::CommonFactorNotBroughtOut);
        row("row 2 C wrong", ex1, 2, {"(5x+1)", "(5x+1)", "+", "2"}, toolkit::WrongCommonFactor);
        row("row 2 factors in the other order", ex1, 2, {"(3x+2)", "2", "+", "(5x+1)"},
            toolkit::WrongBrackets);
        row("row 2 sign wrong", ex1, 2, {"(3x+2)", "(5x+1)", "-", "2"}, niv3::WrongBracketSign);
        row("row 2 n in parentheses", ex1, 2, {"(3x+2)", "(5x+1)", "+", "(2)"},
            toolkit::WrongBrackets);
        row("row 2 B without parentheses", ex3, 2, {"(3x+2)", "2", "-", "5x+1"},
            toolkit::WrongBrackets);
        row("row 3 C wrong", ex1, 3, {"3x+2", "5x+1+2"}, toolkit::WrongCommonFactor);
        row("row 3 parentheses kept after a minus", ex3, 3, {"(3x+2)", "2-(5x+1)"},
            toolkit::WrongBrackets);
        row("row 3 only the first sign changed", ex3, 3, {"(3x+2)", "2-5x+1"},
            toolkit::WrongBrackets);
        row("row 3 a blank", ex1, 3, {"(3x+2)", "5x+1 +2"}, toolkit::WrongBrackets);
        row("row 4 R before C", ex1, 4, {"(5x+3)(3x+2)"}, toolkit::WrongFinalStep);
        row("row 4 not reduced", ex1, 4, {"(3x+2)(5x+1+2)"}, toolkit::WrongFinalStep);
        row("row 4 1x for x", ex5, 4, {"(2-5x)(1x-1)"}, toolkit::WrongFinalStep);
        row("row 4 a plus before a negative constant", ex1, 4, {"(3x+2)(5x+-1)"},
            toolkit::WrongFinalStep);
        row("row 4 level 8 reduced as a sum", ex3, 4, {"(3x+2)(5x+3)"}, toolkit::WrongFinalStep);
    }
    void rowsNameTheFirstFailingCheck() {
        QFETCH(QString, statement);
        QFETCH(int, row);
        QFETCH(QStringList, typed);
        QFETCH(QString, message);
        QCOMPARE(CheckRow(Replay(statement), row, typed), message);
    }

    // A B whose constant cancels n's would leave R without a constant: it is
    // drawn again, and n is not.
    void aFactorWithoutConstantIsDrawnAgain_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<std::vector<int>>("rejectedB");
        QTest::addColumn<QString>("statement");
        // x-2 at level 7 and x+2 at level 8, with n = 2.
        QTest::newRow("level 7") << 7 << std::vector{2, 1, 2, 0, 1} << "(3x+2)(5x+1)+6x+4";
        QTest::newRow("level 8") << 8 << std::vector{2, 1, 2, 1, 1} << "(3x+2)(5x+1)-6x-4";
    }
    void aFactorWithoutConstantIsDrawnAgain() {
        QFETCH(int, level);
        QFETCH(std::vector<int>, rejectedB);
        QFETCH(QString, statement);
        std::vector<int> draws = {2, 3, 2, 1, 1, 1, 2};
        draws.insert(draws.end(), rejectedB.begin(), rejectedB.end());
        draws.insert(draws.end(), {2, 5, 1, 1, 1, 1});
        toolkit::ScriptDraws(draws);
        const Exercise e = niv3::Draw(level);
        QCOMPARE(toolkit::ScriptedDrawsLeft(), 0u);
        QCOMPARE(Q(niv3::Statement(e)), statement);
    }

    // Each exercise keeps the level it was drawn at.
    void twoExercisesHeldAtOnceEachCheckTheirOwnRows() {
        const Exercise level7 = Replay("(3x+2)(5x+1)+6x+4");
        const Exercise level8 = Replay("(5x+1)(3x+2)-6x-4");
        QCOMPARE(CheckRow(level7, 1, {"+", "2", "(3x+2)"}), QString());
        QCOMPARE(CheckRow(level7, 4, {"(3x+2)(5x+3)"}), QString());
        QCOMPARE(CheckRow(level8, 1, {"+", "2", "(3x+2)"}), Q(niv3::WrongSign));
        QCOMPARE(CheckRow(level8, 4, {"(3x+2)(5x+3)"}), Q(toolkit::WrongFinalStep));
    }

    // Whatever is drawn, every text a row accepts is the statement rewritten.
    void acceptedAnswersEqualTheStatement() {
        for (int level = 7; level <= 8; ++level) {
            int productFirst = 0;
            int commonFirst = 0;
            constexpr int draws = 2000;
            for (int seed = 0; seed < draws; ++seed) {
                toolkit::Seed(seed * 10 + level);
                const Exercise e = niv3::Draw(level);
                const std::string statement = niv3::Statement(e);
                const std::string context = "level " + std::to_string(level) + ": " + statement;
                QVERIFY2(statement.find(' ') == std::string::npos, context.c_str());
                QCOMPARE(e.operatorSign, level == 7 ? '+' : '-');
                QCOMPARE(e.added, level == 7);
                const toolkit::Binomial& n = niv3::IsolatedFactor(e);
                QVERIFY(n.a >= 2 && n.a <= 15 && n.b == 0);
                QVERIFY(niv3::ProductFactor(e).b != 0);
                QVERIFY(e.model.common.b != 0);
                QVERIFY(e.model.reduced.xCoefficient != 0);
                QVERIFY(e.model.reduced.constant != 0);
                productFirst += e.productFirst;
                commonFirst += e.commonFirst;

                const niv3::IsolatedTermsRow r1 = niv3::ExpectedIsolatedTermsRow(e);
                const toolkit::BracketRow r2 = niv3::ExpectedBracketRow(e);
                const toolkit::ExpandedRow r3 = niv3::ExpectedExpandedRow(e);
                QVERIFY2(!niv3::CheckIsolatedTermsRow(e, r1), context.c_str());
                QVERIFY2(!niv3::CheckBracketRow(e, r2), context.c_str());
                QVERIFY2(!niv3::CheckExpandedRow(e, r3), context.c_str());
                for (const std::string& row :
                     {Row1Expression(e, r1), Row2Expression(r2), Row3Expression(r3)}) {
                    QVERIFY2(testing::SamePolynomial(statement, row),
                             (context + " = " + row).c_str());
                }
                for (const std::string& final : niv3::ExpectedFinals(e)) {
                    QVERIFY2(!niv3::CheckFinalRow(e, final), context.c_str());
                    QVERIFY2(testing::SamePolynomial(statement, final),
                             (context + " = " + final).c_str());
                }
            }
            // Both orders of the statement and of the product come about half the time.
            QVERIFY2(std::abs(productFirst - draws / 2) <= draws / 20,
                     qPrintable(QString::number(productFirst)));
            QVERIFY2(std::abs(commonFirst - draws / 2) <= draws / 20,
                     qPrintable(QString::number(commonFirst)));
        }
    }
};

QTEST_APPLESS_MAIN(TestLevels7And8Exercise)
#include "tst_exercise.moc"
