#include "record/database.h"

#include "record/sql.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace record {
namespace {

using sql::Check;
using sql::Exec;
using sql::SqlError;
using sql::Statement;

constexpr mode_t RecordFileMode = 0640;

// How long a write waits for another ZORBELIN writing the same record (the
// same pupil on another machine) before the recorder tries again later.
constexpr int BusyWaitMs = 5000;

// Every table of the schema at SchemaVersion. Times are milliseconds since
// 1970 UTC; a time left empty is an end that never came (a program killed):
// the readers take last_at instead.
constexpr std::string_view Schema = R"(
CREATE TABLE sitting(
    id INTEGER PRIMARY KEY,
    pupil TEXT NOT NULL,
    machine TEXT NOT NULL,
    started INTEGER NOT NULL,
    ended INTEGER,
    last_at INTEGER NOT NULL
);
CREATE TABLE exercise(
    id INTEGER PRIMARY KEY,
    sitting INTEGER NOT NULL REFERENCES sitting(id),
    level INTEGER NOT NULL,
    mode TEXT NOT NULL,
    statement TEXT NOT NULL,
    started INTEGER NOT NULL,
    ended INTEGER,
    ending TEXT,
    last_at INTEGER NOT NULL,
    helped INTEGER NOT NULL DEFAULT 0,
    rows_tried INTEGER NOT NULL DEFAULT 0,
    rows_first_right INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX exercise_started ON exercise(started);
CREATE INDEX exercise_sitting ON exercise(sitting);
CREATE TABLE validation(
    id INTEGER PRIMARY KEY,
    exercise INTEGER NOT NULL REFERENCES exercise(id),
    row INTEGER NOT NULL,
    attempt INTEGER NOT NULL,
    typed TEXT NOT NULL,
    message TEXT,
    shown INTEGER NOT NULL DEFAULT 0,
    at INTEGER NOT NULL,
    mistake TEXT,
    explanation TEXT
);
CREATE INDEX validation_exercise ON validation(exercise);
CREATE TABLE day_level(
    day INTEGER NOT NULL,
    level INTEGER NOT NULL,
    played INTEGER NOT NULL,
    solved INTEGER NOT NULL,
    spent INTEGER NOT NULL,
    helped INTEGER NOT NULL,
    increasing INTEGER NOT NULL,
    tried0 INTEGER NOT NULL, tried1 INTEGER NOT NULL,
    tried2 INTEGER NOT NULL, tried3 INTEGER NOT NULL,
    right0 INTEGER NOT NULL, right1 INTEGER NOT NULL,
    right2 INTEGER NOT NULL, right3 INTEGER NOT NULL,
    first INTEGER NOT NULL,
    last INTEGER NOT NULL,
    PRIMARY KEY(day, level)
) WITHOUT ROWID;
CREATE TABLE day_message(
    day INTEGER NOT NULL,
    message TEXT NOT NULL,
    times INTEGER NOT NULL,
    PRIMARY KEY(day, message)
) WITHOUT ROWID;
)";

// Per day and level, how often each kind of mistake was met: since version 2,
// in a record made new and in one brought forward alike.
constexpr std::string_view DayMistakeTable = R"(
CREATE TABLE day_mistake(
    day INTEGER NOT NULL,
    level INTEGER NOT NULL,
    mistake TEXT NOT NULL,
    times INTEGER NOT NULL,
    PRIMARY KEY(day, level, mistake)
) WITHOUT ROWID;
)";

// The exercises summed up per day and level, the messages per day and the
// kinds of mistake per day and level, as the writer keeps day_level,
// day_message and day_mistake with each event: the day is the local date the
// exercise started on, and day 0 holds the sums of all days.
constexpr std::string_view SummariseDays = R"(
DELETE FROM day_level;
INSERT INTO day_level
SELECT CAST(strftime('%Y%m%d', started / 1000, 'unixepoch', 'localtime') AS INTEGER) AS day,
       level, count(*), sum(ending IS 'solved'), sum(coalesce(ended, last_at) - started),
       sum(helped != 0), sum(mode = 'increasing'),
       sum(rows_tried & 1), sum(rows_tried >> 1 & 1), sum(rows_tried >> 2 & 1),
       sum(rows_tried >> 3 & 1),
       sum(rows_first_right & 1), sum(rows_first_right >> 1 & 1),
       sum(rows_first_right >> 2 & 1), sum(rows_first_right >> 3 & 1),
       min(started), max(last_at)
FROM exercise GROUP BY day, level;
INSERT INTO day_level
SELECT 0, level, sum(played), sum(solved), sum(spent), sum(helped), sum(increasing),
       sum(tried0), sum(tried1), sum(tried2), sum(tried3),
       sum(right0), sum(right1), sum(right2), sum(right3), min(first), max(last)
FROM day_level GROUP BY level;
DELETE FROM day_message;
INSERT INTO day_message
SELECT CAST(strftime('%Y%m%d', e.started / 1000, 'unixepoch', 'localtime') AS INTEGER) AS day,
       v.message, count(*)
FROM validation AS v JOIN exercise AS e ON e.id = v.exercise
WHERE v.message IS NOT NULL GROUP BY day, v.message;
INSERT INTO day_message SELECT 0, message, sum(times) FROM day_message GROUP BY message;
DELETE FROM day_mistake;
INSERT INTO day_mistake
SELECT CAST(strftime('%Y%m%d', e.started / 1000, 'unixepoch', 'localtime') AS INTEGER) AS day,
       e.level, v.mistake, count(*)
FROM validation AS v JOIN exercise AS e ON e.id = v.exercise
WHERE v.mistake IS NOT NULL GROUP BY day, e.level, v.mistake;
INSERT INTO day_mistake
SELECT 0, level, mistake, sum(times) FROM day_mistake GROUP BY level, mistake;
)";

std::int64_t SingleInt(sqlite3* db, std::string_view sql) {
    Statement statement(db, sql);
    return statement.Step() ? statement.Int(0) : 0;
}

bool IsDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool IsBusy(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// "2026-12-17-101503", local time, for a file name.
std::string Stamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y-%m-%d-%H%M%S", &local);
    return text.data();
}

// Renames the file, and its journal when there is one, out of the record's
// way: "Léa.zorbelin" becomes "Léa.zorbelin.mis-de-cote-2026-12-17-101503".
// Nothing of it is deleted. Empty when the rename failed.
std::optional<std::string> MoveAside(const std::string& path) {
    namespace fs = std::filesystem;
    const std::string base = path + ".mis-de-cote-" + Stamp();
    std::string target = base;
    std::error_code error;
    for (int again = 2; fs::exists(target, error) || fs::exists(target + "-journal", error);
         ++again) {
        target = base + "-" + std::to_string(again);
    }
    fs::rename(path, target, error);
    if (error) {
        return std::nullopt;
    }
    // A journal left beside a file belongs to it: SQLite would otherwise
    // play it back into the new record.
    if (fs::exists(path + "-journal", error)) {
        fs::rename(path + "-journal", target + "-journal", error);
    }
    return target;
}

std::unique_ptr<Connection> Open(const std::string& path, int flags) {
    sqlite3* handle = nullptr;
    const int result =
        sqlite3_open_v2(path.c_str(), &handle, flags | SQLITE_OPEN_NOFOLLOW, nullptr);
    auto connection = std::make_unique<Connection>(handle);
    Check(handle, result);
    sqlite3_extended_result_codes(handle, 1);
    sqlite3_busy_timeout(handle, BusyWaitMs);
    return connection;
}

// Brings a record of an older schema forward, inside the caller's
// transaction, one version at a time: a failure anywhere leaves the file as
// it was. Every row stays as it is; what a version adds is empty or NULL in
// the rows written before it.
void Migrate(sqlite3* db, std::int64_t from) {
    if (from < 2) {
        // Columns added last, as SQLite adds them without rewriting a row:
        // a record brought forward has the columns of a record made new.
        Exec(db,
             "ALTER TABLE validation ADD COLUMN mistake TEXT;"
             "ALTER TABLE validation ADD COLUMN explanation TEXT;");
        Exec(db, DayMistakeTable);
    }
}

enum class Found { Ours, Empty, Foreign, Newer };

// One statement, so one read of the file: a ZORBELIN making the record
// meanwhile is seen before it began or after it ended, never with its
// tables made and its application id not yet read.
Found Inspect(sqlite3* db) {
    Statement look(db, R"(
        SELECT (SELECT application_id FROM pragma_application_id),
               (SELECT user_version FROM pragma_user_version),
               (SELECT count(*) FROM sqlite_schema))");
    if (!look.Step()) {
        return Found::Foreign;
    }
    const std::int64_t application = look.Int(0);
    const std::int64_t version = look.Int(1);
    if (application == ApplicationId) {
        return version > SchemaVersion ? Found::Newer : Found::Ours;
    }
    if (application == 0 && look.Int(2) == 0) {
        return Found::Empty;
    }
    return Found::Foreign;
}

// Makes an empty file a record, or brings an older one forward. Inside one
// write transaction, taken before looking again: two ZORBELINs starting on
// the same new file make the schema once.
void Prepare(sqlite3* db) {
    Exec(db, "BEGIN IMMEDIATE");
    try {
        const Found found = Inspect(db);
        if (found == Found::Empty) {
            Exec(db, Schema);
            Exec(db, DayMistakeTable);
            Exec(db, "PRAGMA application_id = " + std::to_string(ApplicationId));
            Exec(db, "PRAGMA user_version = " + std::to_string(SchemaVersion));
        } else if (found == Found::Ours) {
            const std::int64_t version = SingleInt(db, "PRAGMA user_version");
            if (version < SchemaVersion) {
                Migrate(db, version);
                Exec(db, "PRAGMA user_version = " + std::to_string(SchemaVersion));
            }
        }
        Exec(db, "COMMIT");
    } catch (...) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

std::string QuickCheck(sqlite3* db) {
    sqlite3_stmt* statement = nullptr;
    Check(db, sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &statement, nullptr));
    std::string verdict;
    const int result = sqlite3_step(statement);
    if (result == SQLITE_ROW) {
        verdict = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    sqlite3_finalize(statement);
    Check(db, result);
    return verdict;
}

// A new record's file, made before SQLite makes it with the umask's bits:
// the pupil writes it, the folder's group (the teacher's) reads it, and
// nobody else does. Left to SQLite when it cannot be made here.
void MakeRecordFile(const std::string& path) {
    const int file =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, RecordFileMode);
    if (file < 0) {
        return;
    }
    ::fchmod(file, RecordFileMode);
    ::close(file);
}

// What stands where the record should be, when it is not a file.
Opened::Obstacle ObstacleAt(const std::string& path, bool mayMakeFolder) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path folder = fs::path(path).parent_path();
    if (!folder.empty()) {
        if (mayMakeFolder) {
            fs::create_directories(folder, error);
        } else if (!fs::is_directory(folder, error)) {
            return Opened::Obstacle::NoFolder;
        }
    }
    const fs::file_status status = fs::symlink_status(path, error);
    if (fs::is_symlink(status)) {
        return Opened::Obstacle::Link;
    }
    if (fs::is_directory(status)) {
        return Opened::Obstacle::Folder;
    }
    if (status.type() == fs::file_type::not_found) {
        MakeRecordFile(path);
    }
    return Opened::Obstacle::None;
}

Opened OpenOnce(const std::string& path, const OpenRequest& request, bool mayMoveAside) {
    Opened opened;
    opened.obstacle = ObstacleAt(path, request.mayMakeFolder);
    if (opened.obstacle != Opened::Obstacle::None) {
        return opened;
    }
    bool damaged = false;
    try {
        std::unique_ptr<Connection> connection =
            Open(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        sqlite3* db = connection->handle;
        if (sqlite3_db_readonly(db, "main") == 1) {
            opened.detail = "read-only";
            return opened;
        }
        // A rollback journal, as a network folder needs (WAL wants shared
        // memory that such folders do not give); every commit synced, so that
        // even a power cut keeps what was committed.
        Exec(db, "PRAGMA journal_mode = DELETE");
        Exec(db, "PRAGMA synchronous = FULL");
        switch (Inspect(db)) {
            case Found::Newer:
                opened.opening = Opening::Newer;
                return opened;
            case Found::Foreign:
                damaged = true;
                break;
            case Found::Ours:
                damaged = request.checkWhole && QuickCheck(db) != "ok";
                break;
            case Found::Empty:
                break;
        }
        if (!damaged) {
            Prepare(db);
            if (Inspect(db) == Found::Ours) {
                opened.opening = Opening::Ready;
                opened.connection = std::move(connection);
                return opened;
            }
            damaged = Inspect(db) == Found::Foreign;
            if (!damaged) {
                opened.opening = Opening::Newer;
                return opened;
            }
        }
    } catch (const SqlError& failure) {
        opened.detail = failure.what();
        if (IsBusy(failure.code)) {
            opened.opening = Opening::Busy;
            return opened;
        }
        if (!IsDamage(failure.code)) {
            return opened;
        }
        damaged = true;
    }
    if (!mayMoveAside) {
        return opened;
    }
    const std::optional<std::string> movedTo = MoveAside(path);
    if (!movedTo) {
        opened.detail = "cannot move aside";
        return opened;
    }
    Opened fresh = OpenOnce(path, request, false);
    fresh.movedAside = movedTo;
    return fresh;
}

}  // namespace

Connection::~Connection() {
    sqlite3_close_v2(handle);
}

Time Now() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int DayOf(Time time) {
    const std::time_t seconds = time / 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

bool SummariseByDay(Connection& connection) {
    try {
        Exec(connection.handle, SummariseDays);
        return true;
    } catch (const SqlError&) {
        return false;
    }
}

std::string JsonArray(const levels::Typed& texts) {
    static constexpr char Hex[] = "0123456789abcdef";
    std::string json = "[";
    for (std::size_t i = 0; i < texts.size(); ++i) {
        json += i ? ",\"" : "\"";
        for (const char c : texts[i]) {
            const auto byte = static_cast<unsigned char>(c);
            if (c == '"' || c == '\\') {
                json += '\\';
                json += c;
            } else if (byte < 0x20) {
                json += "\\u00";
                json += Hex[byte >> 4];
                json += Hex[byte & 0xf];
            } else {
                json += c;
            }
        }
        json += '"';
    }
    return json + "]";
}

Opened OpenForWriting(const std::string& path, const OpenRequest& request) {
    return OpenOnce(path, request, true);
}

bool TakeOver(const std::string& from, const std::string& to, const std::string& pupil) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (fs::exists(fs::symlink_status(to, error)) ||
        !fs::is_regular_file(fs::symlink_status(from, error))) {
        return false;
    }
    {
        auto [readable, connection] = OpenForReading(from);
        if (readable != Readable::Yes) {
            return false;
        }
        try {
            Statement others(connection->handle,
                             "SELECT count(*), count(*) FILTER (WHERE pupil != ?1) FROM sitting");
            others.Bind(pupil);
            if (!others.Step() || others.Int(0) == 0 || others.Int(1) != 0) {
                return false;
            }
        } catch (const SqlError&) {
            return false;
        }
    }
    // link() and not rename(): a record made meanwhile under the new name is
    // never replaced.
    if (::link(from.c_str(), to.c_str()) != 0) {
        // Some network folders make no hard links: a rename, after a last look.
        if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS) {
            return false;
        }
        if (fs::exists(fs::symlink_status(to, error))) {
            return false;
        }
        fs::rename(from, to, error);
        return !error;
    }
    fs::remove(from, error);
    return true;
}

struct Writer::Statements {
    explicit Statements(sqlite3* db)
        : beginSitting(db,
                       "INSERT INTO sitting(pupil, machine, started, last_at) VALUES (?1, ?2, ?3, "
                       "?3)"),
          endSitting(db, "UPDATE sitting SET ended = ?2, last_at = ?2 WHERE id = ?1"),
          touchSitting(db, "UPDATE sitting SET last_at = max(last_at, ?2) WHERE id = ?1"),
          startExercise(db,
                        "INSERT INTO exercise(sitting, level, mode, statement, started, last_at) "
                        "VALUES (?1, ?2, ?3, ?4, ?5, ?5)"),
          addValidation(db,
                        "INSERT INTO validation(exercise, row, attempt, typed, message, shown, at, "
                        "mistake, explanation) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)"),
          countValidation(db,
                          "UPDATE exercise SET last_at = ?2, rows_tried = ?3, "
                          "rows_first_right = ?4, helped = helped OR ?5 WHERE id = ?1"),
          endExercise(db,
                      "UPDATE exercise SET ended = ?2, last_at = ?2, ending = ?3 WHERE id = ?1"),
          exerciseSoFar(db,
                        "SELECT level, started, last_at, rows_tried, rows_first_right, helped "
                        "FROM exercise WHERE id = ?1"),
          addToDay(db, R"(
              INSERT INTO day_level VALUES
                  (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?16)
              ON CONFLICT(day, level) DO UPDATE SET
                  played = played + excluded.played, solved = solved + excluded.solved,
                  spent = spent + excluded.spent, helped = helped + excluded.helped,
                  increasing = increasing + excluded.increasing,
                  tried0 = tried0 + excluded.tried0, tried1 = tried1 + excluded.tried1,
                  tried2 = tried2 + excluded.tried2, tried3 = tried3 + excluded.tried3,
                  right0 = right0 + excluded.right0, right1 = right1 + excluded.right1,
                  right2 = right2 + excluded.right2, right3 = right3 + excluded.right3,
                  first = min(first, excluded.first), last = max(last, excluded.last))"),
          addMessage(db,
                     "INSERT INTO day_message VALUES (?1, ?2, 1) "
                     "ON CONFLICT(day, message) DO UPDATE SET times = times + 1"),
          addMistake(db,
                     "INSERT INTO day_mistake VALUES (?1, ?2, ?3, 1) "
                     "ON CONFLICT(day, level, mistake) DO UPDATE SET times = times + 1"),
          findSitting(db,
                      "SELECT id FROM sitting WHERE started = ?3 AND pupil = ?1 AND machine = ?2 "
                      "ORDER BY id LIMIT 1"),
          findExercise(db,
                       "SELECT id FROM exercise WHERE started = ?2 AND sitting = ?1 AND level = ?3 "
                       "AND mode = ?4 AND statement = ?5 ORDER BY id DESC LIMIT 1"),
          findValidation(
              db, "SELECT 1 FROM validation WHERE exercise = ?1 AND row = ?2 AND attempt = ?3"),
          exerciseEnded(db, "SELECT ended IS NOT NULL FROM exercise WHERE id = ?1") {}

    Statement beginSitting;
    Statement endSitting;
    Statement touchSitting;
    Statement startExercise;
    Statement addValidation;
    Statement countValidation;
    Statement endExercise;
    Statement exerciseSoFar;
    Statement addToDay;
    Statement addMessage;
    Statement addMistake;
    Statement findSitting;
    Statement findExercise;
    Statement findValidation;
    Statement exerciseEnded;
};

namespace {

// The day under which day_level and day_message keep their sums of all days.
constexpr int AllDays = 0;

// What an event adds to its exercise's line of day_level.
struct DayDelta {
    int played = 0;
    int solved = 0;
    Time spent = 0;
    int helped = 0;
    int increasing = 0;
    unsigned tried = 0;  // rows newly validated, a bit each
    unsigned right = 0;  // rows newly right at the first try
    Time at = 0;
};

// The exercise as written before the event.
struct SoFar {
    int level;
    Time started;
    Time lastAt;
    unsigned tried;
    unsigned right;
    bool helped;
};

SoFar ReadSoFar(Statement& statement, std::int64_t exercise) {
    statement.Bind(exercise);
    if (!statement.Step()) {
        throw SqlError(SQLITE_NOTFOUND, "no such exercise");
    }
    const SoFar soFar{int(statement.Int(0)),      statement.Int(1),
                      statement.Int(2),           unsigned(statement.Int(3)),
                      unsigned(statement.Int(4)), statement.Int(5) != 0};
    statement.Run();
    return soFar;
}

void AddToOneDay(Statement& statement, int day, int level, const DayDelta& delta);

// Adds to the exercise's day, and to all days.
void AddToDay(Statement& statement, int level, Time started, const DayDelta& delta) {
    for (const int day : {DayOf(started), AllDays}) {
        AddToOneDay(statement, day, level, delta);
    }
}

void AddToOneDay(Statement& statement, int day, int level, const DayDelta& delta) {
    const auto bit = [](unsigned mask, int row) { return int(mask >> row & 1U); };
    statement
        .Bind(day, level, delta.played, delta.solved, delta.spent, delta.helped, delta.increasing,
              bit(delta.tried, 0), bit(delta.tried, 1), bit(delta.tried, 2), bit(delta.tried, 3),
              bit(delta.right, 0), bit(delta.right, 1), bit(delta.right, 2), bit(delta.right, 3),
              delta.at)
        .Run();
}

}  // namespace

// Each change touches the few pages on the way to the end of each table and
// index; SQLite's default cache of 2 MB would instead fill, page after page,
// with every row this program appends over a long lesson, and stay full.
constexpr std::string_view WriterCache = "PRAGMA cache_size = -256";

Writer::Writer(std::unique_ptr<Connection> connection)
    : connection_(std::move(connection)),
      statements_(std::make_unique<Statements>(connection_->handle)) {
    Exec(connection_->handle, WriterCache);
}

Writer::~Writer() = default;

bool Writer::InTransaction(const auto& work) {
    sqlite3* db = connection_->handle;
    try {
        Exec(db, "BEGIN IMMEDIATE");
    } catch (const SqlError&) {
        return false;
    }
    try {
        work();
        Exec(db, "COMMIT");
        return true;
    } catch (const SqlError&) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
}

std::optional<std::int64_t> Writer::BeginSitting(const std::string& pupil,
                                                 const std::string& machine, Time at) {
    std::int64_t id = 0;
    const bool done = InTransaction([&] { id = InsertSitting({pupil, machine, at}); });
    return done ? std::optional(id) : std::nullopt;
}

bool Writer::EndSitting(std::int64_t sitting, Time at) {
    return InTransaction([&] { statements_->endSitting.Bind(sitting, at).Run(); });
}

std::optional<std::int64_t> Writer::StartExercise(std::int64_t sitting, std::uint8_t level,
                                                  levels::Mode mode, const std::string& statement,
                                                  Time at) {
    std::int64_t id = 0;
    const bool done = InTransaction([&] {
        id = InsertExercise(sitting,
                            {.started = at, .level = level, .mode = mode, .statement = statement});
    });
    return done ? std::optional(id) : std::nullopt;
}

std::int64_t Writer::InsertSitting(const SittingKey& key) {
    statements_->beginSitting.Bind(key.pupil, key.machine, key.started).Run();
    return sqlite3_last_insert_rowid(connection_->handle);
}

std::int64_t Writer::InsertExercise(std::int64_t sitting, const ExerciseKey& key) {
    statements_->startExercise
        .Bind(sitting, int{key.level}, CodeOf(key.mode), key.statement, key.started)
        .Run();
    const std::int64_t id = sqlite3_last_insert_rowid(connection_->handle);
    AddToDay(statements_->addToDay, key.level, key.started,
             {.played = 1, .increasing = key.mode == levels::Mode::Increasing, .at = key.started});
    statements_->touchSitting.Bind(sitting, key.started).Run();
    return id;
}

bool Writer::AddValidation(const Validation& v) {
    return InTransaction([&] { InsertValidation(v); });
}

void Writer::InsertValidation(const Validation& v) {
    const SoFar soFar = ReadSoFar(statements_->exerciseSoFar, v.exercise);
    for (const int day : {DayOf(soFar.started), AllDays}) {
        if (v.message) {
            statements_->addMessage.Bind(day, *v.message).Run();
        }
        if (v.mistake) {
            statements_->addMistake.Bind(day, soFar.level, *v.mistake).Run();
        }
    }
    AddToDay(statements_->addToDay, soFar.level, soFar.started,
             {.spent = std::max<Time>(0, v.at - soFar.lastAt),
              .helped = v.shown && !soFar.helped,
              .tried = v.rowsTried & ~soFar.tried,
              .right = v.rowsFirstRight & ~soFar.right,
              .at = v.at});
    statements_->addValidation
        .Bind(v.exercise, static_cast<std::int64_t>(v.row), v.attempt, JsonArray(*v.typed),
              v.message, int{v.shown}, v.at, v.mistake, v.explanation)
        .Run();
    statements_->countValidation.Bind(v.exercise, v.at, v.rowsTried, v.rowsFirstRight, int{v.shown})
        .Run();
    statements_->touchSitting.Bind(v.sitting, v.at).Run();
}

bool Writer::EndExercise(std::int64_t sitting, std::int64_t exercise, levels::Ending ending,
                         Time at) {
    return InTransaction([&] { EndOne(sitting, exercise, ending, at); });
}

void Writer::EndOne(std::int64_t sitting, std::int64_t exercise, levels::Ending ending, Time at) {
    const SoFar soFar = ReadSoFar(statements_->exerciseSoFar, exercise);
    AddToDay(statements_->addToDay, soFar.level, soFar.started,
             {.solved = ending == levels::Ending::Solved,
              .spent = std::max<Time>(0, at - soFar.lastAt),
              .at = at});
    statements_->endExercise.Bind(exercise, at, CodeOf(ending)).Run();
    statements_->touchSitting.Bind(sitting, at).Run();
}

namespace {

bool operator==(const SittingKey& a, const SittingKey& b) {
    return a.started == b.started && a.pupil == b.pupil && a.machine == b.machine;
}

bool operator==(const ExerciseKey& a, const ExerciseKey& b) {
    return a.started == b.started && a.level == b.level && a.mode == b.mode &&
           a.statement == b.statement;
}

}  // namespace

std::optional<std::int64_t> Writer::FindSitting(const SittingKey& key) {
    if (lastSitting_ && lastSitting_->first == key) {
        return lastSitting_->second;
    }
    Statement& find = statements_->findSitting.Bind(key.pupil, key.machine, key.started);
    if (!find.Step()) {
        return std::nullopt;
    }
    const std::int64_t id = find.Int(0);
    find.Run();
    lastSitting_.emplace(key, id);
    return id;
}

std::int64_t Writer::SittingOf(const SittingKey& key) {
    if (const std::optional<std::int64_t> found = FindSitting(key)) {
        return *found;
    }
    const std::int64_t id = InsertSitting(key);
    lastSitting_.emplace(key, id);
    return id;
}

std::optional<std::int64_t> Writer::FindExercise(std::int64_t sitting, const ExerciseKey& key) {
    if (lastExercise_ && lastExercise_->first == key) {
        return lastExercise_->second;
    }
    Statement& find = statements_->findExercise.Bind(sitting, key.started, int{key.level},
                                                     CodeOf(key.mode), key.statement);
    if (!find.Step()) {
        return std::nullopt;
    }
    const std::int64_t id = find.Int(0);
    find.Run();
    lastExercise_.emplace(key, id);
    return id;
}

std::int64_t Writer::ExerciseOf(std::int64_t sitting, const ExerciseKey& key) {
    if (const std::optional<std::int64_t> found = FindExercise(sitting, key)) {
        return *found;
    }
    const std::int64_t id = InsertExercise(sitting, key);
    lastExercise_.emplace(key, id);
    return id;
}

bool Writer::Apply(const Change& change) {
    using Kind = Change::Kind;
    const bool done = InTransaction([&] {
        if (change.kind == Kind::EndSitting || change.kind == Kind::EndExercise) {
            // An end for what the record never had (it was moved aside
            // meanwhile) has nothing to end.
            const std::optional<std::int64_t> sitting = FindSitting(change.sitting);
            if (!sitting) {
                return;
            }
            if (change.kind == Kind::EndSitting) {
                statements_->endSitting.Bind(*sitting, change.at).Run();
                return;
            }
            const std::optional<std::int64_t> exercise = FindExercise(*sitting, change.exercise);
            if (!exercise) {
                return;
            }
            Statement& ended = statements_->exerciseEnded.Bind(*exercise);
            const bool already = ended.Step() && ended.Int(0) != 0;
            ended.Run();
            if (!already) {
                EndOne(*sitting, *exercise, change.ending, change.at);
            }
            return;
        }
        const std::int64_t sitting = SittingOf(change.sitting);
        if (change.kind == Kind::BeginSitting) {
            return;
        }
        const std::int64_t exercise = ExerciseOf(sitting, change.exercise);
        if (change.kind == Kind::StartExercise) {
            return;
        }
        const auto row = static_cast<std::int64_t>(change.row);
        Statement& found = statements_->findValidation.Bind(exercise, row, change.attempt);
        const bool already = found.Step();
        found.Run();
        if (already) {
            return;
        }
        const auto optional = [](const std::optional<std::string>& text) {
            return text ? std::optional<std::string_view>(*text) : std::nullopt;
        };
        InsertValidation({.sitting = sitting,
                          .exercise = exercise,
                          .row = change.row,
                          .attempt = change.attempt,
                          .typed = &change.typed,
                          .message = optional(change.message),
                          .shown = change.shown,
                          .at = change.at,
                          .rowsTried = change.rowsTried,
                          .rowsFirstRight = change.rowsFirstRight,
                          .mistake = optional(change.mistake),
                          .explanation = optional(change.explanation)});
    });
    if (!done) {
        // What was found or made in a transaction rolled back is not so.
        lastSitting_.reset();
        lastExercise_.reset();
    }
    return done;
}

std::pair<Readable, std::unique_ptr<Connection>> OpenForReading(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return {Readable::Missing, nullptr};
    }
    if (::access(path.c_str(), R_OK) != 0 && errno == EACCES) {
        return {Readable::Forbidden, nullptr};
    }
    try {
        // Opened for writing where the file allows it, and then forbidden to
        // write: a connection opened read-only cannot roll back the journal
        // of a transaction that a killed ZORBELIN left half done, and fails.
        std::unique_ptr<Connection> connection = Open(path, SQLITE_OPEN_READWRITE);
        Exec(connection->handle, "PRAGMA query_only = ON");
        switch (Inspect(connection->handle)) {
            case Found::Ours:
                return {Readable::Yes, std::move(connection)};
            case Found::Newer:
                return {Readable::Newer, nullptr};
            case Found::Empty:
                return {Readable::Empty, nullptr};
            case Found::Foreign:
                break;
        }
        return {Readable::NotARecord, nullptr};
    } catch (const SqlError& failure) {
        // A file whose header is no SQLite database's is simply not a record.
        if (IsBusy(failure.code)) {
            return {Readable::Busy, nullptr};
        }
        return {(failure.code & 0xff) == SQLITE_CORRUPT ? Readable::Damaged : Readable::NotARecord,
                nullptr};
    }
}

}  // namespace record
