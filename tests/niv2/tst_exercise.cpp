#include <QTest>
#include <map>

#include "niv2/exercise.h"
#include "tests/support/examples.h"
#include "tests/support/polynomial.h"
#include "toolkit/draw.h"

using niv2::Exercise;
using toolkit::BracketRow;
using toolkit::ExpandedRow;

namespace {

using testing::Message;
using testing::Q;
using testing::S;

Exercise Replay(const QString& statement) {
    return testing::Replay<Exercise>(statement);
}

BracketRow BracketRowOf(const QStringList& boxes) {
    return {S(boxes[0]), S(boxes[1]), S(boxes[2]), S(boxes[3])};
}

// Each row's texts put back together as one expression.
std::string Row1Expression(const BracketRow& r) {
    return r.common + "[" + r.first + r.sign + r.second + "]";
}
std::string Row2Expression(const ExpandedRow& r) {
    return r.common + "(" + r.expanded + ")";
}

}  // namespace

class TestLevels2To6Exercise : public QObject {
    Q_OBJECT

  private slots:
    void workedExamples_data() {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QStringList>("row1");
        QTest::addColumn<QStringList>("row2");
        QTest::addColumn<QStringList>("finals");
        QTest::newRow("level 2") << "(2x+3)(x-4)+(5+x)(2x+3)"
                                 << QStringList{"(2x+3)", "(x-4)", "+", "(5+x)"}
                                 << QStringList{"(2x+3)", "x-4+5+x"}
                                 << QStringList{"(2x+3)(2x+1)", "(2x+3)(1+2x)"};
        QTest::newRow("level 3, a bare monomial")
            << "7x(x+5)-(x+5)(3-2x)" << QStringList{"(x+5)", "7x", "-", "(3-2x)"}
            << QStringList{"(x+5)", "7x-3+2x"} << QStringList{"(x+5)(9x-3)", "(x+5)(-3+9x)"};
        QTest::newRow("level 4") << "(3x+1)²+(3x+1)(2-x)"
                                 << QStringList{"(3x+1)", "(3x+1)", "+", "(2-x)"}
                                 << QStringList{"(3x+1)", "3x+1+2-x"}
                                 << QStringList{"(3x+1)(2x+3)", "(3x+1)(3+2x)"};
        QTest::newRow("level 5") << "(x+2)(4x-3)-(4x-3)²"
                                 << QStringList{"(4x-3)", "(x+2)", "-", "(4x-3)"}
                                 << QStringList{"(4x-3)", "x+2-4x+3"}
                                 << QStringList{"(4x-3)(-3x+5)", "(4x-3)(5-3x)"};
        QTest::newRow("level 6, Q is 1")
            << "(x+6)(2x-1)-(2x-1)" << QStringList{"(2x-1)", "(x+6)", "-", "1"}
            << QStringList{"(2x-1)", "x+6-1"} << QStringList{"(2x-1)(x+5)", "(2x-1)(5+x)"};
        QTest::newRow("level 6, P is 1")
            << "(3+x)+(3+x)(2x-5)" << QStringList{"(3+x)", "1", "+", "(2x-5)"}
            << QStringList{"(3+x)", "1+2x-5"} << QStringList{"(3+x)(2x-4)", "(3+x)(-4+2x)"};
    }
    void workedExamples() {
        QFETCH(QString, statement);
        QFETCH(QStringList, row1);
        QFETCH(QStringList, row2);
        QFETCH(QStringList, finals);
        const Exercise e = Replay(statement);
        QCOMPARE(Q(niv2::Statement(e)), statement);
        const BracketRow r1 = niv2::ExpectedBracketRow(e);
        QCOMPARE((QStringList{Q(r1.common), Q(r1.first), Q(r1.sign), Q(r1.second)}), row1);
        const ExpandedRow r2 = niv2::ExpectedExpandedRow(e);
        QCOMPARE((QStringList{Q(r2.common), Q(r2.expanded)}), row2);
        const auto expectedFinals = niv2::ExpectedFinals(e);
        QCOMPARE((QStringList{Q(expectedFinals[0]), Q(expectedFinals[1])}), finals);

        QCOMPARE(Message(niv2::CheckBracketRow(e, BracketRowOf(row1))), QString());
        QCOMPARE(Message(niv2::CheckExpandedRow(e, {S(row2[0]), S(row2[1])})), QString());
        for (const QString& final : finals) {
            QCOMPARE(Message(niv2::CheckFinalRow(e, S(final))), QString());
        }
    }

    void row1NamesTheFirstFailingCheck_data() {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QStringList>("row1");
        QTest::addColumn<QString>("message");
        const auto row = [](const char* name, const char* statement, QStringList boxes,
                            std::string_view message) {
            QTest::newRow(name) << statement << boxes << Q(message);
        };
        const char* level2 = "(2x+3)(x-4)+(5+x)(2x+3)";
        const char* level3 = "7x(x+5)-(x+5)(3-2x)";
        const char* level6 = "(x+6)(2x-1)-(2x-1)";
        row("empty", level2, {"", "", "", ""}, toolkit::WrongCommonFactor);
        row("common factor and sign wrong", level2, {"2x+3", "(x-4)", "-", "(5+x)"},
            toolkit::WrongCommonFactor);
        row("common factor with a blank", level2, {"(2x+3) ", "(x-4)", "+", "(5+x)"},
            toolkit::WrongCommonFactor);
        row("empty sign", level2, {"(2x+3)", "(x-4)", "", "(5+x)"}, niv2::WrongOperator);
        row("plus at a minus level", level3, {"(x+5)", "7x", "+", "(3-2x)"}, niv2::WrongOperator);
        row("swapped terms", level2, {"(2x+3)", "(5+x)", "+", "(x-4)"}, niv2::SwappedTerms);
        row("swapped, one mistyped", level2, {"(2x+3)", "(5+x)", "+", "(x+4)"},
            toolkit::WrongBrackets);
        row("binomial without parentheses", level2, {"(2x+3)", "x-4", "+", "(5+x)"},
            toolkit::WrongBrackets);
        row("bare monomial with parentheses", level3, {"(x+5)", "(7x)", "-", "(3-2x)"},
            toolkit::WrongBrackets);
        row("the number 1 with parentheses", level6, {"(2x-1)", "(x+6)", "-", "(1)"},
            toolkit::WrongBrackets);
        row("a multiplication sign", level2, {"(2x+3)", "(x-4)", "+", "1*(5+x)"},
            toolkit::WrongBrackets);
        row("square brackets typed", level2, {"(2x+3)", "[(x-4)", "+", "(5+x)]"},
            toolkit::WrongBrackets);
    }
    void row1NamesTheFirstFailingCheck() {
        QFETCH(QString, statement);
        QFETCH(QStringList, row1);
        QFETCH(QString, message);
        QCOMPARE(Message(niv2::CheckBracketRow(Replay(statement), BracketRowOf(row1))), message);
    }

    void row2NamesTheFirstFailingCheck_data() {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("Edit4");
        QTest::addColumn<QString>("Edit5");
        QTest::addColumn<QString>("message");
        const char* level5 = "(x+2)(4x-3)-(4x-3)²";
        const QString second = Q(niv2::WrongSecondFactor);
        QTest::newRow("common factor") << level5 << "(x+2)"
                                       << "x+2-4x+3" << Q(toolkit::WrongCommonFactor);
        QTest::newRow("parentheses kept after the minus") << level5 << "(4x-3)"
                                                          << "x+2-(4x-3)" << second;
        QTest::newRow("only the first sign changed") << level5 << "(4x-3)"
                                                     << "x+2-4x-3" << second;
        QTest::newRow("a blank") << level5 << "(4x-3)"
                                 << "x+2 -4x+3" << second;
        QTest::newRow("level 6, minus kept on 1") << "(x+6)(2x-1)-(2x-1)"
                                                  << "(2x-1)"
                                                  << "x+6+1" << second;
        QTest::newRow("level 2, a minus written") << "(2x+3)(x-4)+(5+x)(2x+3)"
                                                  << "(2x+3)"
                                                  << "x-4-5-x" << second;
    }
    void row2NamesTheFirstFailingCheck() {
        QFETCH(QString, statement);
        QFETCH(QString, Edit4);
        QFETCH(QString, Edit5);
        QFETCH(QString, message);
        QCOMPARE(Message(niv2::CheckExpandedRow(Replay(statement), {S(Edit4), S(Edit5)})), message);
    }

    void row3AcceptsOnlyTheTwoForms_data() {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("Edit6");
        QTest::newRow("R before C") << "(2x+3)(x-4)+(5+x)(2x+3)"
                                    << "(2x+1)(2x+3)";
        QTest::newRow("1x for x") << "(x+6)(2x-1)-(2x-1)"
                                  << "(2x-1)(1x+5)";
        QTest::newRow("R divided by its common factor") << "(3+x)+(3+x)(2x-5)"
                                                        << "2(3+x)(x-2)";
        QTest::newRow("a blank") << "(3+x)+(3+x)(2x-5)"
                                 << "(3+x) (2x-4)";
        QTest::newRow("level 3 reduced as a sum") << "7x(x+5)-(x+5)(3-2x)"
                                                  << "(x+5)(5x+3)";
        QTest::newRow("not reduced") << "(x+2)(4x-3)-(4x-3)²"
                                     << "(4x-3)(x+2-4x+3)";
    }
    void row3AcceptsOnlyTheTwoForms() {
        QFETCH(QString, statement);
        QFETCH(QString, Edit6);
        QCOMPARE(Message(niv2::CheckFinalRow(Replay(statement), S(Edit6))),
                 Q(toolkit::WrongFinalStep));
    }

    // Each screen holds its own exercise: drawing another leaves it as it was.
    void twoExercisesHeldAtOnceEachCheckTheirOwnRows() {
        const Exercise level4 = Replay("(3x+1)²+(3x+1)(2-x)");
        const Exercise level3 = Replay("7x(x+5)-(x+5)(3-2x)");
        QCOMPARE(Message(niv2::CheckBracketRow(level4, niv2::ExpectedBracketRow(level4))),
                 QString());
        QCOMPARE(Message(niv2::CheckExpandedRow(level4, niv2::ExpectedExpandedRow(level4))),
                 QString());
        QCOMPARE(Message(niv2::CheckFinalRow(level4, "(3x+1)(2x+3)")), QString());
        QCOMPARE(Message(niv2::CheckFinalRow(level3, "(x+5)(9x-3)")), QString());
        QCOMPARE(Message(niv2::CheckFinalRow(level4, "(x+5)(9x-3)")), Q(toolkit::WrongFinalStep));
    }

    // Whatever is drawn, every text a row accepts is the statement rewritten.
    void acceptedAnswersEqualTheStatement() {
        for (int level = 2; level <= 6; ++level) {
            int bare = 0;
            constexpr int draws = 2000;
            for (int seed = 0; seed < draws; ++seed) {
                toolkit::Seed(seed * 10 + level);
                const Exercise e = niv2::Draw(level);
                const std::string statement = niv2::Statement(e);
                const std::string context = "level " + std::to_string(level) + ": " + statement;
                QVERIFY2(statement.find(' ') == std::string::npos, context.c_str());
                QCOMPARE(
                    e.operatorSign,
                    level == 3 || level == 5 || (level == 6 && !e.model.level6Plus) ? '-' : '+');
                QVERIFY(e.model.common.b != 0);
                QVERIFY(e.model.reduced.xCoefficient != 0);
                QVERIFY(e.model.reduced.constant != 0);
                if (level <= 5) {
                    QVERIFY(e.model.first != e.model.second);
                }
                bare += e.model.first.b == 0 || e.model.second.b == 0;

                const BracketRow r1 = niv2::ExpectedBracketRow(e);
                const ExpandedRow r2 = niv2::ExpectedExpandedRow(e);
                QVERIFY2(!niv2::CheckBracketRow(e, r1), context.c_str());
                QVERIFY2(!niv2::CheckExpandedRow(e, r2), context.c_str());
                QVERIFY2(testing::SamePolynomial(statement, Row1Expression(r1)),
                         (context + " = " + Row1Expression(r1)).c_str());
                QVERIFY2(testing::SamePolynomial(statement, Row2Expression(r2)),
                         (context + " = " + Row2Expression(r2)).c_str());
                for (const std::string& final : niv2::ExpectedFinals(e)) {
                    QVERIFY2(!niv2::CheckFinalRow(e, final), context.c_str());
                    QVERIFY2(testing::SamePolynomial(statement, final),
                             (context + " = " + final).c_str());
                }
            }
            // A bare factor comes one time in five at levels 2 and 3, and as the
            // number 1 in every exercise of level 6.
            const int expected = level <= 3 ? draws / 5 : level == 6 ? draws : 0;
            QVERIFY2(std::abs(bare - expected) <= draws / 40,
                     qPrintable(QStringLiteral("level %1: %2 bare").arg(level).arg(bare)));
        }
    }
};

QTEST_APPLESS_MAIN(TestLevels2To6Exercise)
#include "tst_exercise.moc"
