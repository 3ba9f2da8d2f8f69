#include <QTest>
#include <map>

#include "niv1/exercise.h"
#include "tests/support/examples.h"
#include "tests/support/polynomial.h"
#include "toolkit/draw.h"

using niv1::Exercise;
using niv1::TermsRow;

namespace {

using testing::Message;

Exercise Replay(const QString& statement) {
    return testing::Replay<Exercise>(statement);
}

TermsRow RowOf(const QStringList& boxes) {
    return {boxes[0].toStdString(), boxes[1].toStdString(), boxes[2].toStdString(),
            boxes[3].toStdString(), boxes[4].toStdString()};
}

// Every arrangement row 1 accepts: each term's two factors in either order.
std::vector<TermsRow> AcceptedRows(const Exercise& e) {
    const std::string k = std::to_string(e.common);
    const std::string sign = e.plus ? "+" : "-";
    std::vector<TermsRow> rows;
    for (const bool kFirstInA : {true, false}) {
        for (const bool kFirstInB : {true, false}) {
            rows.push_back({kFirstInA ? k : e.aText, kFirstInA ? e.aText : k, sign,
                            kFirstInB ? k : e.bText, kFirstInB ? e.bText : k});
        }
    }
    return rows;
}

}  // namespace

class TestLevel1Exercise : public QObject {
    Q_OBJECT

  private slots:
    void examples_data() {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QStringList>("row1");
        QTest::addColumn<QString>("factorised");
        QTest::newRow("6x+15") << "6x+15" << QStringList{"3", "2x", "+", "3", "5"} << "3(2x+5)";
        QTest::newRow("4x-12") << "4x-12" << QStringList{"4", "x", "-", "4", "3"} << "4(x-3)";
        QTest::newRow("15+5x") << "15+5x" << QStringList{"5", "3", "+", "5", "x"} << "5(3+x)";
        QTest::newRow("14-24x") << "14-24x" << QStringList{"2", "7", "-", "2", "12x"} << "2(7-12x)";
        QTest::newRow("9-6x") << "9-6x" << QStringList{"3", "3", "-", "3", "2x"} << "3(3-2x)";
        QTest::newRow("7x+7") << "7x+7" << QStringList{"7", "x", "+", "7", "1"} << "7(x+1)";
        QTest::newRow("2x+4") << "2x+4" << QStringList{"2", "x", "+", "2", "2"} << "2(x+2)";
    }
    void examples() {
        QFETCH(QString, statement);
        QFETCH(QStringList, row1);
        QFETCH(QString, factorised);
        const Exercise exercise = Replay(statement);
        QCOMPARE(toolkit::ScriptedDrawsLeft(), 0u);
        QCOMPARE(QString::fromStdString(niv1::Statement(exercise)), statement);
        QCOMPARE(QString::fromStdString(niv1::Factorised(exercise)), factorised);
        QCOMPARE(Message(niv1::CheckTermsRow(exercise, RowOf(row1))), QString());
        for (const TermsRow& row : AcceptedRows(exercise)) {
            QCOMPARE(Message(niv1::CheckTermsRow(exercise, row)), QString());
        }
        QCOMPARE(Message(niv1::CheckFactorisedRow(exercise, factorised.toStdString())), QString());
    }

    void row1Refused_data() {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QStringList>("row1");
        QTest::addColumn<QString>("message");
        const QString common = "Facteur commun incorrect";
        const QString factors = "Facteurs a et b incorrects";
        const QString sign = "Erreur de signe";
        const auto row = [](const char* name, const char* statement, QStringList boxes,
                            const QString& message) {
            QTest::newRow(name) << statement << boxes << message;
        };
        row("empty row", "6x+15", {"", "", "", "", ""}, common);
        row("term text in both boxes", "6x+15", {"2x", "2x", "+", "3", "5"}, common);
        row("common factor missing from the second term", "6x+15", {"3", "2x", "+", "5", "5"},
            common);
        row("common factor and sign both wrong: the first check speaks", "6x+15",
            {"2", "2x", "-", "3", "5"}, common);
        row("common factor in both boxes", "6x+15", {"3", "3", "+", "3", "5"}, factors);
        row("terms in the wrong rows", "6x+15", {"5", "3", "+", "3", "2x"}, factors);
        row("a blank in a box", "6x+15", {"3", "2x ", "+", "3", "5"}, factors);
        row("a blank before the factor", "6x+15", {" 3", "2x", "+", "3", "5"}, common);
        row("a sign in front of a number", "6x+15", {"3", "2x", "+", "3", "+5"}, factors);
        row("1x written for x", "4x-12", {"4", "1x", "-", "4", "3"}, factors);
        row("upper-case X", "4x-12", {"4", "X", "-", "4", "3"}, factors);
        row("a smaller common factor", "14-24x", {"1", "14", "-", "1", "24x"}, common);
        row("wrong sign", "6x+15", {"3", "2x", "-", "3", "5"}, sign);
        row("sign box empty", "6x+15", {"3", "2x", "", "3", "5"}, sign);
        row("sign with a blank", "4x-12", {"4", "x", " -", "4", "3"}, sign);
        // The common factor equals the other factor of the term 9: only 3 and 3 stand for it.
        row("9-6x: 3 beside any text", "9-6x", {"3", "7", "-", "3", "2x"}, factors);
        row("9-6x: any text beside 3", "9-6x", {"abc", "3", "-", "3", "2x"}, factors);
        row("9-6x: 3 beside nothing", "9-6x", {"3", "", "-", "3", "2x"}, factors);
        row("9-6x: second term still demanded", "9-6x", {"3", "3", "-", "3", "2"}, factors);
        row("9-6x: sign still demanded", "9-6x", {"3", "3", "+", "3", "2x"}, sign);
        row("2x+4: 2 beside any text", "2x+4", {"2", "x", "+", "2", "5"}, factors);
        row("2x+4: any text beside 2", "2x+4", {"2", "x", "+", "x", "2"}, factors);
    }
    void row1Refused() {
        QFETCH(QString, statement);
        QFETCH(QStringList, row1);
        QFETCH(QString, message);
        QCOMPARE(Message(niv1::CheckTermsRow(Replay(statement), RowOf(row1))), message);
    }

    void row2Refused_data() {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("typed");
        QTest::newRow("terms exchanged") << "6x+15"
                                         << "3(5+2x)";
        QTest::newRow("a blank") << "6x+15"
                                 << "3 (2x+5)";
        QTest::newRow("a multiplication sign") << "6x+15"
                                               << "3*(2x+5)";
        QTest::newRow("factor after the parenthesis") << "6x+15"
                                                      << "(2x+5)3";
        QTest::newRow("not factorised") << "6x+15"
                                        << "6x+15";
        QTest::newRow("empty") << "6x+15"
                               << "";
        QTest::newRow("1x for x") << "4x-12"
                                  << "4(1x-3)";
        QTest::newRow("9-6x, terms exchanged") << "9-6x"
                                               << "3(-2x+3)";
        QTest::newRow("trailing blank") << "2x+4"
                                        << "2(x+2) ";
    }
    void row2Refused() {
        QFETCH(QString, statement);
        QFETCH(QString, typed);
        QCOMPARE(Message(niv1::CheckFactorisedRow(Replay(statement), typed.toStdString())),
                 QStringLiteral("Résultat final à revoir"));
    }

    // Whatever is drawn, what the rows accept is the statement rewritten.
    void acceptedAnswersEqualTheStatement() {
        for (std::uint32_t seed = 0; seed < 2000; ++seed) {
            toolkit::Seed(seed);
            const Exercise exercise = niv1::Draw();
            const std::string statement = niv1::Statement(exercise);
            for (const TermsRow& row : AcceptedRows(exercise)) {
                QVERIFY(!niv1::CheckTermsRow(exercise, row));
                const std::string product = row.firstTermLeft + "*" + row.firstTermRight +
                                            row.sign + row.secondTermLeft + "*" +
                                            row.secondTermRight;
                QVERIFY2(testing::SamePolynomial(statement, product),
                         (statement + " = " + product).c_str());
            }
            const std::string factorised = niv1::Factorised(exercise);
            QVERIFY(!niv1::CheckFactorisedRow(exercise, factorised));
            QVERIFY2(testing::SamePolynomial(statement, factorised),
                     (statement + " = " + factorised).c_str());
        }
    }
};

QTEST_APPLESS_MAIN(TestLevel1Exercise)
#include "tst_exercise.moc"
