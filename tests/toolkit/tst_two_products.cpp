/*
 * Checks with Qt Test how the toolkit reduces the factors of two products to one factor, and how
 * binomials and reduced factors are written as text. Nearly all the tests come in pairs: a method
 * ending in _data fills a table, and the method of the same name runs once per row, fetching its
 * values by column name. Tests of a whole model start from Example(), replace the slot or flag
 * under test, then call Reduce before reading the reduced factor.
 */
#include <QTest>

#include "toolkit/two_products.h"

using toolkit::Binomial;
using toolkit::ReducedFactor;
using toolkit::TwoProducts;

namespace {

// The expected columns hold QString, so the toolkit's std::string results are brought to that
// type, read as UTF-8, before they are compared.
QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// P = 2x+1 and Q = 3-5x, the pair every level reduces below.
TwoProducts Example() {
    TwoProducts model;
    model.first = {.a = 2, .b = 1, .aText = "2x", .bText = "1", .xWithA = true, .plus = true};
    // The fields a and b follow the written order and carry no sign: 3-5x is stored as 3 and 5,
    // with xWithA false because the x belongs to b, and plus false for the minus between them.
    model.second = {.a = 3, .b = 5, .aText = "3", .bText = "5x", .xWithA = false, .plus = false};
    return model;
}

// A factor of one term: b is 0 and bText stays empty. The sign flag is not chosen here; tests that
// depend on its having no effect set it both ways. The number must fit the 8-bit field it is cast
// to, so 0 to 255.
Binomial Bare(int n, bool withX) {
    return {.a = std::uint8_t(n), .b = 0, .aText = toolkit::TermText(n, withX), .xWithA = withX};
}

}  // namespace

class TestTwoProducts : public QObject {
    Q_OBJECT

  private slots:
    void factorTexts_data() {
        QTest::addColumn<bool>("plus");
        QTest::addColumn<QString>("aText");
        QTest::addColumn<QString>("bText");
        // The joined text never has parentheses; the factor text has them when there is a second
        // term.
        QTest::addColumn<QString>("joined");
        QTest::addColumn<QString>("factor");
        QTest::newRow("3x+5") << true << "3x"
                              << "5"
                              << "3x+5"
                              << "(3x+5)";
        QTest::newRow("x-4") << false << "x"
                             << "4"
                             << "x-4"
                             << "(x-4)";
        QTest::newRow("2-x") << false << "2"
                             << "x"
                             << "2-x"
                             << "(2-x)";
        QTest::newRow("7+12x") << true << "7"
                               << "12x"
                               << "7+12x"
                               << "(7+12x)";
        // With an empty second text, neither a sign nor parentheses may appear, so both flag
        // values expect the same result.
        for (const bool plus : {true, false}) {
            QTest::addRow("bare 5, plus %d", plus) << plus << "5"
                                                   << ""
                                                   << "5"
                                                   << "5";
            QTest::addRow("bare 5x, plus %d", plus) << plus << "5x"
                                                    << ""
                                                    << "5x"
                                                    << "5x";
            QTest::addRow("bare 1, plus %d", plus) << plus << "1"
                                                   << ""
                                                   << "1"
                                                   << "1";
        }
    }
    void factorTexts() {
        QFETCH(bool, plus);
        QFETCH(QString, aText);
        QFETCH(QString, bText);
        QFETCH(QString, joined);
        QFETCH(QString, factor);
        const std::string a = aText.toStdString();
        const std::string b = bText.toStdString();
        QCOMPARE(Q(toolkit::JoinTerms(plus, a, b)), joined);
        QCOMPARE(Q(toolkit::FactorText(plus, a, b)), factor);
        // The overloads that take a Binomial must agree with those that take the parts. Its
        // numbers are left out: the texts and the flag are enough here.
        const Binomial slot{.aText = a, .bText = b, .plus = plus};
        QCOMPARE(Q(toolkit::JoinTerms(slot)), joined);
        QCOMPARE(Q(toolkit::FactorText(slot)), factor);
    }

    void reducedTexts_data() {
        QTest::addColumn<int>("xCoefficient");
        QTest::addColumn<int>("constant");
        QTest::addColumn<QString>("xFirst");
        QTest::addColumn<QString>("constantFirst");
        // A coefficient of 1 or -1 is written without its digit, as x or -x. The leading term
        // shows a sign when negative, while the second always shows one: 1 and -3 give (x-3) one
        // way round and (-3+x) the other.
        QTest::newRow("1, -3") << 1 << -3 << "(x-3)"
                               << "(-3+x)";
        QTest::newRow("-1, 5") << -1 << 5 << "(-x+5)"
                               << "(5-x)";
        QTest::newRow("4, 4") << 4 << 4 << "(4x+4)"
                              << "(4+4x)";
        QTest::newRow("-7, -2") << -7 << -2 << "(-7x-2)"
                                << "(-2-7x)";
        QTest::newRow("-3, 4") << -3 << 4 << "(-3x+4)"
                               << "(4-3x)";
        QTest::newRow("12, -1") << 12 << -1 << "(12x-1)"
                                << "(-1+12x)";
        QTest::newRow("-10, 29") << -10 << 29 << "(-10x+29)"
                                 << "(29-10x)";
        QTest::newRow("-1, -1") << -1 << -1 << "(-x-1)"
                                << "(-1-x)";
    }
    void reducedTexts() {
        QFETCH(int, xCoefficient);
        QFETCH(int, constant);
        QFETCH(QString, xFirst);
        QFETCH(QString, constantFirst);
        // The table holds int, and braces refuse a narrowing conversion, hence the casts to the
        // 16-bit fields.
        const ReducedFactor r{.xCoefficient = std::int16_t(xCoefficient),
                              .constant = std::int16_t(constant)};
        QCOMPARE(Q(toolkit::TextXFirst(r)), xFirst);
        QCOMPARE(Q(toolkit::TextConstantFirst(r)), constantFirst);
    }

    void reduction_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("level6Plus");
        QTest::addColumn<QList<int>>("components");  // x and constant of P, then of Q
        QTest::addColumn<QString>("reduced");
        // Adding Q = 3-5x keeps its signs: 2-5 = -3 and 1+3 = 4, so -3x+4.
        const QList<int> sum{2, 1, -5, 3};
        // Subtracting Q turns both of its signs over before the addition: 2+5 = 7 and 1-3 = -2, so
        // 7x-2.
        const QList<int> difference{2, 1, 5, -3};
        // The flag may change the result at level 6 alone, so the other levels expect the same
        // answer for both values.
        for (const bool level6Plus : {true, false}) {
            for (const int level : {2, 4, 7, 9}) {
                QTest::addRow("level %d, level6Plus %d", level, level6Plus)
                    << level << level6Plus << sum << "(-3x+4)";
            }
            for (const int level : {3, 5, 8}) {
                QTest::addRow("level %d, level6Plus %d", level, level6Plus)
                    << level << level6Plus << difference << "(7x-2)";
            }
        }
        QTest::newRow("level 6 with plus") << 6 << true << sum << "(-3x+4)";
        QTest::newRow("level 6 with minus") << 6 << false << difference << "(7x-2)";
    }
    void reduction() {
        QFETCH(int, level);
        QFETCH(bool, level6Plus);
        QFETCH(QList<int>, components);
        QFETCH(QString, reduced);
        TwoProducts model = Example();
        // Must be set before Reduce, whose result at level 6 depends on it.
        model.level6Plus = level6Plus;
        model.Reduce(level);
        const ReducedFactor& r = model.reduced;
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE((QList<int>{r.firstXCoefficient, r.firstConstant, r.secondXCoefficient,
                             r.secondConstant}),
                 components);
        QCOMPARE(r.xCoefficient, components[0] + components[2]);
        QCOMPARE(r.constant, components[1] + components[3]);
        QCOMPARE(Q(toolkit::TextXFirst(r)), reduced);
    }

    void bareFactorsGiveZeroOnTheirMissingSide_data() {
        QTest::addColumn<Binomial>("bare");
        // True puts the bare factor in the place of Q, false in the place of P.
        QTest::addColumn<bool>("second");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("level6Plus");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("constant");
        QTest::newRow("P = 5") << Bare(5, false) << false << 2 << false << 0 << 5;
        QTest::newRow("P = 5x") << Bare(5, true) << false << 2 << false << 5 << 0;
        // The operator's minus goes into Q's stored components: 1 becomes -1, and the missing x
        // side stays 0.
        QTest::newRow("Q = 1, level 6, minus") << Bare(1, false) << true << 6 << false << 0 << -1;
        QTest::newRow("Q = 1, level 6, plus") << Bare(1, false) << true << 6 << true << 0 << 1;
        QTest::newRow("Q = 12x, level 3") << Bare(12, true) << true << 3 << false << -12 << 0;
    }
    void bareFactorsGiveZeroOnTheirMissingSide() {
        QFETCH(Binomial, bare);
        QFETCH(bool, second);
        QFETCH(int, level);
        QFETCH(bool, level6Plus);
        QFETCH(int, x);
        QFETCH(int, constant);
        // The sign a bare factor was left with must not matter.
        for (const bool plus : {true, false}) {
            // A fresh model for each flag value, so that no earlier reduction can hide a
            // difference.
            TwoProducts model = Example();
            model.level6Plus = level6Plus;
            bare.plus = plus;
            (second ? model.second : model.first) = bare;
            model.Reduce(level);
            const ReducedFactor& r = model.reduced;
            QCOMPARE(second ? r.secondXCoefficient : r.firstXCoefficient, x);
            QCOMPARE(second ? r.secondConstant : r.firstConstant, constant);
        }
    }

    void operatorOfALevel_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("level6Plus");
        QTest::addColumn<char>("operatorSign");
        for (const bool level6Plus : {true, false}) {
            for (int level = 1; level <= 9; ++level) {
                // Levels 3, 5 and 8 subtract whatever the flag says; level 6 subtracts when the
                // flag is false; the others add.
                const bool minus =
                    level == 3 || level == 5 || level == 8 || (level == 6 && !level6Plus);
                QTest::addRow("level %d, level6Plus %d", level, level6Plus)
                    << level << level6Plus << (minus ? '-' : '+');
            }
        }
    }
    void operatorOfALevel() {
        QFETCH(int, level);
        QFETCH(bool, level6Plus);
        QFETCH(char, operatorSign);
        QCOMPARE(toolkit::OperatorOf(level, level6Plus), operatorSign);
    }

    // After a minus, Q loses its parentheses and its inner sign turns over; a
    // bare Q has no inner sign, whatever its flag holds.
    void withoutInnerParentheses_data() {
        QTest::addColumn<Binomial>("q");
        QTest::addColumn<char>("operatorSign");
        QTest::addColumn<QString>("expected");
        const Binomial threeMinusFiveX = Example().second;
        // Here x comes first and the inner sign is plus, the opposite of 3-5x on both counts.
        const Binomial fiveXPlusOne = {
            .a = 5, .b = 1, .aText = "5x", .bText = "1", .xWithA = true, .plus = true};
        QTest::newRow("plus") << threeMinusFiveX << '+' << "2x+1+3-5x";
        // 2x+1-(3-5x) opens to 2x+1-3+5x: the leading 3 takes the minus and the inner minus
        // becomes a plus. The terms keep their order and are not gathered.
        QTest::newRow("minus turns the inner minus over") << threeMinusFiveX << '-' << "2x+1-3+5x";
        QTest::newRow("minus turns the inner plus over") << fiveXPlusOne << '-' << "2x+1-5x-1";
        for (const bool plus : {true, false}) {
            Binomial two = Bare(2, false);
            two.plus = plus;
            QTest::addRow("bare Q after a minus, flag %d", plus) << two << '-' << "2x+1-2";
        }
    }
    void withoutInnerParentheses() {
        QFETCH(Binomial, q);
        QFETCH(char, operatorSign);
        QFETCH(QString, expected);
        TwoProducts model = Example();
        model.second = q;
        QCOMPARE(Q(toolkit::WithoutInnerParentheses(model, operatorSign)), expected);
    }

    // C·R in its two forms, and nothing else: not R·C, not unreduced.
    void finalForms() {
        TwoProducts model = Example();
        model.common = {.a = 3, .b = 2, .aText = "3x", .bText = "2", .xWithA = true, .plus = true};
        // Level 3 subtracts, which gives R = 7x-2. This has to come before the final forms are
        // built or checked, as both depend on the reduced factor.
        model.Reduce(3);
        const auto forms = toolkit::FinalForms(model);
        QCOMPARE(Q(forms[0]), QStringLiteral("(3x+2)(7x-2)"));
        QCOMPARE(Q(forms[1]), QStringLiteral("(3x+2)(-2+7x)"));
        for (const std::string& form : forms) {
            // An accepted answer gives an empty verdict, which tests as false.
            QVERIFY(!toolkit::CheckFinalForm(model, form));
        }
        // Refused in turn: the factors swapped, the second factor left unreduced, a trailing
        // space, and an empty answer.
        for (const char* wrong : {"(7x-2)(3x+2)", "(3x+2)(2x+1-3+5x)", "(3x+2)(7x-2) ", ""}) {
            QCOMPARE(toolkit::CheckFinalForm(model, wrong),
                     toolkit::Verdict(toolkit::WrongFinalStep));
        }
    }
};

// Runs without an application object, as these tests need neither windows nor an event loop.
QTEST_APPLESS_MAIN(TestTwoProducts)
#include "tst_two_products.moc"
