/*
 * Checks polynomial arithmetic, the limits on coefficients and degree, and the text a polynomial
 * is written as. The results in StepCases are computed while the table is built, so the arithmetic
 * test only compares what is already stored. Two tables cover chosen cases, and short tests cover
 * trimming, refusal and negation. The last test ties the writer to the parser: random polynomials
 * are written out, read again and must come back equal.
 */
#include <QTest>
#include <random>
#include <vector>

#include "reading/parser.h"
#include "reading/polynomial.h"
#include "tests/support/table.h"

using reading::Checked;
using reading::Fault;
using reading::Polynomial;

namespace {

// Coefficients may run from -Largest to Largest, the same distance on both sides of zero.
constexpr std::int64_t Largest = Polynomial::Largest;

// A polynomial the test writes out; the test stops if it is none.
Polynomial P(std::initializer_list<std::int64_t> byDegree) {
    // Constant term first, so P({4, -3, 6}) is 6x²-3x+4.
    const Checked made = Polynomial::FromCoefficients(byDegree);
    if (!std::holds_alternative<Polynomial>(made)) {
        qFatal("the test wrote coefficients that make no polynomial");
    }
    return std::get<Polynomial>(made);
}

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// The polynomial's text, or the fault's name, so that a failure shows both sides.
QString Describe(const Checked& checked) {
    // get_if gives null when the variant holds a fault, which the line after the block then reads.
    if (const Polynomial* value = std::get_if<Polynomial>(&checked)) {
        return Q(value->Text());
    }
    // Whatever is not Overflow is named as the degree fault, so a further fault would need its own
    // name here.
    return std::get<Fault>(checked) == Fault::Overflow ? "overflow" : "degree too high";
}

struct TextCase {
    const char* name;
    Polynomial value;
    const char* text;
};

// The rows fix the written form: highest degree first, zero terms left out, a coefficient of 1 or
// -1 reduced to its sign, ² for squares and a caret from the cube on.
const std::vector<TextCase> TextCases = {
    {"zero", P({}), "0"},
    {"constant", P({7}), "7"},
    {"negative constant", P({-7}), "-7"},
    {"x alone", P({0, 1}), "x"},
    {"minus x", P({0, -1}), "-x"},
    {"x term first", P({15, 6}), "6x+15"},
    {"a square", P({4, -3, 6}), "6x²-3x+4"},
    {"x² alone", P({0, 0, 1}), "x²"},
    {"minus x²", P({0, 0, -1}), "-x²"},
    {"minus x plus one", P({1, -1}), "-x+1"},
    {"leading minus", P({-4, -6}), "-6x-4"},
    {"a cube", P({0, 0, 0, 1}), "x^3"},
    {"the highest degree", P({-5, 0, 0, 0, 0, 0, 0, 0, 2}), "2x^8-5"},
    {"the widest coefficients", P({Largest, -Largest}),
     "-9223372036854775807x+9223372036854775807"},
};

// Both sides are of type Checked, so a row can expect a polynomial or a fault in the same field.
struct StepCase {
    const char* name;
    Checked step;
    Checked expected;
};

// The limit rows sit on both sides of an edge: 2 to the power 62 fits and 63 does not, and
// 3037000500 squared is 9223372037000250000, just above Largest. A huge exponent is not a fault by
// itself: 0, 1 and -1 stay in range, and UINT64_MAX is odd, so -1 stays -1.
const std::vector<StepCase> StepCases = {
    {"sum", reading::Add(P({3, 2}), P({-3, 1})), P({0, 3})},
    {"terms that cancel", reading::Add(P({1, 2, 3}), P({-1, -2, -3})), P({})},
    {"difference", reading::Subtract(P({15, 6}), P({15, 6, 1})), P({0, 0, -1})},
    {"product", reading::Multiply(P({3, 2}), P({1, 2})), P({3, 8, 4})},
    {"product by zero", reading::Multiply(P({}), P({0, 0, 0, 0, 0, 0, 0, 0, 1})), P({})},
    {"product up to the highest degree", reading::Multiply(P({0, 0, 0, 0, 1}), P({0, 0, 0, 0, 1})),
     P({0, 0, 0, 0, 0, 0, 0, 0, 1})},
    {"square", reading::Power(P({2, 3}), 2), P({4, 12, 9})},
    {"eighth power", reading::Power(P({1, 1}), 8), P({1, 8, 28, 56, 70, 56, 28, 8, 1})},
    {"power 0", reading::Power(P({2, 3}), 0), P({1})},
    {"0 to the power 0", reading::Power(P({}), 0), P({1})},
    {"0 to a huge power", reading::Power(P({}), UINT64_MAX), P({})},
    {"1 to a huge power", reading::Power(P({1}), UINT64_MAX), P({1})},
    {"-1 to a huge odd power", reading::Power(P({-1}), UINT64_MAX), P({-1})},
    {"2 to the power 62", reading::Power(P({2}), 62), P({std::int64_t{1} << 62})},
    {"the largest sum", reading::Add(P({Largest - 1}), P({1})), P({Largest})},

    {"sum above the range", reading::Add(P({Largest}), P({1})), Fault::Overflow},
    // The lowest int64_t itself is out: its negation would overflow.
    {"difference onto the lowest int64", reading::Subtract(P({-Largest}), P({1})), Fault::Overflow},
    {"product above the range", reading::Multiply(P({0, 3037000500}), P({3037000500})),
     Fault::Overflow},
    {"one coefficient of a product above the range", reading::Multiply(P({Largest, 1}), P({1, 1})),
     Fault::Overflow},
    {"2 to the power 63", reading::Power(P({2}), 63), Fault::Overflow},
    {"2 to a huge power", reading::Power(P({2}), UINT64_MAX), Fault::Overflow},
    {"product above the highest degree",
     reading::Multiply(P({0, 0, 0, 0, 0, 1}), P({0, 0, 0, 0, 1})), Fault::DegreeTooHigh},
    {"ninth power of x", reading::Power(P({0, 1}), 9), Fault::DegreeTooHigh},
    {"huge power of x", reading::Power(P({0, 1}), UINT64_MAX), Fault::DegreeTooHigh},
};

}  // namespace

class TestPolynomial : public QObject {
    Q_OBJECT

  private slots:
    void writtenAsTheProgramWritesExpressions_data() { testing::RowPerCase(TextCases); }
    void writtenAsTheProgramWritesExpressions() {
        const TextCase& c = testing::CaseOfRow(TextCases);
        QCOMPARE(Q(c.value.Text()), QString::fromUtf8(c.text));
    }

    void arithmetic_data() { testing::RowPerCase(StepCases); }
    void arithmetic() {
        const StepCase& c = testing::CaseOfRow(StepCases);
        // The texts come first because they make a readable failure; the next line then compares
        // the stored results themselves.
        QCOMPARE(Describe(c.step), Describe(c.expected));
        QVERIFY(c.step == c.expected);
    }

    void coefficientsAreTrimmed() {
        // Twelve coefficients are more than the highest degree allows, yet this is accepted: zeros
        // at the top are dropped before the degree is judged.
        const Polynomial trimmed = P({15, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        QCOMPARE(trimmed.Degree(), 1);
        QCOMPARE(trimmed.Coefficients().size(), std::size_t{2});
        QVERIFY(trimmed == P({15, 6}));
        // Degrees outside the stored range read as 0, above the top as well as below zero.
        QCOMPARE(trimmed.Coefficient(5), std::int64_t{0});
        QCOMPARE(trimmed.Coefficient(-1), std::int64_t{0});
        QVERIFY(P({0, 0}).IsZero());
        // Zero has no coefficients left after trimming, and its degree is -1, which keeps it apart
        // from a constant of degree 0.
        QCOMPARE(P({}).Degree(), -1);
        QVERIFY(P({1, 2}) != P({2, 1}));
    }

    void coefficientsThatMakeNoPolynomial() {
        QVERIFY(Polynomial::FromCoefficients({INT64_MIN}) == Checked(Fault::Overflow));
        // Ten coefficients with the last one not zero make degree 9, one above the limit.
        QVERIFY(Polynomial::FromCoefficients({0, 0, 0, 0, 0, 0, 0, 0, 0, 1}) ==
                Checked(Fault::DegreeTooHigh));
    }

    void negationNeverFails() {
        QVERIFY(reading::Negate(P({Largest, -Largest})) == P({-Largest, Largest}));
        QVERIFY(reading::Negate(P({})) == P({}));
    }

    // Whatever a polynomial is, its text reads back as itself, extremes included.
    void textReadsBack() {
        // The fixed seed lets a failure be repeated.
        std::mt19937_64 random(18);
        const std::vector<std::int64_t> extremes = {0, 1, -1, Largest, -Largest};
        for (int draw = 0; draw < 20000; ++draw) {
            // Lengths run from 0, the zero polynomial, to MaxDegree + 1, which fills every degree.
            std::vector<std::int64_t> byDegree(random() % (Polynomial::MaxDegree + 2));
            for (std::int64_t& coefficient : byDegree) {
                switch (random() % 3) {
                    case 0:
                        coefficient = extremes[random() % extremes.size()];
                        break;
                    case 1:
                        // Gives -20 to 20. The cast comes before the subtraction, as the unsigned
                        // remainder would wrap below zero.
                        coefficient = static_cast<std::int64_t>(random() % 41) - 20;
                        break;
                    default:
                        // The shift clears the top bit, so the number fits in int64_t and changing
                        // its sign cannot overflow.
                        coefficient =
                            static_cast<std::int64_t>(random() >> 1) * (random() % 2 == 0 ? 1 : -1);
                }
            }
            const Checked made = Polynomial::FromCoefficients(byDegree);
            const Polynomial* value = std::get_if<Polynomial>(&made);
            if (value == nullptr) {
                continue;
            }
            const std::string text = value->Text();
            const reading::Reading back = reading::Read(text);
            // The extremes matter here: the text of -Largest must read back as a sign and a number
            // that is still in range.
            QVERIFY2(back.Value() != nullptr && *back.Value() == *value, text.c_str());
        }
    }
};

QTEST_APPLESS_MAIN(TestPolynomial)
#include "tst_polynomial.moc"
