// A teacher's assignment read from its texts, written back as texts and as a
// link's query, and drawn as the worksheet of the same levels, count and seed.

#include <QTest>
#include <QUrlQuery>

#include "devoir/assignment.h"
#include "fiche/worksheet.h"

namespace {

devoir::AssignmentTexts Texts(std::string levels, std::string passMark,
                              std::string title = "Factorisation") {
    return {.sheet = {.levels = std::move(levels), .count = "12", .seed = "7", .title = std::move(title)},
            .passMark = std::move(passMark)};
}

QString Read(const devoir::AssignmentTexts& texts) {
    const auto read = devoir::ReadAssignment(texts, 99);
    if (const auto* message = std::get_if<std::string_view>(&read)) {
        return QString::fromUtf8(message->data(), static_cast<qsizetype>(message->size()));
    }
    const devoir::Assignment& assignment = std::get<devoir::Assignment>(read);
    return assignment.passMark ? QString::number(*assignment.passMark) : QStringLiteral("none");
}

}  // namespace

class TestAssignment : public QObject {
    Q_OBJECT

  private slots:
    void passMarkIsReadAfterTheWorksheetsFields_data() {
        QTest::addColumn<QString>("levels");
        QTest::addColumn<QString>("passMark");
        QTest::addColumn<QString>("read");
        const QString wrong = QString::fromUtf8(devoir::WrongPassMark.data());
        QTest::newRow("none") << "1-9" << "" << "none";
        QTest::newRow("blanks only") << "1-9" << " \t" << "none";
        QTest::newRow("0") << "1-9" << "0" << "0";
        QTest::newRow("100, blanks around") << "1-9" << " 100 " << "100";
        QTest::newRow("101") << "1-9" << "101" << wrong;
        QTest::newRow("negative") << "1-9" << "-1" << wrong;
        QTest::newRow("a sign") << "1-9" << "+5" << wrong;
        QTest::newRow("a letter O") << "1-9" << "7O" << wrong;
        QTest::newRow("a decimal") << "1-9" << "50.5" << wrong;
        QTest::newRow("past int") << "1-9" << "99999999999" << wrong;
        QTest::newRow("the levels first") << "0" << "101" << QString::fromUtf8(fiche::WrongLevels.data());
    }
    void passMarkIsReadAfterTheWorksheetsFields() {
        QFETCH(QString, levels);
        QFETCH(QString, passMark);
        QFETCH(QString, read);
        QCOMPARE(Read(Texts(levels.toStdString(), passMark.toStdString())), read);
    }

    void textsGiveTheAssignmentBack_data() {
        QTest::addColumn<QString>("levels");
        QTest::addColumn<QString>("written");
        QTest::newRow("all") << "1-9" << "1-9";
        QTest::newRow("runs of three or more as ranges") << "9,1,2,4,5,6" << "1,2,4-6,9";
        QTest::newRow("two in a row stay a list") << "2-3,7" << "2,3,7";
        QTest::newRow("one") << " 5 " << "5";
    }
    void textsGiveTheAssignmentBack() {
        QFETCH(QString, levels);
        QFETCH(QString, written);
        const auto read = devoir::ReadAssignment(Texts(levels.toStdString(), "70"), 0);
        const devoir::Assignment& assignment = std::get<devoir::Assignment>(read);
        const devoir::AssignmentTexts texts = devoir::TextsOf(assignment);
        QCOMPARE(QString::fromStdString(texts.sheet.levels), written);
        QCOMPARE(QString::fromStdString(texts.sheet.seed), QStringLiteral("7"));
        QCOMPARE(std::get<devoir::Assignment>(devoir::ReadAssignment(texts, 1)), assignment);
    }

    // What a browser's URLSearchParams (here Qt's reader) reads back is the
    // title as typed, whatever it holds.
    void theLinkReadsBackAsTyped_data() {
        QTest::addColumn<QString>("title");
        QTest::newRow("plain") << "Factorisation";
        QTest::newRow("blanks and a comma") << "Factorisation, 3e B";
        QTest::newRow("what a query means") << "a&b=c+d#e%f?g/h;i";
        QTest::newRow("accents and other scripts") << "Élève « Φ » 因数分解";
        QTest::newRow("empty") << "";
    }
    void theLinkReadsBackAsTyped() {
        QFETCH(QString, title);
        const auto read = devoir::ReadAssignment(Texts("2-6", "", title.toStdString()), 0);
        const std::string query = devoir::LinkQuery(std::get<devoir::Assignment>(read));
        QVERIFY(query.starts_with("devoir&niveaux=2-6&nombre=12&graine=7&titre="));
        QVERIFY(query.find_first_of(" \"<>'") == std::string::npos);
        const QUrlQuery items(QString::fromStdString(query));
        QCOMPARE(items.queryItemValue(QStringLiteral("titre"), QUrl::FullyDecoded), title);
        QVERIFY(!items.hasQueryItem(QStringLiteral("seuil")));
    }

    void theExercisesAreTheWorksheets() {
        const auto read = devoir::ReadAssignment(Texts("1,4-6,9", "50"), 0);
        const devoir::Assignment& assignment = std::get<devoir::Assignment>(read);
        const std::vector<levels::Exercise> drawn = devoir::DrawExercises(assignment);
        const fiche::Worksheet sheet = fiche::MakeWorksheet(assignment.sheet);
        QCOMPARE(drawn.size(), sheet.exercises.size());
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            QCOMPARE(levels::Statement(drawn[i]), sheet.exercises[i].statement);
        }
    }
};

QTEST_APPLESS_MAIN(TestAssignment)
#include "tst_assignment.moc"
