#include <QTest>

#include "toolkit/number_text.h"

class TestNumberText : public QObject {
    Q_OBJECT

  private slots:
    void wholeNumbers_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        QTest::newRow("digit") << "5" << 5;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("minus") << "-255" << -255;
        QTest::newRow("plus") << "+7" << 7;
        QTest::newRow("leading zeros") << "007" << 7;
        QTest::newRow("largest") << "2147483647" << 2147483647;
        QTest::newRow("smallest") << "-2147483648" << int(-2147483648LL);
    }
    void wholeNumbers() {
        QFETCH(QString, text);
        QFETCH(int, expected);
        const std::optional<std::int32_t> value = toolkit::StrToInt(text.toStdString());
        QVERIFY(value.has_value());
        QCOMPARE(*value, expected);
    }

    void noWholeNumber_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("word") << "abc";
        QTest::newRow("trailing blank") << "5 ";
        QTest::newRow("leading blank") << " 5";
        QTest::newRow("decimal point") << "1.5";
        QTest::newRow("decimal comma") << "1,5";
        QTest::newRow("above the range") << "2147483648";
        QTest::newRow("below the range") << "-2147483649";
        QTest::newRow("far above the range") << "99999999999999999999999999";
        QTest::newRow("sign alone") << "-";
        QTest::newRow("plus alone") << "+";
        QTest::newRow("two signs") << "+-5";
        QTest::newRow("minus twice") << "--5";
        QTest::newRow("digits then letters") << "12abc";
        QTest::newRow("hexadecimal") << "0x10";
        QTest::newRow("arabic-indic digit") << QString::fromUtf8("\u0663");
        QTest::newRow("fullwidth digit") << QString::fromUtf8("\uff15");
        QTest::newRow("embedded nul") << QString("5").append(QChar(0)).append("5");
    }
    void noWholeNumber() {
        QFETCH(QString, text);
        QVERIFY(!toolkit::StrToInt(text.toStdString()).has_value());
    }
};

QTEST_APPLESS_MAIN(TestNumberText)
#include "tst_number_text.moc"
