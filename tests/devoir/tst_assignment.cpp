// A teacher's assignment read from its texts, written back as texts and as a
// link's query, and drawn as the worksheet of the same levels, count and seed.

#include <QTest>
#include <QUrlQuery>
#include <string>
#include <string_view>
#include <vector>

#include "devoir/assignment.h"
#include "fiche/worksheet.h"
#include "tests/support/table.h"

namespace {

devoir::AssignmentTexts Texts(std::string levels, std::string passMark,
                              std::string title = "Factorisation") {
    return {.sheet = {.levels = std::move(levels),
                      .count = "12",
                      .seed = "7",
                      .title = std::move(title)},
            .passMark = std::move(passMark)};
}

// A pass mark as typed beside the worksheet's levels, and what is read: the
// mark, "none", or the message that refuses the texts.
struct PassMarkCase {
    const char* name;
    std::string levels;
    std::string passMark;
    std::string_view read;
};

const std::vector<PassMarkCase> PassMarkCases = {
    {"none", "1-9", "", "none"},
    {"blanks only", "1-9", " \t", "none"},
    {"0", "1-9", "0", "0"},
    {"100, blanks around", "1-9", " 100 ", "100"},
    {"101", "1-9", "101", devoir::WrongPassMark},
    {"negative", "1-9", "-1", devoir::WrongPassMark},
    {"a sign", "1-9", "+5", devoir::WrongPassMark},
    {"a letter O", "1-9", "7O", devoir::WrongPassMark},
    {"a decimal", "1-9", "50.5", devoir::WrongPassMark},
    {"past int", "1-9", "99999999999", devoir::WrongPassMark},
    {"the levels first", "0", "101", fiche::WrongLevels},
};

// Levels as typed, and as the assignment writes them back.
struct LevelsCase {
    const char* name;
    std::string levels;
    std::string written;
};

const std::vector<LevelsCase> LevelsCases = {
    {"all", "1-9", "1-9"},
    {"runs of three or more as ranges", "9,1,2,4,5,6", "1,2,4-6,9"},
    {"two in a row stay a list", "2-3,7", "2,3,7"},
    {"one", " 5 ", "5"},
};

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
    void passMarkIsReadAfterTheWorksheetsFields_data() { testing::RowPerCase(PassMarkCases); }
    void passMarkIsReadAfterTheWorksheetsFields() {
        const PassMarkCase& c = testing::CaseOfRow(PassMarkCases);
        QCOMPARE(Read(Texts(c.levels, c.passMark)),
                 QString::fromUtf8(c.read.data(), static_cast<qsizetype>(c.read.size())));
    }

    void textsGiveTheAssignmentBack_data() { testing::RowPerCase(LevelsCases); }
    void textsGiveTheAssignmentBack() {
        const LevelsCase& c = testing::CaseOfRow(LevelsCases);
        const auto read = devoir::ReadAssignment(Texts(c.levels, "70"), 0);
        const devoir::Assignment& assignment = std::get<devoir::Assignment>(read);
        const devoir::AssignmentTexts texts = devoir::TextsOf(assignment);
        QCOMPARE(QString::fromStdString(texts.sheet.levels), QString::fromStdString(c.written));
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
