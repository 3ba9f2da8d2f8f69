// The pupil's record on disk: what the recorder writes, and what it does
// with texts, files and folders that are not as they should be. Real
// database files in temporary folders.

#include <sqlite3.h>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "help/mistakes.h"
#include "record/class_report.h"
#include "record/database.h"
#include "record/journal.h"
#include "record/place.h"
#include "record/recorder.h"
#include "record/row_text.h"
#include "record/summary.h"
#include "tests/support/record.h"
#include "tests/support/table.h"
#include "toolkit/draw.h"

namespace {

using levels::Ending;
using levels::Mode;
using levels::Window;
using record::Recorder;

constexpr auto ShortRetry = std::chrono::milliseconds(20);

// A recorder writing the pupil's record in the folder, and what it told.
struct Recording {
    Recording(const QString& folder, const QString& pupil = QStringLiteral("Léa Dupont"),
              const QString& journal = {})
        : place{folder, pupil},
          recorder(
              {.place = [this] { return place; },
               .tell = [this](const QString& text) { told << text; },
               .retryAfter = ShortRetry,
               .retryAtMost = ShortRetry,
               .machine = "salle-12",
               .journalFolder = (journal.isEmpty() ? ownJournal.path() : journal).toStdString()}) {
        recorder.Start();
    }

    // Everything told so far written, and what was said of it delivered.
    void Settle() {
        recorder.Flush();
        QCoreApplication::processEvents();
    }

    std::string Path() const { return place.Path().toStdString(); }

    QTemporaryDir ownJournal;
    record::Place place;
    QStringList told;
    Recorder recorder;
};

int SingleInt(const QString& path, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    int value = -1;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        value = sqlite3_column_int(statement, 0);
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return value;
}

// Every row an SQL query gives, each as its values joined by "|".
QStringList Rows(const QString& path, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    QStringList rows;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            QStringList values;
            for (int column = 0; column < sqlite3_column_count(statement); ++column) {
                values << QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_column_text(statement, column)));
            }
            rows << values.join(u'|');
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

// Every column of every table, as SQLite describes it.
QStringList Columns(const QString& path) {
    return Rows(path,
                "SELECT m.name, p.name, p.type, p.\"notnull\", p.dflt_value, p.pk "
                "FROM sqlite_schema AS m JOIN pragma_table_info(m.name) AS p "
                "WHERE m.type = 'table' ORDER BY m.name, p.cid");
}

// Every row and every sum a record of version 1 holds, in the columns it has.
QStringList ContentsOfVersionOne(const QString& path) {
    QStringList contents;
    for (const char* table : {
             "SELECT 'sitting', * FROM sitting ORDER BY id",
             "SELECT 'exercise', * FROM exercise ORDER BY id",
             "SELECT 'validation', id, exercise, row, attempt, typed, message, shown, at "
             "FROM validation ORDER BY id",
             "SELECT 'day_level', * FROM day_level ORDER BY day, level",
             "SELECT 'day_message', * FROM day_message ORDER BY day, message",
         }) {
        contents << Rows(path, table);
    }
    return contents;
}

// Every sum the writer keeps with each event.
QStringList Sums(const QString& path) {
    return Rows(path, "SELECT 'level', * FROM day_level ORDER BY day, level") +
           Rows(path, "SELECT 'message', * FROM day_message ORDER BY day, message") +
           Rows(path, "SELECT 'mistake', * FROM day_mistake ORDER BY day, level, mistake");
}

// The sums of the record made afresh from its rows, in a copy.
QStringList SumsMadeAgain(const QString& path) {
    const QString copy = path + QStringLiteral(".copie");
    QFile::remove(copy);
    if (!QFile::copy(path, copy)) {
        return {};
    }
    record::Opened opened = record::OpenForWriting(copy.toStdString());
    if (!opened.connection || !record::SummariseByDay(*opened.connection)) {
        return {};
    }
    opened.connection.reset();
    const QStringList sums = Sums(copy);
    QFile::remove(copy);
    return sums;
}

// Noon of a day of 2026, local time.
record::Time Noon(int month, int day) {
    return QDateTime(QDate(2026, month, day), QTime(12, 0)).toMSecsSinceEpoch();
}

// Léa's record as the ZORBELIN before the kinds of mistake left it: two
// sittings a week apart, refusals among them.
bool MakeRecordOfVersionOne(const QString& path) {
    constexpr record::Time Minute = 60000;
    return testing::WriteSitting(path.toStdString(), "Léa",
                                 {{1,
                                   Mode::Choice,
                                   Noon(11, 3),
                                   Noon(11, 3) + 2 * Minute,
                                   Ending::Solved,
                                   {{0, "Faux"}, {0, ""}, {1, ""}}},
                                  {4,
                                   Mode::Increasing,
                                   Noon(11, 3) + 3 * Minute,
                                   Noon(11, 3) + 4 * Minute,
                                   Ending::Replaced,
                                   {{0, "Deux"}}}}) &&
           testing::WriteSitting(path.toStdString(), "Léa",
                                 {{9,
                                   Mode::Random,
                                   Noon(11, 10),
                                   Noon(11, 10) + Minute,
                                   Ending::Solved,
                                   {{0, ""}, {1, "Faux"}, {1, ""}, {2, ""}}}}) &&
           testing::MakeVersionOne(path);
}

// A level-1 exercise whose first row is refused, the help saying why.
void PlayOneWithAMistake(Recorder& recorder, const help::Explanation& why) {
    recorder.Started(Window::Binomial, 1, Mode::Choice, "6x+15");
    recorder.Validated(Window::Binomial, 0, {"3", "2x", "-", "3", "5"}, "Message un", &why);
    recorder.Validated(Window::Binomial, 0, {"3", "2x", "+", "3", "5"}, std::nullopt);
    recorder.Ended(Window::Binomial, Ending::Replaced);
}

// A journal as the ZORBELIN before codes wrote it, in its own words: each
// enum its position in the C++ of then.
bool WriteFirstFormatJournal(const QString& path, const std::string& record) {
    const std::string changes =
        "INSERT INTO change(kind, record, make_folder, pupil, machine, sitting_started, "
        "exercise_started, level, mode, statement, row, attempt, typed, message, shown, "
        "rows_tried, rows_first_right, ending, at) VALUES "
        "(0, '@', 1, 'Léa', 'salle-3', 1000, 0, 0, 0, '', 0, 0, '', NULL, 0, 0, 0, 3, 1000),"
        "(1, '@', 1, 'Léa', 'salle-3', 1000, 2000, 4, 2, '(x+1)²+(x+1)(2-x)', 0, 0, '', NULL, 0, "
        "0, 0, 3, 2000),"
        "(2, '@', 1, 'Léa', 'salle-3', 1000, 2000, 4, 2, '(x+1)²+(x+1)(2-x)', 0, 1, "
        "'(x+1)' || char(0) || '(x+1)' || char(0) || '-' || char(0) || '(2-x)' || char(0), "
        "'Faux', 0, 1, 0, 3, 3000),"
        "(2, '@', 1, 'Léa', 'salle-3', 1000, 2000, 4, 2, '(x+1)²+(x+1)(2-x)', 0, 2, "
        "'(x+1)' || char(0) || '(x+1)' || char(0) || '+' || char(0) || '(2-x)' || char(0), "
        "NULL, 0, 1, 0, 3, 4000),"
        "(3, '@', 1, 'Léa', 'salle-3', 1000, 2000, 4, 2, '(x+1)²+(x+1)(2-x)', 0, 0, '', NULL, 0, "
        "0, 0, 1, 5000),"
        "(4, '@', 1, 'Léa', 'salle-3', 1000, 0, 0, 0, '', 0, 0, '', NULL, 0, 0, 0, 3, 6000);";
    QString sql = QStringLiteral(
        "PRAGMA journal_mode = WAL;"
        "CREATE TABLE IF NOT EXISTS change("
        "id INTEGER PRIMARY KEY AUTOINCREMENT, kind INTEGER NOT NULL, record TEXT NOT NULL, "
        "make_folder INTEGER NOT NULL, pupil TEXT NOT NULL, machine TEXT NOT NULL, "
        "sitting_started INTEGER NOT NULL, exercise_started INTEGER NOT NULL, "
        "level INTEGER NOT NULL, mode INTEGER NOT NULL, statement TEXT NOT NULL, "
        "row INTEGER NOT NULL, attempt INTEGER NOT NULL, typed TEXT NOT NULL, message TEXT, "
        "shown INTEGER NOT NULL, rows_tried INTEGER NOT NULL, "
        "rows_first_right INTEGER NOT NULL, ending INTEGER NOT NULL, at INTEGER NOT NULL);");
    sql += QString::fromStdString(changes).replace(u'@', QString::fromStdString(record));
    return testing::RunSql(path, qPrintable(sql));
}

// What this process has read so far, from any file (/proc/self/io).
std::uint64_t BytesRead() {
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : io.readAll().split('\n')) {
        if (line.startsWith("rchar: ")) {
            return line.mid(7).toULongLong();
        }
    }
    return 0;
}

// What a folder holds.
QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// A level 1 exercise: the first row wrong, then right, then the second row.
void PlayOne(Recorder& recorder, const std::string& statement) {
    recorder.Started(Window::Binomial, 1, Mode::Increasing, statement);
    recorder.Validated(Window::Binomial, 0, {"3", "2x", "+", "3", "4"}, "Message un");
    recorder.Validated(Window::Binomial, 0, {"3", "2x", "+", "3", "5"}, std::nullopt);
    recorder.Validated(Window::Binomial, 1, {"3(2x+5)"}, std::nullopt);
    recorder.Ended(Window::Binomial, Ending::Solved);
}

// A record as a killed ZORBELIN leaves it: a copy of a record and of its
// journal, taken while a transaction too big for the cache has already
// written part of its pages into the file. The record holds one exercise
// before that transaction.
bool CopyMidTransaction(const QString& copy) {
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Léa.zorbelin"));
    if (!testing::WriteSitting(path.toStdString(), "Léa",
                               {{1, Mode::Choice, 1000, 2000, Ending::Solved, {{0, ""}}}})) {
        return false;
    }
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    const bool spilled =
        sqlite3_exec(db,
                     "PRAGMA cache_size = 2; BEGIN;"
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                     "WHERE i < 2000) INSERT INTO validation(exercise, row, attempt, typed, at) "
                     "SELECT 1, 0, i + 1, '[\"' || hex(randomblob(200)) || '\"]', 3000 FROM n;",
                     nullptr, nullptr, nullptr) == SQLITE_OK;
    const bool copied =
        spilled && QFile::copy(path, copy) &&
        QFile::copy(path + QStringLiteral("-journal"), copy + QStringLiteral("-journal"));
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return copied;
}

}  // namespace

class TestRecord : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { QVERIFY(folder_.isValid()); }

    void aNewRecordIsZorbelinsAndItsSchemaVersion() {
        const QTemporaryDir folder;
        Recording recording(folder.path());
        recording.Settle();
        const QString path = recording.place.Path();
        QCOMPARE(QFileInfo(path).fileName(), record::FileNameFor(QStringLiteral("Léa Dupont")));
        QCOMPARE(SingleInt(path, "PRAGMA application_id"), record::ApplicationId);
        QCOMPARE(SingleInt(path, "PRAGMA user_version"), record::SchemaVersion);
        // A sitting starts as soon as the record opens, with the machine's name.
        QCOMPARE(SingleInt(path,
                           "SELECT count(*) FROM sitting WHERE machine = 'salle-12' AND "
                           "pupil = 'Léa Dupont'"),
                 1);
        QVERIFY(recording.told.isEmpty());
    }

    void everyEventIsWrittenInOrder() {
        const QTemporaryDir folder;
        Recording recording(folder.path());
        PlayOne(recording.recorder, "6x+15");
        recording.recorder.Started(Window::TwoProducts, 4, Mode::Choice, "(x+1)²+(x+1)(2-x)");
        recording.recorder.Validated(Window::TwoProducts, 0, {"(x+1)", "", "+", ""}, "Deux");
        recording.recorder.RowShown(Window::TwoProducts, 0, {"(x+1)", "(x+1)", "+", "(2-x)"});
        recording.recorder.Ended(Window::TwoProducts, Ending::Replaced);
        recording.Settle();

        const std::vector<record::StoredValidation> stored =
            record::ReadValidations(recording.Path());
        QCOMPARE(stored.size(), std::size_t(5));
        QCOMPARE(stored[0].statement, std::string("6x+15"));
        QCOMPARE(stored[0].mode, std::string("increasing"));
        QCOMPARE(stored[0].ending, std::string("solved"));
        QCOMPARE(stored[0].typed, (levels::Typed{"3", "2x", "+", "3", "4"}));
        QCOMPARE(stored[0].message, std::optional<std::string>("Message un"));
        QCOMPARE(stored[0].attempt, 1);
        QCOMPARE(stored[1].attempt, 2);
        QCOMPARE(stored[1].message, std::optional<std::string>());
        QCOMPARE(stored[2].row, std::size_t(1));
        QCOMPARE(stored[2].attempt, 1);
        QVERIFY(!stored[0].helped);
        // The row the program showed is marked so, and its exercise helped.
        QCOMPARE(stored[4].typed, (levels::Typed{"(x+1)", "(x+1)", "+", "(2-x)"}));
        QVERIFY(stored[4].shown);
        QVERIFY(stored[4].helped);
        QCOMPARE(stored[4].ending, std::string("replaced"));

        const auto summary = record::ReadSummary(recording.Path());
        QVERIFY(std::holds_alternative<record::Summary>(summary));
        const record::Summary& read = std::get<record::Summary>(summary);
        QCOMPARE(read.pupil, std::string("Léa Dupont"));
        QCOMPARE(read.levels[0].solved, 1);
        // Row 1 wrong at first, row 2 right at once.
        QCOMPARE(read.levels[0].rows[0].tried, 1);
        QCOMPARE(read.levels[0].rows[0].firstRight, 0);
        QCOMPARE(read.levels[0].rows[1].firstRight, 1);
        QCOMPARE(read.levels[3].played, 1);
        QCOMPARE(read.levels[3].solved, 0);
        QCOMPARE(read.helped, 1);
        QCOMPARE(read.increasingLevel, 1);
        QCOMPARE(read.messages.size(), std::size_t(2));

        // The sums per day and level, kept event by event, are those of the
        // exercises as written.
        const char* days = "SELECT * FROM day_level ORDER BY day, level";
        const QStringList kept = Rows(recording.place.Path(), days);
        // Two days-and-levels, and the sums of all days for the two levels.
        QCOMPARE(kept.size(), 4);
        const QString copy = folder.filePath(QStringLiteral("copie"));
        QVERIFY(QFile::copy(recording.place.Path(), copy));
        record::Opened opened = record::OpenForWriting(copy.toStdString());
        QVERIFY(opened.connection && record::SummariseByDay(*opened.connection));
        opened.connection.reset();
        QCOMPARE(Rows(copy, days), kept);
    }

    // Back on a window closed over its exercise, the work goes on as an
    // exercise of its own; an exercise left by "Retour à l'accueil" takes
    // nothing more.
    void aClosedExerciseGoesOnAsANewOne() {
        const QTemporaryDir folder;
        Recording recording(folder.path());
        recording.recorder.Started(Window::Binomial, 1, Mode::Choice, "6x+15");
        recording.recorder.Validated(Window::Binomial, 0, {"a"}, "Faux");
        recording.recorder.Ended(Window::Binomial, Ending::Closed);
        recording.recorder.Validated(Window::Binomial, 0, {"b"}, "Faux");
        recording.recorder.Ended(Window::Binomial, Ending::LeftForHome);
        recording.recorder.Validated(Window::Binomial, 0, {"c"}, "Faux");
        recording.Settle();
        const std::vector<record::StoredValidation> stored =
            record::ReadValidations(recording.Path());
        QCOMPARE(stored.size(), std::size_t(2));
        QCOMPARE(stored[0].ending, std::string("closed"));
        QCOMPARE(stored[1].ending, std::string("home"));
        QVERIFY(stored[0].exercise != stored[1].exercise);
        QCOMPARE(stored[1].statement, std::string("6x+15"));
    }

    void theProgramsEndClosesWhatIsOnScreen() {
        const QTemporaryDir folder;
        std::string path;
        {
            Recording recording(folder.path());
            path = recording.Path();
            recording.recorder.Started(Window::DifferenceOfSquares, 9, Mode::Random, "25-(3x+2)²");
        }
        QCOMPARE(record::ReadValidations(path).size(), std::size_t(0));
        const QString file = QString::fromStdString(path);
        QCOMPARE(SingleInt(file, "SELECT count(*) FROM exercise WHERE ending = 'closed'"), 1);
        QCOMPARE(SingleInt(file, "SELECT count(*) FROM sitting WHERE ended IS NOT NULL"), 1);
    }

    // What was done before the record opened waits for it, even when the
    // program ends first.
    void whatCameBeforeTheRecordOpenedIsKept() {
        const QTemporaryDir folder;
        const record::Place place{folder.path(), QStringLiteral("Léa")};
        {
            Recorder recorder({.place = [&place] { return place; },
                               .tell = {},
                               .retryAfter = ShortRetry,
                               .machine = "salle-12"});
            PlayOne(recorder, "6x+15");
        }
        QCOMPARE(record::ReadValidations(place.Path().toStdString()).size(), std::size_t(3));
    }

    void hostileTextIsStoredAsData_data() { testing::RowPerCase(testing::HostileTexts()); }
    void hostileTextIsStoredAsData() {
        const testing::NamedText& hostile = testing::CaseOfRow(testing::HostileTexts());
        const QTemporaryDir folder;
        Recording recording(folder.path());
        const levels::Typed typed(5, hostile.text);
        recording.recorder.Started(Window::Binomial, 1, Mode::Choice, hostile.text);
        recording.recorder.Validated(Window::Binomial, 0, typed, "Message");
        recording.Settle();
        const std::vector<record::StoredValidation> stored =
            record::ReadValidations(recording.Path());
        QCOMPARE(stored.size(), std::size_t(1));
        QVERIFY(stored[0].typed == typed);
        QVERIFY(stored[0].statement == hostile.text);
        // Nothing was run: the tables are all there.
        QCOMPARE(SingleInt(recording.place.Path(),
                           "SELECT count(*) FROM sqlite_schema WHERE type = 'table'"),
                 6);
        QVERIFY(recording.told.isEmpty());
    }

    // A file that is no readable record is renamed, never written over, and
    // the pupil is told once.
    void aFileThatIsNoRecordIsMovedAside_data() {
        QTest::addColumn<QString>("spoil");
        QTest::newRow("text") << "text";
        QTest::newRow("another program's database") << "foreign";
        QTest::newRow("a record damaged inside") << "damaged";
        QTest::newRow("half a record") << "truncated";
    }
    void aFileThatIsNoRecordIsMovedAside() {
        QFETCH(QString, spoil);
        const QTemporaryDir folder;
        const record::Place place{folder.path(), QStringLiteral("Léa")};
        const QString path = place.Path();
        if (spoil == u"text") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("Ceci n'est pas une base de données.\n");
        } else if (spoil == u"foreign") {
            QVERIFY(testing::RunSql(
                path,
                "CREATE TABLE notes(pupil TEXT, mark REAL); INSERT INTO notes VALUES('a', 12)"));
        } else {
            QVERIFY(testing::WriteSitting(
                path.toStdString(), "Léa",
                {{1, Mode::Choice, 1000, 2000, Ending::Solved, {{0, ""}, {1, "x"}, {1, ""}}}}));
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            if (spoil == u"damaged") {
                // Pages after the first two (the header and the schema),
                // where tables and indexes have their roots, scrambled.
                QVERIFY(file.seek(2 * 4096));
                file.write(QByteArray(3 * 4096, '\x5a'));
            } else {
                QVERIFY(file.resize(file.size() / 2 + 100));
            }
        }
        const QByteArray before = testing::Bytes(path);

        Recording recording(folder.path(), QStringLiteral("Léa"));
        PlayOne(recording.recorder, "6x+15");
        recording.Settle();

        const QStringList entries = Entries(folder.path());
        QCOMPARE(entries.size(), 2);
        const QString aside = entries.filter(QStringLiteral(".mis-de-cote-")).value(0);
        QVERIFY2(aside.startsWith(record::FileNameFor(QStringLiteral("Léa")) +
                                  QStringLiteral(".mis-de-cote-20")),
                 qPrintable(aside));
        QCOMPARE(testing::Bytes(folder.filePath(aside)), before);
        QCOMPARE(recording.told,
                 QStringList{record::MovedAsideMessage(path, folder.filePath(aside))});
        QCOMPARE(record::ReadValidations(path.toStdString()).size(), std::size_t(3));
    }

    void aNewerRecordIsLeftUntouched() {
        const QTemporaryDir folder;
        const record::Place place{folder.path(), QStringLiteral("Léa")};
        const QString path = place.Path();
        QVERIFY(testing::WriteSitting(path.toStdString(), "Léa",
                                      {{2, Mode::Choice, 1000, 2000, Ending::Solved, {{0, ""}}}}));
        const QString newer =
            QStringLiteral("PRAGMA user_version = %1").arg(record::SchemaVersion + 1);
        QVERIFY(testing::RunSql(path, qPrintable(newer)));
        const QByteArray before = testing::Bytes(path);
        {
            Recording recording(folder.path(), QStringLiteral("Léa"));
            PlayOne(recording.recorder, "6x+15");
            PlayOne(recording.recorder, "4x+6");
            recording.Settle();
            QCOMPARE(recording.told, QStringList{record::NewerRecordMessage(path)});
        }
        QCOMPARE(testing::Bytes(path), before);
        QCOMPARE(Entries(folder.path()), QStringList{QFileInfo(path).fileName()});
        const auto summary = record::ReadSummary(path.toStdString());
        QVERIFY(std::holds_alternative<std::string>(summary));
        QVERIFY(std::get<std::string>(summary).find("version plus récente") != std::string::npos);
    }

    // Records that a ZORBELIN has just made, or left half written when it was
    // killed, are read as they stand: by the pupil's bilan and the class
    // report alike, never as files that are no record.
    void aRecordLeftHalfWrittenIsReadAsItStands_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("played");
        QTest::newRow("just made, still empty") << "empty" << 0;
        QTest::newRow("a write cut by a kill") << "cut" << 1;
    }
    void aRecordLeftHalfWrittenIsReadAsItStands() {
        QFETCH(QString, state);
        QFETCH(int, played);
        const QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Léa.zorbelin"));
        if (state == u"empty") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else {
            QVERIFY(CopyMidTransaction(path));
            QVERIFY(QFileInfo(path + QStringLiteral("-journal")).size() > 0);
        }

        const auto summary = record::ReadSummary(path.toStdString());
        if (const auto* why = std::get_if<std::string>(&summary)) {
            QFAIL(why->c_str());
        }
        QCOMPARE(std::get<record::Summary>(summary).Played(), played);
        QCOMPARE(record::ReadValidations(path.toStdString()).size(), std::size_t(played));
        const auto report = record::ReadClass(folder.path().toStdString(), 0, {});
        QVERIFY(std::holds_alternative<record::ClassReport>(report));
        QCOMPARE(std::get<record::ClassReport>(report).pupils.size(), std::size_t(1));
    }

    // A record of the version before is brought forward when the recorder
    // first opens it to write: every row and sum as it was, the new columns
    // empty, the tables those of a record made new; then written as one.
    void aRecordOfVersionOneIsBroughtForwardOnItsFirstWrite() {
        const QTemporaryDir folder;
        const QString path = record::Place{folder.path(), QStringLiteral("Léa")}.Path();
        QVERIFY(MakeRecordOfVersionOne(path));
        QCOMPARE(SingleInt(path, "PRAGMA user_version"), 1);
        QVERIFY(!Columns(path).join(u' ').contains(QStringLiteral("mistake")));
        const QStringList before = ContentsOfVersionOne(path);
        QCOMPARE(before.filter(QStringLiteral("validation|")).size(), 8);
        // Read as it stands, before any write: a record that holds no kind.
        const auto read = record::ReadSummary(path.toStdString());
        QVERIFY(std::holds_alternative<record::Summary>(read));
        QCOMPARE(std::get<record::Summary>(read).Played(), 3);
        QCOMPARE(record::ReadValidations(path.toStdString()).size(), std::size_t(8));

        QCOMPARE(record::OpenForWriting(path.toStdString()).opening, record::Opening::Ready);
        QCOMPARE(SingleInt(path, "PRAGMA user_version"), record::SchemaVersion);
        QCOMPARE(ContentsOfVersionOne(path), before);
        QCOMPARE(SingleInt(path,
                           "SELECT count(*) FROM validation "
                           "WHERE mistake IS NOT NULL OR explanation IS NOT NULL"),
                 0);
        QCOMPARE(SingleInt(path, "SELECT count(*) FROM day_mistake"), 0);
        const QString made = folder.filePath(QStringLiteral("neuf.zorbelin"));
        QCOMPARE(record::OpenForWriting(made.toStdString()).opening, record::Opening::Ready);
        QCOMPARE(Columns(path), Columns(made));

        const help::Mistake& kind = help::Mistakes().front();
        {
            Recording recording(folder.path(), QStringLiteral("Léa"));
            PlayOneWithAMistake(recording.recorder, {&kind, "Pourquoi."});
            recording.Settle();
        }
        QCOMPARE(ContentsOfVersionOne(path).mid(0, 2), before.mid(0, 2));
        const std::vector<record::StoredValidation> stored =
            record::ReadValidations(path.toStdString());
        QCOMPARE(stored.size(), std::size_t(10));
        QCOMPARE(stored[8].mistake, std::optional<std::string>(kind.id));
        QCOMPARE(Sums(path), SumsMadeAgain(path));
    }

    // The upgrade is one transaction: when it fails part way (here, where
    // its new table should go, something of another's making stands), the
    // file is left byte for byte, and the pupil told as of any record that
    // cannot be written.
    void anUpgradeCutShortLeavesTheRecordAsItWas() {
        const QTemporaryDir folder;
        const QString path = record::Place{folder.path(), QStringLiteral("Léa")}.Path();
        QVERIFY(MakeRecordOfVersionOne(path));
        QVERIFY(testing::RunSql(path, "CREATE VIEW day_mistake AS SELECT 1 AS times"));
        const QByteArray before = testing::Bytes(path);
        QStringList told;
        {
            Recording recording(folder.path(), QStringLiteral("Léa"));
            PlayOne(recording.recorder, "6x+15");
            recording.Settle();
            told = recording.told;
        }
        QCOMPARE(told, QStringList{record::CannotWriteMessage(folder.path())});
        QCOMPARE(testing::Bytes(path), before);
        QCOMPARE(Entries(folder.path()), QStringList{QFileInfo(path).fileName()});
    }

    // What the help said of a refused row is kept with it, and only there.
    void theKindAndTheLineOfARefusalAreKept_data() {
        QTest::addColumn<QString>("event");
        QTest::addColumn<bool>("named");  // the help names a kind
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("mistake");  // "@": the kind named
        QTest::addColumn<QString>("explanation");
        QTest::newRow("a refusal explained") << "refused" << true << "Le signe de 3 est changé."
                                             << "@"
                                             << "Le signe de 3 est changé.";
        QTest::newRow("a refusal whose line names no kind")
            << "refused" << false << "Une ligne." << QString() << "Une ligne.";
        QTest::newRow("a refusal the help did not explain")
            << "unexplained" << false << QString() << QString() << QString();
        QTest::newRow("a row accepted")
            << "accepted" << true << "Une ligne." << QString() << QString();
        QTest::newRow("a row shown") << "shown" << false << QString() << QString() << QString();
    }
    void theKindAndTheLineOfARefusalAreKept() {
        QFETCH(QString, event);
        QFETCH(bool, named);
        QFETCH(QString, line);
        QFETCH(QString, mistake);
        QFETCH(QString, explanation);
        const help::Mistake& kind = help::Mistakes().back();
        const help::Explanation why{named ? &kind : nullptr, line.toStdString()};
        const QTemporaryDir folder;
        Recording recording(folder.path());
        recording.recorder.Started(Window::TwoProducts, 3, Mode::Choice, "(x+1)(2-x)-3(x+1)");
        const levels::Typed typed = {"(x+1)", "(2-x)", "-", "3"};
        if (event == u"refused") {
            recording.recorder.Validated(Window::TwoProducts, 0, typed, "Faux", &why);
        } else if (event == u"unexplained") {
            recording.recorder.Validated(Window::TwoProducts, 0, typed, "Faux", nullptr);
        } else if (event == u"accepted") {
            recording.recorder.Validated(Window::TwoProducts, 0, typed, std::nullopt, &why);
        } else {
            recording.recorder.RowShown(Window::TwoProducts, 0, typed);
        }
        recording.Settle();
        const std::vector<record::StoredValidation> stored =
            record::ReadValidations(recording.Path());
        QCOMPARE(stored.size(), std::size_t(1));
        const auto expected = [&kind](const QString& text) {
            return text.isNull() ? std::optional<std::string>()
                                 : std::optional<std::string>(text == u"@" ? std::string(kind.id)
                                                                           : text.toStdString());
        };
        QCOMPARE(stored[0].mistake, expected(mistake));
        QCOMPARE(stored[0].explanation, expected(explanation));
        QCOMPARE(stored[0].typed, typed);
    }

    // Each kind is summed per day and level as it is met, under its day and
    // under all days, as the sums made afresh from the rows.
    void kindsAreSummedPerDayAndLevel() {
        const QTemporaryDir folder;
        const help::Mistake& one = help::Mistakes()[0];
        const help::Mistake& other = help::Mistakes()[1];
        Recording recording(folder.path());
        PlayOneWithAMistake(recording.recorder, {&one, "Un."});
        PlayOneWithAMistake(recording.recorder, {&one, "Un."});
        recording.recorder.Started(Window::TwoProducts, 3, Mode::Choice, "(x+1)(2-x)-3(x+1)");
        recording.recorder.Validated(Window::TwoProducts, 0, {"a"}, "Faux", nullptr);
        const help::Explanation why{&other, "Deux."};
        recording.recorder.Validated(Window::TwoProducts, 0, {"b"}, "Faux", &why);
        recording.Settle();
        const QString today = QString::number(record::DayOf(record::Now()));
        const QString a = QString::fromUtf8(one.id.data(), qsizetype(one.id.size()));
        const QString b = QString::fromUtf8(other.id.data(), qsizetype(other.id.size()));
        QStringList expected = {"0|1|" + a + "|2", "0|3|" + b + "|1", today + "|1|" + a + "|2",
                                today + "|3|" + b + "|1"};
        expected.sort();
        QStringList kept = Rows(recording.place.Path(), "SELECT * FROM day_mistake");
        kept.sort();
        QCOMPARE(kept, expected);
        QCOMPARE(Sums(recording.place.Path()), SumsMadeAgain(recording.place.Path()));
    }

    // Whether a kind comes less often: its share of the exercises in the
    // later half of the last sittings against the earlier half.
    void aKindsTrend_data() {
        QTest::addColumn<int>("earlier");
        QTest::addColumn<int>("earlierExercises");
        QTest::addColumn<int>("later");
        QTest::addColumn<int>("laterExercises");
        QTest::addColumn<record::Trend>("trend");
        QTest::newRow("gone") << 4 << 10 << 0 << 10 << record::Trend::Rarer;
        QTest::newRow("three quarters of the share") << 4 << 10 << 6 << 20 << record::Trend::Rarer;
        QTest::newRow("just above") << 4 << 10 << 7 << 20 << record::Trend::AsOften;
        QTest::newRow("the same share") << 3 << 10 << 6 << 20 << record::Trend::AsOften;
        QTest::newRow("just below four thirds") << 3 << 10 << 7 << 20 << record::Trend::AsOften;
        QTest::newRow("four thirds") << 3 << 10 << 8 << 20 << record::Trend::MoreOften;
        QTest::newRow("new in the later half") << 0 << 10 << 1 << 10 << record::Trend::MoreOften;
        QTest::newRow("no exercise before") << 0 << 0 << 3 << 10 << record::Trend::TooSoon;
    }
    void aKindsTrend() {
        QFETCH(int, earlier);
        QFETCH(int, earlierExercises);
        QFETCH(int, later);
        QFETCH(int, laterExercises);
        QFETCH(record::Trend, trend);
        QCOMPARE(record::TrendOf(earlier, earlierExercises, later, laterExercises), trend);
    }

    // A row of the record reads as its window read it, the texts in their
    // boxes' places, whatever the exercise: every accepted form of every row
    // of exercises drawn at every level, against the catalogue's own reading
    // of that exercise.
    void aRowReadsAsOnScreen() {
        toolkit::Seed(1812);
        for (std::uint8_t level = levels::FirstLevel; level <= levels::LastLevel; ++level) {
            for (int draw = 0; draw < 100; ++draw) {
                const levels::Exercise exercise = levels::Draw(level);
                const std::vector<levels::Row> rows = levels::Rows(exercise);
                for (std::size_t row = 0; row < rows.size(); ++row) {
                    for (const levels::Typed& typed : rows[row].accepted) {
                        std::string expected = "= ";
                        for (const levels::Piece& piece : rows[row].reading) {
                            expected += piece.IsBox() ? typed[std::size_t(piece.box)] : piece.text;
                        }
                        const std::string read =
                            record::RowText({.level = level,
                                             .statement = levels::Statement(exercise),
                                             .row = row,
                                             .typed = {}},
                                            typed);
                        QVERIFY2(
                            read == expected,
                            qPrintable(QString::fromStdString(levels::Statement(exercise) + ": " +
                                                              read + " for " + expected)));
                    }
                }
            }
        }
        // A row the catalogue does not have: its texts one after another.
        QCOMPARE(
            record::RowText({.level = 12, .statement = "x", .row = 0, .typed = {}}, {"3", "(x+1)"}),
            std::string("= 3 (x+1)"));
    }

    // Reading a row draws aside: the pupil's next exercise is the one it
    // would have been.
    void readingARowLeavesTheDrawsAsTheyWere() {
        toolkit::Seed(7);
        const std::string next = levels::Statement(levels::Draw(8));
        toolkit::Seed(7);
        record::RowText({.level = 8, .statement = "6x+4-(3x+2)(5x+1)", .row = 0, .typed = {}},
                        {"-", "2", "(3x+2)"});
        QCOMPARE(levels::Statement(levels::Draw(8)), next);
    }

    // A journal that a ZORBELIN before codes left on the pupil's disk is
    // taken over and applied as it meant: its enums read as that program
    // numbered them.
    void aJournalOfTheFirstFormatIsTakenOver() {
        const QTemporaryDir folder;
        const QTemporaryDir journal;
        const QString pupil = QStringLiteral("Léa");
        const QString path = record::Place{folder.path(), pupil}.Path();
        const QString left = journal.filePath(QStringLiteral("journal-4242-1000.sqlite"));
        QVERIFY(WriteFirstFormatJournal(left, path.toStdString()));
        {
            Recording recording(folder.path(), pupil, journal.path());
            recording.Settle();
        }
        const std::vector<record::StoredValidation> stored =
            record::ReadValidations(path.toStdString());
        QCOMPARE(stored.size(), std::size_t(2));
        QCOMPARE(stored[0].statement, std::string("(x+1)²+(x+1)(2-x)"));
        QCOMPARE(stored[0].level, 4);
        QCOMPARE(stored[0].mode, std::string("increasing"));
        QCOMPARE(stored[0].ending, std::string("replaced"));
        QCOMPARE(stored[0].typed, (levels::Typed{"(x+1)", "(x+1)", "-", "(2-x)"}));
        QCOMPARE(stored[0].message, std::optional<std::string>("Faux"));
        QCOMPARE(stored[1].attempt, 2);
        QCOMPARE(stored[1].message, std::optional<std::string>());
        QCOMPARE(SingleInt(path,
                           "SELECT count(*) FROM sitting WHERE machine = 'salle-3' AND "
                           "started = 1000 AND ended = 6000"),
                 1);
        QVERIFY(!QFileInfo::exists(left));
    }

    // The journal keeps each enum as the record's code, never as its
    // position: whatever order the enums come to, a journal means the same.
    void aJournalKeepsCodes() {
        const QTemporaryDir folder;
        using Kind = record::Change::Kind;
        const record::SittingKey sitting{.pupil = "Léa", .machine = "salle-12", .started = 1000};
        std::vector<record::Change> changes;
        for (const Kind kind : {Kind::BeginSitting, Kind::StartExercise, Kind::AddValidation,
                                Kind::EndExercise, Kind::EndSitting}) {
            for (const Mode mode : {Mode::Choice, Mode::Random, Mode::Increasing}) {
                for (const Ending ending :
                     {Ending::Solved, Ending::Replaced, Ending::LeftForHome, Ending::Closed}) {
                    changes.push_back({.kind = kind,
                                       .record = "Léa.zorbelin",
                                       .sitting = sitting,
                                       .exercise = {.started = 2000,
                                                    .level = 5,
                                                    .mode = mode,
                                                    .statement = "(x+1)²-(x+1)(2-x)"},
                                       .row = 1,
                                       .attempt = 2,
                                       .typed = {"(x+1)", ""},
                                       .message = "Faux",
                                       .mistake = "un-identifiant-d-une-version-future",
                                       .explanation = "Pourquoi.",
                                       .ending = ending,
                                       .at = 3000});
                }
            }
        }
        QString file;
        {
            record::Journal journal(folder.path().toStdString());
            QVERIFY(journal.Keep(changes));
            file = QString::fromStdString(journal.Path());
        }
        QVERIFY(QFileInfo(file).fileName().startsWith(QStringLiteral("changes-")));
        const QStringList codes = Rows(file,
                                       "SELECT DISTINCT kind || ' ' || mode || ' ' || ending "
                                       "FROM change WHERE id <= 4 OR id % 12 = 0 ORDER BY id");
        QCOMPARE(codes,
                 (QStringList{"begin-sitting choice solved", "begin-sitting choice replaced",
                              "begin-sitting choice home", "begin-sitting choice closed",
                              "begin-sitting increasing closed", "start-exercise increasing closed",
                              "add-validation increasing closed", "end-exercise increasing closed",
                              "end-sitting increasing closed"}));
        record::Journal next(folder.path().toStdString());
        const std::vector<record::Kept> taken = next.TakeOverLeftBehind();
        QCOMPARE(taken.size(), changes.size());
        for (std::size_t i = 0; i < changes.size(); ++i) {
            const record::Change& a = changes[i];
            const record::Change& b = taken[i].change;
            QVERIFY(a.kind == b.kind && a.exercise.mode == b.exercise.mode &&
                    a.ending == b.ending && a.typed == b.typed && a.message == b.message &&
                    a.mistake == b.mistake && a.explanation == b.explanation &&
                    a.record == b.record && a.sitting.pupil == b.sitting.pupil &&
                    a.exercise.statement == b.exercise.statement && a.row == b.row &&
                    a.attempt == b.attempt && a.at == b.at);
        }
        QVERIFY(!QFileInfo::exists(file));
    }

    // A journal of a newer ZORBELIN is that program's to read: left as it is.
    void aJournalOfANewerZorbelinIsLeft() {
        const QTemporaryDir folder;
        const QTemporaryDir journal;
        const QString newer = journal.filePath(QStringLiteral("changes-4242-1000.sqlite"));
        QVERIFY(testing::RunSql(newer,
                                "CREATE TABLE change(id INTEGER PRIMARY KEY, what TEXT);"
                                "INSERT INTO change(what) VALUES ('à venir');"
                                "PRAGMA user_version = 3;"));
        const QByteArray before = testing::Bytes(newer);
        {
            Recording recording(folder.path(), QStringLiteral("Léa"), journal.path());
            PlayOne(recording.recorder, "6x+15");
            recording.Settle();
            QVERIFY(recording.told.isEmpty());
        }
        QCOMPARE(testing::Bytes(newer), before);
        QCOMPARE(Entries(journal.path()), QStringList{QFileInfo(newer).fileName()});
    }

    // The training goes on, the pupil is told once, and what was done waits
    // for the folder to come back.
    void aFolderThatCannotBeWrittenIsTriedAgain_data() {
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("read-only") << true;
        QTest::newRow("gone") << false;
    }
    void aFolderThatCannotBeWrittenIsTriedAgain() {
        QFETCH(bool, readOnly);
        const QTemporaryDir parent;
        const QString folder = parent.filePath(QStringLiteral("classe"));
        std::optional<testing::UnwritableFolder> unwritable;
        if (readOnly) {
            QVERIFY(QDir().mkdir(folder));
            unwritable.emplace(folder);
            if (!unwritable->Made()) {
                QSKIP("this file system can make no folder unwritable");
            }
        } else {
            // Gone: where the folder was, a file stands, so none can be made.
            QFile standIn(folder);
            QVERIFY(standIn.open(QIODevice::WriteOnly));
        }
        Recording recording(folder);
        for (int i = 0; i < 3; ++i) {
            PlayOne(recording.recorder, "6x+" + std::to_string(i));
        }
        recording.Settle();
        // A class folder is the teacher's to make: one mistyped or gone is
        // said so, and not made.
        const QString told =
            readOnly ? record::CannotWriteMessage(folder) : record::NoClassFolderMessage(folder);
        QCOMPARE(recording.told, QStringList{told});

        if (readOnly) {
            unwritable->Release();
        } else {
            QVERIFY(QFile::remove(folder));
        }
        if (!readOnly) {
            QVERIFY(QDir().mkdir(folder));
        }
        PlayOne(recording.recorder, "6x+3");
        QTRY_COMPARE(record::ReadValidations(recording.Path()).size(), std::size_t(12));
        recording.Settle();
        QCOMPARE(recording.told, (QStringList{told, record::WrittenAgainMessage(folder)}));
        QCOMPARE(SingleInt(recording.place.Path(), "SELECT count(*) FROM sitting"), 1);
    }

    // The class folder read-only for a while, under a record that exists
    // (a large one) and under one that does not yet: the pupil plays on, is
    // told once, quits and hears that the work waits on this computer; the
    // folder comes back, and the next start writes every row. Tried again
    // and again meanwhile, the record is never read whole.
    void anOutageLosesNothingAndCostsLittle_data() {
        QTest::addColumn<bool>("existing");
        QTest::newRow("a record of 20,000 rows") << true;
        QTest::newRow("a record still to make") << false;
    }
    void anOutageLosesNothingAndCostsLittle() {
        QFETCH(bool, existing);
        const QTemporaryDir folder;
        const QTemporaryDir journal;
        const QString pupil = QStringLiteral("Léa Dupont");
        const QString path = record::Place{folder.path(), pupil}.Path();
        std::size_t rows = 0;
        if (existing) {
            QVERIFY(
                testing::WriteSitting(path.toStdString(), pupil.toStdString(),
                                      {{1, Mode::Choice, 1000, 2000, Ending::Solved, {{0, ""}}}}));
            QVERIFY(testing::RunSql(
                path,
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
                "INSERT INTO validation(exercise, row, attempt, typed, at) "
                "SELECT 1, 0, i + 1, '[\"' || hex(randomblob(200)) || '\"]', 3000 FROM n"));
            rows = record::ReadValidations(path.toStdString()).size();
        }
        QStringList toldFirst;
        QString onLeaving;
        {
            // Still unwritable when the program ends, as when the pupil quits.
            std::optional<testing::UnwritableFolder> unwritable;
            Recording recording(folder.path(), pupil, journal.path());
            if (existing) {
                PlayOne(recording.recorder, "6x+15");
                recording.Settle();
                rows += 3;
            }
            unwritable.emplace(folder.path());
            if (!unwritable->Made()) {
                QSKIP("this file system can make no folder unwritable");
            }
            const std::uint64_t readBefore = BytesRead();
            for (int i = 0; i < 4; ++i) {
                PlayOne(recording.recorder, "4x+" + std::to_string(i));
            }
            QTRY_VERIFY(recording.recorder.Retries() >= 10);
            const std::uint64_t read = BytesRead() - readBefore;
            const std::uint64_t retries = recording.recorder.Retries();
            qInfo("outage: %llu bytes read in %llu retries, %llu a retry; the record is %lld bytes",
                  static_cast<unsigned long long>(read), static_cast<unsigned long long>(retries),
                  static_cast<unsigned long long>(read / retries),
                  static_cast<long long>(QFileInfo(path).size()));
            if (existing) {
                QVERIFY2(read < std::uint64_t(QFileInfo(path).size()) / 4,
                         qPrintable(QString::number(read)));
            }
            recording.Settle();
            toldFirst = recording.told;
            onLeaving = recording.recorder.OnLeaving();
        }
        QCOMPARE(toldFirst, QStringList{record::CannotWriteMessage(folder.path())});
        QCOMPARE(onLeaving, record::KeptOnThisComputerMessage(folder.path()));
        QCOMPARE(record::ReadValidations(path.toStdString()).size(), rows);

        // Back, and started again.
        {
            Recording again(folder.path(), pupil, journal.path());
            again.Settle();
            QCOMPARE(record::ReadValidations(path.toStdString()).size(), rows + 4 * 3);
            QVERIFY(again.told.isEmpty());
        }
        QCOMPARE(SingleInt(path, "SELECT count(*) FROM exercise WHERE ending = 'solved'"),
                 existing ? 6 : 4);
        // The sitting of the outage, and the one after, each whole.
        QCOMPARE(SingleInt(path, "SELECT count(*) FROM sitting WHERE ended IS NOT NULL"),
                 existing ? 3 : 2);
        QCOMPARE(QDir(journal.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // Another program holds the record locked: the pupil plays on, each
    // event kept on this computer at once, and the record is written when
    // the lock goes, never taken for another program's file.
    void aBusyRecordHoldsNobodyBack() {
        const QTemporaryDir folder;
        const QTemporaryDir journal;
        Recording recording(folder.path(), QStringLiteral("Léa"), journal.path());
        PlayOne(recording.recorder, "6x+15");
        recording.Settle();
        sqlite3* other = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(recording.place.Path()).constData(), &other),
                 SQLITE_OK);
        QCOMPARE(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        // Returns with the lock still held, in this thread: nothing here
        // waits for the record.
        PlayOne(recording.recorder, "4x+6");
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        recording.Settle();
        QCOMPARE(record::ReadValidations(recording.Path()).size(), std::size_t(6));
        QCOMPARE(Entries(folder.path()), QStringList{QFileInfo(recording.place.Path()).fileName()});
        QVERIFY(recording.told.isEmpty());
    }

    // A journal applied twice, as after a kill between the record's commit
    // and the journal's forgetting, changes the record once.
    void aChangeAppliedTwiceChangesTheRecordOnce() {
        const QTemporaryDir folder;
        const std::string path = folder.filePath(QStringLiteral("Léa.zorbelin")).toStdString();
        record::Opened opened = record::OpenForWriting(path);
        QVERIFY(opened.connection);
        record::Writer writer(std::move(opened.connection));
        const record::SittingKey sitting{.pupil = "Léa", .machine = "salle-12", .started = 1000};
        const record::ExerciseKey exercise{
            .started = 2000, .level = 1, .mode = Mode::Choice, .statement = "6x+15"};
        const levels::Typed typed{"3(2x+5)"};
        using Kind = record::Change::Kind;
        std::vector<record::Change> changes = {
            {.kind = Kind::BeginSitting, .record = path, .sitting = sitting, .at = 1000},
            {.kind = Kind::StartExercise,
             .record = path,
             .sitting = sitting,
             .exercise = exercise,
             .at = 2000},
            {.kind = Kind::AddValidation,
             .record = path,
             .sitting = sitting,
             .exercise = exercise,
             .row = 1,
             .attempt = 1,
             .typed = typed,
             .message = "Faux",
             .rowsTried = 2,
             .at = 3000},
            {.kind = Kind::EndExercise,
             .record = path,
             .sitting = sitting,
             .exercise = exercise,
             .ending = Ending::Solved,
             .at = 4000},
            {.kind = Kind::EndSitting, .record = path, .sitting = sitting, .at = 5000},
        };
        for (int time = 0; time < 2; ++time) {
            for (const record::Change& change : changes) {
                QVERIFY(writer.Apply(change));
            }
        }
        const QString file = QString::fromStdString(path);
        const char* days = "SELECT * FROM day_level ORDER BY day, level";
        const QStringList kept = Rows(file, days);
        QCOMPARE(SingleInt(file, "SELECT count(*) FROM sitting"), 1);
        QCOMPARE(SingleInt(file, "SELECT count(*) FROM exercise"), 1);
        QCOMPARE(SingleInt(file, "SELECT count(*) FROM validation"), 1);
        QCOMPARE(SingleInt(file, "SELECT times FROM day_message WHERE day = 0"), 1);
        QCOMPARE(SingleInt(file, "SELECT solved FROM day_level WHERE day = 0"), 1);
        QCOMPARE(SingleInt(file, "SELECT spent FROM day_level WHERE day = 0"), 2000);
        // The sums kept change by change are those made afresh.
        QVERIFY(record::SummariseByDay(*record::OpenForWriting(path).connection));
        QCOMPARE(Rows(file, days), kept);
    }

    // A long lesson grows the record, not the program: what the writer keeps
    // of the file in memory stays small, however much it has appended.
    void theWritersMemoryStaysFlatAsTheRecordGrows() {
        const QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Léa.zorbelin"));
        record::Opened opened = record::OpenForWriting(path.toStdString());
        QVERIFY(opened.connection);
        record::Writer writer(std::move(opened.connection));
        const std::optional<std::int64_t> sitting = writer.BeginSitting("Léa", "salle-12", 1000);
        QVERIFY(sitting);
        const std::optional<std::int64_t> exercise =
            writer.StartExercise(*sitting, 1, Mode::Choice, "6x+15", 2000);
        QVERIFY(exercise);
        // Rows as long as a box takes, so that a few hundred make megabytes.
        const levels::Typed typed{std::string(8000, '7'), std::string(8000, 'x')};
        std::int64_t settled = 0;
        constexpr int Rows = 300;
        for (int attempt = 1; attempt <= Rows; ++attempt) {
            QVERIFY(writer.AddValidation({.sitting = *sitting,
                                          .exercise = *exercise,
                                          .row = 0,
                                          .attempt = attempt,
                                          .typed = &typed,
                                          .message = "Faux",
                                          .shown = false,
                                          .at = 3000 + attempt,
                                          .rowsTried = 1,
                                          .rowsFirstRight = 0}));
            if (attempt == 10) {
                settled = sqlite3_memory_used();
            }
        }
        const qint64 appended = QFileInfo(path).size();
        QVERIFY2(appended > 4 << 20, qPrintable(QString::number(appended)));
        const std::int64_t grown = sqlite3_memory_used() - settled;
        QVERIFY2(grown < 512 << 10, qPrintable(QStringLiteral("%1 bytes more in SQLite after %2 "
                                                              "bytes appended")
                                                   .arg(grown)
                                                   .arg(appended)));
    }

    // The same pupil on two machines with one home folder.
    void twoProgramsWritingOneRecordKeepEveryRow() {
        const QTemporaryDir folder;
        constexpr int Exercises = 15;
        std::array<QProcess, 2> writers;
        for (std::size_t i = 0; i < writers.size(); ++i) {
            writers[i].setProcessChannelMode(QProcess::ForwardedChannels);
            writers[i].start(QStringLiteral(ZORBELIN_RECORD_WRITER),
                             {folder.path(), QStringLiteral("Léa"), QString::number(Exercises),
                              QStringLiteral("poste-%1").arg(i + 1)});
        }
        for (QProcess& writer : writers) {
            QVERIFY(writer.waitForFinished(120000));
            QCOMPARE(writer.exitCode(), 0);
        }
        const std::string path =
            record::Place{folder.path(), QStringLiteral("Léa")}.Path().toStdString();
        const std::vector<record::StoredValidation> stored = record::ReadValidations(path);
        QCOMPARE(stored.size(), std::size_t(2 * Exercises * 3));
        QSet<QString> texts;
        for (const record::StoredValidation& validation : stored) {
            texts.insert(QString::fromStdString(validation.typed.at(0)));
        }
        for (int machine = 1; machine <= 2; ++machine) {
            for (int i = 0; i < Exercises; ++i) {
                for (const char* step : {"a", "b", "c"}) {
                    const QString text = QStringLiteral("poste-%1-%2-%3")
                                             .arg(machine)
                                             .arg(i)
                                             .arg(QLatin1String(step));
                    QVERIFY2(texts.contains(text), qPrintable(text));
                }
            }
        }
        const QString file = QString::fromStdString(path);
        QCOMPARE(SingleInt(file, "SELECT count(*) FROM sitting WHERE ended IS NOT NULL"), 2);
        QCOMPARE(SingleInt(file, "SELECT count(*) FROM exercise WHERE ending = 'solved'"),
                 2 * Exercises);
        // A rollback journal, gone with each commit: no WAL beside the record.
        QCOMPARE(Entries(folder.path()), QStringList{QFileInfo(file).fileName()});
    }

    // The file begins with the name's letters and digits, for the teacher who
    // looks in the folder; eight digits of the whole name follow.
    void aPupilsNameMakesASafeFileName_data() {
        QTest::addColumn<QString>("pupil");
        QTest::addColumn<QString>("begins");
        QTest::newRow("first and last name") << "Léa Dupont"
                                             << "Léa-Dupont_";
        QTest::newRow("the way up") << "../../etc/passwd"
                                    << "etc-passwd_";
        QTest::newRow("an absolute path") << "/root/.bashrc"
                                          << "root-bashrc_";
        QTest::newRow("dots alone") << ".."
                                    << "eleve_";
        QTest::newRow("nothing") << ""
                                 << "eleve_";
        QTest::newRow("emoji only") << "😀😀"
                                    << "eleve_";
        QTest::newRow("backslashes and quotes") << "a\\b\"c'd"
                                                << "a-b-c-d_";
        QTest::newRow("control characters") << "a\tb\nc\x01"
                                            << "a-b-c_";
        QTest::newRow("accents, decomposed") << "Le\u0301a"
                                             << "Léa_";
        QTest::newRow("another alphabet") << "Ελένη Παπά"
                                          << "Ελένη-Παπά_";
        QTest::newRow("long") << QString(300, u'x') << QString(48, u'x') + "_";
    }
    void aPupilsNameMakesASafeFileName() {
        QFETCH(QString, pupil);
        QFETCH(QString, begins);
        const QString file = record::FileNameFor(pupil);
        QVERIFY2(file.startsWith(begins), qPrintable(file));
        static const QRegularExpression digits(QStringLiteral("^_[0-9a-f]{8}\\.zorbelin$"));
        QVERIFY2(digits.match(file.mid(begins.size() - 1)).hasMatch(), qPrintable(file));
        const record::Place place{folder_.path(), pupil};
        QCOMPARE(QFileInfo(place.Path()).absolutePath(),
                 QFileInfo(folder_.path()).absoluteFilePath());
        // The same name, as the system gives it decomposed, has the same file.
        QCOMPARE(record::FileNameFor(pupil.normalized(QString::NormalizationForm_D)), file);
    }

    // Names that differ only by punctuation, case or blanks, or that clean
    // down to nothing, are pupils of their own: each has a file, even on a
    // network folder that ignores case, and the class report a line each.
    void namesAlikeAreNeverMerged() {
        const QStringList pupils = {"Léa Dupont", "Léa-Dupont", "léa dupont", "Léa  Dupont",
                                    "LÉA DUPONT", "..",         "😀😀",         "😀",
                                    "Élève",      "eleve"};
        QSet<QString> files;
        for (const QString& pupil : pupils) {
            files.insert(record::FileNameFor(pupil).toLower());
        }
        QCOMPARE(files.size(), pupils.size());

        const QTemporaryDir folder;
        for (const QString& pupil : pupils) {
            Recording recording(folder.path(), pupil);
            PlayOne(recording.recorder, "6x+15");
        }
        const auto report = record::ReadClass(folder.path().toStdString(), 0, {});
        QVERIFY(std::holds_alternative<record::ClassReport>(report));
        QStringList named;
        for (const record::Summary& summary : std::get<record::ClassReport>(report).pupils) {
            QCOMPARE(summary.Solved(), 1);
            named << QString::fromStdString(summary.pupil);
        }
        QStringList expected = pupils;
        named.sort();
        expected.sort();
        QCOMPARE(named, expected);
    }

    // A record named as an older ZORBELIN named them goes on under its new
    // name when it is the pupil's alone; one that holds another name is left.
    void aRecordUnderItsEarlierNameGoesOn_data() {
        QTest::addColumn<QString>("writtenBy");
        QTest::addColumn<bool>("takenOver");
        QTest::newRow("the pupil's own") << "Léa Dupont" << true;
        QTest::newRow("another pupil's") << "Léa-Dupont" << false;
    }
    void aRecordUnderItsEarlierNameGoesOn() {
        QFETCH(QString, writtenBy);
        QFETCH(bool, takenOver);
        const QTemporaryDir folder;
        const QString earlier = folder.filePath(record::EarlierFileNameFor(writtenBy));
        QCOMPARE(QFileInfo(earlier).fileName(), QStringLiteral("Léa-Dupont.zorbelin"));
        QVERIFY(testing::WriteSitting(earlier.toStdString(), writtenBy.toStdString(),
                                      {{2, Mode::Choice, 1000, 2000, Ending::Solved, {{0, ""}}}}));
        {
            Recording recording(folder.path(), QStringLiteral("Léa Dupont"));
            PlayOne(recording.recorder, "6x+15");
        }
        const QString now = record::Place{folder.path(), QStringLiteral("Léa Dupont")}.Path();
        QCOMPARE(QFileInfo::exists(earlier), !takenOver);
        QCOMPARE(record::ReadValidations(now.toStdString()).size(), std::size_t(takenOver ? 4 : 3));
        if (!takenOver) {
            QCOMPARE(record::ReadValidations(earlier.toStdString()).size(), std::size_t(1));
        }
    }

  private:
    QTemporaryDir folder_;
};

QTEST_GUILESS_MAIN(TestRecord)
#include "tst_record.moc"
