#pragma once
// One pupil's record: a SQLite database file, its schema and its versions,
// and the writes the recorder makes, each in a transaction of its own.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "levels/catalogue.h"
#include "levels/exercise_events.h"

struct sqlite3;

namespace record {

// Written in the file's header: a file without it is no record of ZORBELIN's.
inline constexpr std::int32_t ApplicationId = 0x5A4F5242;  // "ZORB"
// The schema this program writes; an older one is brought forward on opening.
//   1  sittings, exercises, validations, and their sums per day
//   2  each refused row's kind of mistake and the line that said why, summed per day
inline constexpr int SchemaVersion = 2;
// A pupil's record is "<name>.zorbelin"; the class report reads those.
inline constexpr std::string_view FileSuffix = ".zorbelin";

// Milliseconds since 1970-01-01 UTC.
using Time = std::int64_t;
Time Now();

// The local date of a time as the record sums days up: 20261217.
int DayOf(Time time);

// The codes the file and the journal keep for modes and endings, and back,
// the same in the browser's record.
using levels::CodeOf;
using levels::EndingOfCode;
using levels::ModeOfCode;

// A list of texts as a JSON array, the way the file keeps what a row's boxes held.
std::string JsonArray(const levels::Typed& texts);

// The connection, closed with the object.
struct Connection {
    explicit Connection(sqlite3* handle) : handle(handle) {}
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    sqlite3* handle;
};

// What one event changes in a pupil's record, with all it takes to find its
// sitting and its exercise again, or to make them where they are missing (a
// record moved aside meanwhile, a journal played back in another run). So a
// change can wait in a journal for as long as it must, and a change applied
// twice changes the record once.
struct SittingKey {
    std::string pupil;
    std::string machine;
    Time started = 0;
};
struct ExerciseKey {
    Time started = 0;
    std::uint8_t level = 0;
    levels::Mode mode = levels::Mode::Choice;
    std::string statement;
};
struct Change {
    enum class Kind : std::uint8_t {
        BeginSitting,
        StartExercise,
        AddValidation,
        EndExercise,
        EndSitting
    };
    Kind kind = Kind::BeginSitting;
    std::string record;  // the file
    // The folder of a pupil's own record is ZORBELIN's to make; a class folder
    // is the teacher's, and a mistyped one is never made.
    bool mayMakeFolder = false;
    SittingKey sitting;
    ExerciseKey exercise = {};  // all but the sitting's own changes
    // A row validated, or shown by the program (then message is empty).
    std::size_t row = 0;
    int attempt = 0;  // 1 for the row's first "Valider" in this exercise
    levels::Typed typed = {};
    std::optional<std::string> message = {};
    // For a refused row the help explained: the kind of mistake's identifier
    // (nothing when the help named none) and the line it said.
    std::optional<std::string> mistake = {};
    std::optional<std::string> explanation = {};
    bool shown = false;
    // The exercise's masks, this row counted: bit r for row r tried, and for
    // row r right at its first try.
    unsigned rowsTried = 0;
    unsigned rowsFirstRight = 0;
    levels::Ending ending = levels::Ending::Closed;
    Time at = 0;
};

// What opening a record for writing came to.
enum class Opening {
    Ready,
    // Written by a newer ZORBELIN: left as it is, nothing is written to it.
    Newer,
    // Busy with another ZORBELIN beyond the wait: try again later.
    Busy,
    // The folder or the file cannot be written (read-only, full, gone).
    CannotWrite,
};

struct Opened {
    Opening opening = Opening::CannotWrite;
    std::unique_ptr<Connection> connection;
    // Where a file that was not a readable record went, when one was moved
    // aside to start a new record in its place.
    std::optional<std::string> movedAside;
    // What stands in the way of a record that cannot be written.
    enum class Obstacle { None, NoFolder, Folder, Link } obstacle = Obstacle::None;
    // For the developers' log: SQLite's own words.
    std::string detail;
};

struct OpenRequest {
    bool mayMakeFolder = true;
    // The whole file checked: once a run is enough, and a record that went
    // away for a while on a network folder is not read whole again.
    bool checkWhole = true;
};

// Opens the record at path for writing, making the file when missing (and
// the folder, where the request allows). A new file is readable by its group,
// the teacher's in a class folder set up as the README says, and by nobody
// else. A file that is not ZORBELIN's, or is damaged, is never written over:
// it is renamed with the date and time in its name, with its journal, and a
// new record starts. A record of a newer schema is closed untouched.
Opened OpenForWriting(const std::string& path, const OpenRequest& request = {});

// Renames the record at from to to, when to does not exist yet and every
// sitting of from is the pupil's: a record named as an older ZORBELIN named
// them goes on under its new name. False when it did not.
bool TakeOver(const std::string& from, const std::string& to, const std::string& pupil);

// The record's writes. Each is one transaction, committed when it returns
// true; false leaves the file as it was before the call.
class Writer {
  public:
    explicit Writer(std::unique_ptr<Connection> connection);
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    std::optional<std::int64_t> BeginSitting(const std::string& pupil, const std::string& machine,
                                             Time at);
    bool EndSitting(std::int64_t sitting, Time at);
    std::optional<std::int64_t> StartExercise(std::int64_t sitting, std::uint8_t level,
                                              levels::Mode mode, const std::string& statement,
                                              Time at);

    // A row validated, or shown by the program (then message is empty and the
    // exercise counts as helped). The masks are the exercise's, this row
    // counted: bit r for row r tried, and for row r right at its first try.
    struct Validation {
        std::int64_t sitting;
        std::int64_t exercise;
        std::size_t row;
        int attempt;  // 1 for the row's first "Valider" in this exercise
        const levels::Typed* typed;
        std::optional<std::string_view> message;
        bool shown;
        Time at;
        unsigned rowsTried;
        unsigned rowsFirstRight;
        // For a refused row the help explained: the kind's identifier and
        // the line said, each nothing where there is none.
        std::optional<std::string_view> mistake = {};
        std::optional<std::string_view> explanation = {};
    };
    bool AddValidation(const Validation& validation);
    bool EndExercise(std::int64_t sitting, std::int64_t exercise, levels::Ending ending, Time at);

    // A change, in one transaction: its sitting and exercise found, or made
    // where missing, and nothing done that the record holds already.
    bool Apply(const Change& change);

  private:
    struct Statements;
    bool InTransaction(const auto& work);
    std::optional<std::int64_t> FindSitting(const SittingKey& key);
    std::int64_t InsertSitting(const SittingKey& key);
    std::int64_t InsertExercise(std::int64_t sitting, const ExerciseKey& key);
    std::int64_t SittingOf(const SittingKey& key);
    std::optional<std::int64_t> FindExercise(std::int64_t sitting, const ExerciseKey& key);
    std::int64_t ExerciseOf(std::int64_t sitting, const ExerciseKey& key);
    void InsertValidation(const Validation& validation);
    void EndOne(std::int64_t sitting, std::int64_t exercise, levels::Ending ending, Time at);

    std::unique_ptr<Connection> connection_;
    std::unique_ptr<Statements> statements_;
    // Found once per connection: the same sitting and exercise come back with
    // event after event.
    std::optional<std::pair<SittingKey, std::int64_t>> lastSitting_;
    std::optional<std::pair<ExerciseKey, std::int64_t>> lastExercise_;
};

// Sums the exercises up per day and level afresh, as the writer keeps that
// sum with each event; for records made by other means than the writer.
bool SummariseByDay(Connection& connection);

// What a record says about itself before it is read. Empty is a record with
// nothing in it yet: one that a ZORBELIN has just made, or is making. Busy is
// a record that another program held locked for longer than the reader waits:
// it is ZORBELIN's or not, nobody knows yet.
// Forbidden is a file that this account may not read.
enum class Readable { Yes, Missing, Empty, NotARecord, Newer, Damaged, Busy, Forbidden };
// Opens a record for reading only; the connection is null unless readable.
// A journal that a killed writer left beside the record is played back
// first, as SQLite does for any connection that may write the file.
std::pair<Readable, std::unique_ptr<Connection>> OpenForReading(const std::string& path);

}  // namespace record
