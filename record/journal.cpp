#include "record/journal.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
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

// The journals this program writes: "changes-<pid>-<microseconds>.sqlite",
// each enum kept as the code the record keeps, so that reordering an enum
// never changes what a journal on a pupil's disk means.
constexpr std::string_view JournalPrefix = "changes-";
constexpr std::string_view JournalSuffix = ".sqlite";
// The format of those journals, as their user_version: a journal of a newer
// ZORBELIN is left for that ZORBELIN.
constexpr int JournalFormat = 2;
// The journals of the ZORBELINs before them, "journal-<pid>-<microseconds>.sqlite",
// kept each enum as its position in the C++ of then. An older ZORBELIN sees
// none of this program's journals: it would read their codes as numbers.
constexpr std::string_view FirstJournalPrefix = "journal-";

constexpr std::string_view Schema = R"(
CREATE TABLE IF NOT EXISTS change(
    -- Never used twice, even once every change before was forgotten: the
    -- recorder forgets up to a number.
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    kind TEXT NOT NULL,
    record TEXT NOT NULL,
    make_folder INTEGER NOT NULL,
    pupil TEXT NOT NULL,
    machine TEXT NOT NULL,
    sitting_started INTEGER NOT NULL,
    exercise_started INTEGER NOT NULL,
    level INTEGER NOT NULL,
    mode TEXT NOT NULL,
    statement TEXT NOT NULL,
    row INTEGER NOT NULL,
    attempt INTEGER NOT NULL,
    typed TEXT NOT NULL,
    message TEXT,
    mistake TEXT,
    explanation TEXT,
    shown INTEGER NOT NULL,
    rows_tried INTEGER NOT NULL,
    rows_first_right INTEGER NOT NULL,
    ending TEXT NOT NULL,
    at INTEGER NOT NULL
))";

constexpr std::string_view Insert =
    "INSERT INTO change(kind, record, make_folder, pupil, machine, sitting_started, "
    "exercise_started, level, mode, statement, row, attempt, typed, message, mistake, "
    "explanation, shown, rows_tried, rows_first_right, ending, at) "
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, "
    "?19, ?20, ?21)";

// The columns in the order Read takes them; the first format has no mistake
// and no explanation.
constexpr std::string_view SelectAll =
    "SELECT kind, record, make_folder, pupil, machine, sitting_started, exercise_started, level, "
    "mode, statement, row, attempt, typed, message, shown, rows_tried, rows_first_right, ending, "
    "at, mistake, explanation FROM change ORDER BY id";
constexpr std::string_view SelectAllFirstFormat =
    "SELECT kind, record, make_folder, pupil, machine, sitting_started, exercise_started, level, "
    "mode, statement, row, attempt, typed, message, shown, rows_tried, rows_first_right, ending, "
    "at FROM change ORDER BY id";

// The first format's numbers, as the C++ of then declared the enums: frozen
// here, whatever the enums become.
constexpr std::array<std::string_view, 5> FirstFormatKinds = {
    "begin-sitting", "start-exercise", "add-validation", "end-exercise", "end-sitting"};
constexpr std::array<std::string_view, 3> FirstFormatModes = {"choice", "random", "increasing"};
constexpr std::array<std::string_view, 4> FirstFormatEndings = {"solved", "replaced", "home",
                                                                "closed"};

// A journal's enums as it wrote them: codes, or the first format's numbers.
enum class Format { First, Codes };

std::string_view KindCode(Change::Kind kind) {
    switch (kind) {
        case Change::Kind::BeginSitting:
            return "begin-sitting";
        case Change::Kind::StartExercise:
            return "start-exercise";
        case Change::Kind::AddValidation:
            return "add-validation";
        case Change::Kind::EndExercise:
            return "end-exercise";
        case Change::Kind::EndSitting:
            break;
    }
    return "end-sitting";
}

std::optional<Change::Kind> KindOfCode(std::string_view code) {
    for (const Change::Kind kind :
         {Change::Kind::BeginSitting, Change::Kind::StartExercise, Change::Kind::AddValidation,
          Change::Kind::EndExercise, Change::Kind::EndSitting}) {
        if (KindCode(kind) == code) {
            return kind;
        }
    }
    return std::nullopt;
}

// What a journal holds that this program cannot read: the file is left as it is.
struct Unreadable {};

// A column of enum, as the journal's format wrote it: the code itself, or
// the first format's number that stands for it.
template <std::size_t Count>
std::string CodeIn(const Statement& row, int column, Format format,
                   const std::array<std::string_view, Count>& firstFormat) {
    if (format == Format::Codes) {
        return row.Text(column);
    }
    const std::int64_t number = row.Int(column);
    if (number < 0 || std::size_t(number) >= Count) {
        throw Unreadable{};
    }
    return std::string(firstFormat[std::size_t(number)]);
}

template <typename Value>
Value Known(const std::optional<Value>& value) {
    if (!value) {
        throw Unreadable{};
    }
    return *value;
}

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

std::optional<std::string_view> Optional(const std::optional<std::string>& text) {
    return text ? std::optional<std::string_view>(*text) : std::nullopt;
}

void Bind(Statement& insert, const Change& change) {
    insert
        .Bind(KindCode(change.kind), change.record, int{change.mayMakeFolder}, change.sitting.pupil,
              change.sitting.machine, change.sitting.started, change.exercise.started,
              int{change.exercise.level}, CodeOf(change.exercise.mode), change.exercise.statement,
              static_cast<std::int64_t>(change.row), change.attempt, Joined(change.typed),
              Optional(change.message), Optional(change.mistake), Optional(change.explanation),
              int{change.shown}, change.rowsTried, change.rowsFirstRight, CodeOf(change.ending),
              change.at)
        .Run();
}

Change Read(const Statement& row, Format format) {
    Change change;
    change.kind = Known(KindOfCode(CodeIn(row, 0, format, FirstFormatKinds)));
    change.record = row.Text(1);
    change.mayMakeFolder = row.Int(2) != 0;
    change.sitting = {.pupil = row.Text(3), .machine = row.Text(4), .started = row.Int(5)};
    change.exercise = {.started = row.Int(6),
                       .level = std::uint8_t(row.Int(7)),
                       .mode = Known(ModeOfCode(CodeIn(row, 8, format, FirstFormatModes))),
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
    change.ending = Known(EndingOfCode(CodeIn(row, 17, format, FirstFormatEndings)));
    change.at = row.Int(18);
    if (format == Format::Codes) {
        if (!row.IsNull(19)) {
            change.mistake = row.Text(19);
        }
        if (!row.IsNull(20)) {
            change.explanation = row.Text(20);
        }
    }
    return change;
}

void RemoveFile(const std::string& path) {
    std::error_code error;
    for (const char* extra : {"", "-wal", "-journal"}) {
        fs::remove(path + extra, error);
    }
}

// The changes of a journal whose program has ended; nothing, and the file
// left as it is, when its program is alive (it holds the file locked), the
// file cannot be read, or a newer ZORBELIN wrote it.
std::optional<std::vector<Change>> ReadLeftBehind(const std::string& path, Format format,
                                                  std::unique_ptr<Connection>& held) {
    try {
        held = OpenFile(path);
        sqlite3* db = held->handle;
        Exec(db, "BEGIN IMMEDIATE");
        Statement look(db,
                       "SELECT (SELECT user_version FROM pragma_user_version), "
                       "(SELECT count(*) FROM sqlite_schema WHERE name = 'change')");
        look.Step();
        const std::int64_t version = look.Int(0);
        const bool made = look.Int(1) != 0;
        look.Run();
        // A program killed before its journal's table was made kept nothing.
        if (!made) {
            return std::vector<Change>();
        }
        if (version != (format == Format::Codes ? JournalFormat : 0)) {
            held.reset();
            return std::nullopt;
        }
        std::vector<Change> changes;
        Statement all(db, format == Format::Codes ? SelectAll : SelectAllFirstFormat);
        while (all.Step()) {
            changes.push_back(Read(all, format));
        }
        return changes;
    } catch (const SqlError&) {
    } catch (const Unreadable&) {
    }
    held.reset();
    return std::nullopt;
}

// The format a journal's name says it has; nothing for a file that is no journal.
std::optional<Format> FormatOfName(const std::string& name) {
    if (!name.ends_with(JournalSuffix)) {
        return std::nullopt;
    }
    if (name.starts_with(JournalPrefix)) {
        return Format::Codes;
    }
    if (name.starts_with(FirstJournalPrefix)) {
        return Format::First;
    }
    return std::nullopt;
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
        // Written at once, so that the file is locked from now on; its format
        // with its table, so that no journal has the one without the other.
        Exec(db, "BEGIN IMMEDIATE");
        Exec(db, Schema);
        Exec(db, "PRAGMA user_version = " + std::to_string(JournalFormat));
        Exec(db, "COMMIT");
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
    std::vector<std::pair<std::string, Format>> files;
    std::error_code error;
    for (fs::directory_iterator entry(folder_, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::optional<Format> format = FormatOfName(entry->path().filename().string());
        if (format && entry->path().string() != path_) {
            files.emplace_back(entry->path().string(), *format);
        }
    }
    // Oldest first, whatever their format: their names hold the time they
    // were made.
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
        const auto made = [](const std::string& path) {
            const std::string name = fs::path(path).stem().string();
            return std::strtoll(name.substr(name.rfind('-') + 1).c_str(), nullptr, 10);
        };
        return made(a.first) < made(b.first);
    });
    std::vector<Kept> taken;
    for (const auto& [file, format] : files) {
        std::unique_ptr<Connection> held;
        const std::optional<std::vector<Change>> changes = ReadLeftBehind(file, format, held);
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
