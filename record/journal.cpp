#include "record/journal.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "record/sql.h"

namespace record {
namespace {

using sql::Exec;
using sql::SqlError;
using sql::Statement;

namespace fs = std::filesystem;

constexpr std::string_view JournalPrefix = "journal-";
constexpr std::string_view JournalSuffix = ".sqlite";

constexpr std::string_view Schema = R"(
CREATE TABLE IF NOT EXISTS change(
    -- Never used twice, even once every change before was forgotten: the
    -- recorder forgets up to a number.
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    kind INTEGER NOT NULL,
    record TEXT NOT NULL,
    make_folder INTEGER NOT NULL,
    pupil TEXT NOT NULL,
    machine TEXT NOT NULL,
    sitting_started INTEGER NOT NULL,
    exercise_started INTEGER NOT NULL,
    level INTEGER NOT NULL,
    mode INTEGER NOT NULL,
    statement TEXT NOT NULL,
    row INTEGER NOT NULL,
    attempt INTEGER NOT NULL,
    typed TEXT NOT NULL,
    message TEXT,
    shown INTEGER NOT NULL,
    rows_tried INTEGER NOT NULL,
    rows_first_right INTEGER NOT NULL,
    ending INTEGER NOT NULL,
    at INTEGER NOT NULL
))";

constexpr std::string_view Insert =
    "INSERT INTO change(kind, record, make_folder, pupil, machine, sitting_started, "
    "exercise_started, level, mode, statement, row, attempt, typed, message, shown, rows_tried, "
    "rows_first_right, ending, at) "
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19)";

constexpr std::string_view SelectAll =
    "SELECT kind, record, make_folder, pupil, machine, sitting_started, exercise_started, level, "
    "mode, statement, row, attempt, typed, message, shown, rows_tried, rows_first_right, ending, "
    "at FROM change ORDER BY id";

// A box holds no NUL: each text of a row ends with one.
std::string Joined(const levels::Typed& texts) {
    std::string joined;
    for (const std::string& text : texts) {
        joined += text;
        joined += '\0';
    }
    return joined;
}

levels::Typed Split(const std::string& joined) {
    levels::Typed texts;
    std::size_t start = 0;
    for (std::size_t end = joined.find('\0'); end != std::string::npos;
         end = joined.find('\0', start)) {
        texts.push_back(joined.substr(start, end - start));
        start = end + 1;
    }
    return texts;
}

std::unique_ptr<Connection> OpenFile(const std::string& path) {
    sqlite3* handle = nullptr;
    const int result =
        sqlite3_open_v2(path.c_str(), &handle,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    auto connection = std::make_unique<Connection>(handle);
    sql::Check(handle, result);
    sqlite3_extended_result_codes(handle, 1);
    // Held by this program alone for as long as it runs: another that finds
    // the file locked knows its owner is alive. Exclusive, the write-ahead
    // log needs no shared memory, so a home folder on the network serves.
    Exec(handle, "PRAGMA locking_mode = EXCLUSIVE");
    return connection;
}

void Bind(Statement& insert, const Change& change) {
    std::optional<std::string_view> message;
    if (change.message) {
        message = *change.message;
    }
    insert
        .Bind(int(change.kind), change.record, int{change.mayMakeFolder}, change.sitting.pupil,
              change.sitting.machine, change.sitting.started, change.exercise.started,
              int{change.exercise.level}, int(change.exercise.mode), change.exercise.statement,
              static_cast<std::int64_t>(change.row), change.attempt, Joined(change.typed), message,
              int{change.shown}, change.rowsTried, change.rowsFirstRight, int(change.ending),
              change.at)
        .Run();
}

Change Read(const Statement& row) {
    Change change;
    change.kind = Change::Kind(row.Int(0));
    change.record = row.Text(1);
    change.mayMakeFolder = row.Int(2) != 0;
    change.sitting = {.pupil = row.Text(3), .machine = row.Text(4), .started = row.Int(5)};
    change.exercise = {.started = row.Int(6),
                       .level = std::uint8_t(row.Int(7)),
                       .mode = levels::Mode(row.Int(8)),
                       .statement = row.Text(9)};
    change.row = std::size_t(row.Int(10));
    change.attempt = int(row.Int(11));
    change.typed = Split(row.Text(12));
    if (!row.IsNull(13)) {
        change.message = row.Text(13);
    }
    change.shown = row.Int(14) != 0;
    change.rowsTried = unsigned(row.Int(15));
    change.rowsFirstRight = unsigned(row.Int(16));
    change.ending = levels::Ending(row.Int(17));
    change.at = row.Int(18);
    return change;
}

void RemoveFile(const std::string& path) {
    std::error_code error;
    for (const char* extra : {"", "-wal", "-journal"}) {
        fs::remove(path + extra, error);
    }
}

// The changes of a journal whose program has ended; nothing, and the file
// left as it is, when its program is alive (it holds the file locked) or the
// file cannot be read.
std::optional<std::vector<Change>> ReadLeftBehind(const std::string& path,
                                                  std::unique_ptr<Connection>& held) {
    try {
        held = OpenFile(path);
        sqlite3* db = held->handle;
        Exec(db, "BEGIN IMMEDIATE");
        Exec(db, Schema);
        std::vector<Change> changes;
        Statement all(db, SelectAll);
        while (all.Step()) {
            changes.push_back(Read(all));
        }
        return changes;
    } catch (const SqlError&) {
        held.reset();
        return std::nullopt;
    }
}

}  // namespace

std::string JournalFolder() {
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state == '/') {
        return (fs::path(state) / "ZORBELIN").string();
    }
    const char* home = std::getenv("HOME");
    return (fs::path(home && *home ? home : "/tmp") / ".local" / "state" / "ZORBELIN").string();
}

Journal::Journal(std::string folder) : folder_(std::move(folder)) {}

Journal::~Journal() {
    const std::lock_guard lock(mutex_);
    if (!connection_) {
        return;
    }
    bool empty = false;
    try {
        Statement count(connection_->handle, "SELECT count(*) FROM change");
        empty = count.Step() && count.Int(0) == 0;
    } catch (const SqlError&) {
    }
    connection_.reset();
    if (empty) {
        RemoveFile(path_);
    }
}

std::string Journal::Path() const {
    const std::lock_guard lock(mutex_);
    return path_;
}

bool Journal::EnsureOpen() {
    if (connection_) {
        return true;
    }
    if (failed_) {
        return false;
    }
    std::error_code error;
    fs::create_directories(folder_, error);
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::replace, error);
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    path_ = (fs::path(folder_) /
             (std::string(JournalPrefix) + std::to_string(::getpid()) + "-" +
              std::to_string(std::chrono::duration_cast<std::chrono::microseconds>(now).count()) +
              std::string(JournalSuffix)))
                .string();
    try {
        connection_ = OpenFile(path_);
        sqlite3* db = connection_->handle;
        Exec(db, "PRAGMA journal_mode = WAL");
        // Every change synced as it is kept: the pupil sees it only then.
        Exec(db, "PRAGMA synchronous = FULL");
        // Written at once, so that the file is locked from now on.
        Exec(db, Schema);
        return true;
    } catch (const SqlError&) {
        connection_.reset();
        RemoveFile(path_);
        failed_ = true;
        return false;
    }
}

std::optional<std::int64_t> Journal::Keep(const std::vector<Change>& changes) {
    const std::lock_guard lock(mutex_);
    return KeepLocked(changes);
}

std::optional<std::int64_t> Journal::KeepLocked(const std::vector<Change>& changes) {
    if (changes.empty() || !EnsureOpen()) {
        return std::nullopt;
    }
    sqlite3* db = connection_->handle;
    try {
        Exec(db, "BEGIN IMMEDIATE");
        try {
            Statement insert(db, Insert);
            std::optional<std::int64_t> first;
            for (const Change& change : changes) {
                Bind(insert, change);
                first = first.value_or(sqlite3_last_insert_rowid(db));
            }
            Exec(db, "COMMIT");
            return first;
        } catch (const SqlError&) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    } catch (const SqlError&) {
        return std::nullopt;
    }
}

void Journal::Forget(std::int64_t upTo) {
    const std::lock_guard lock(mutex_);
    if (!connection_) {
        return;
    }
    sqlite3* db = connection_->handle;
    try {
        // Not synced: a change forgotten and then found again after a power
        // cut is only applied twice, which changes its record once.
        Exec(db, "PRAGMA synchronous = NORMAL");
        Statement forget(db, "DELETE FROM change WHERE id <= ?1");
        forget.Bind(upTo).Run();
    } catch (const SqlError&) {
    }
    sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
}

std::vector<Kept> Journal::TakeOverLeftBehind() {
    const std::lock_guard lock(mutex_);
    std::vector<std::string> files;
    std::error_code error;
    for (fs::directory_iterator entry(folder_, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (name.starts_with(JournalPrefix) && name.ends_with(JournalSuffix) &&
            entry->path().string() != path_) {
            files.push_back(entry->path().string());
        }
    }
    // Oldest first: their names hold the time they were made.
    std::sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) {
        const auto made = [](const std::string& path) {
            const std::string name = fs::path(path).stem().string();
            return std::strtoll(name.substr(name.rfind('-') + 1).c_str(), nullptr, 10);
        };
        return made(a) < made(b);
    });
    std::vector<Kept> taken;
    for (const std::string& file : files) {
        std::unique_ptr<Connection> held;
        const std::optional<std::vector<Change>> changes = ReadLeftBehind(file, held);
        if (!changes) {
            continue;
        }
        if (!changes->empty()) {
            const std::optional<std::int64_t> first = KeepLocked(*changes);
            if (!first) {
                continue;
            }
            for (std::size_t i = 0; i < changes->size(); ++i) {
                taken.push_back({*first + std::int64_t(i), (*changes)[i]});
            }
        }
        held.reset();
        RemoveFile(file);
    }
    return taken;
}

}  // namespace record
