#pragma once
// Keeps the pupil's record: what the level windows tell becomes changes to
// the record, kept at once in this computer's journal (a "Valider" waits for
// that local disk and nothing else), and a thread of its own writes them to
// the record, one transaction each, waiting for no window: not for a network
// folder, nor for another ZORBELIN, nor for a folder that is away.

#include <sys/types.h>
#include <QObject>
#include <QString>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "levels/exercise_events.h"
#include "record/database.h"
#include "record/journal.h"
#include "record/place.h"

namespace record {

// What the pupil is told, once, when the record cannot be kept as it should,
// and once when it is written again.
QString CannotWriteMessage(const QString& folder);
QString NoClassFolderMessage(const QString& folder);
QString InTheWayMessage(const QString& file, Opened::Obstacle obstacle);
QString WrittenAgainMessage(const QString& folder);
QString MovedAsideMessage(const QString& file, const QString& movedTo);
QString NewerRecordMessage(const QString& file);
// Said on leaving while the record could not be written.
QString KeptOnThisComputerMessage(const QString& folder);
QString NotKeptMessage(const QString& folder);

class Recorder final : public levels::ExerciseEvents {
  public:
    struct Options {
        // Who and where; asked by Start and ChangePupil, on their thread, so
        // that every event goes to the pupil at work when it happened.
        std::function<Place()> place;
        // Says a problem to the pupil; run on the thread that made the
        // recorder, the windows' thread.
        std::function<void(const QString&)> tell;
        // How long the recorder waits before it tries a record it could not
        // write again; the wait doubles with each failure, up to the longest.
        std::chrono::milliseconds retryAfter = std::chrono::seconds(2);
        std::chrono::milliseconds retryAtMost = std::chrono::minutes(1);
        // The computer's name, kept with each sitting.
        std::string machine;
        // Where this computer keeps what the records do not have yet; empty
        // for JournalFolder().
        std::string journalFolder = {};
        // How long a "Valider" waits for the record itself when this computer
        // cannot keep it.
        std::chrono::milliseconds waitForRecord = std::chrono::seconds(2);
        // How long the end of the program waits for a record that is slow.
        std::chrono::milliseconds waitAtTheEnd = std::chrono::seconds(3);
    };

    explicit Recorder(Options options);
    // Ends the exercises still on screen as closed and the sitting, writes
    // what it can in the time it is given, leaves the rest to this computer's
    // journal for the next start, and stops the thread.
    ~Recorder() override;
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // Starts the writer's thread, which first writes what ZORBELINs that
    // ended left in the journal, and begins the sitting: called once the home
    // window shows, so that start-up pays nothing for the database. Events
    // told before are kept until then.
    void Start();
    // The pupil has changed: the sitting ends in the old record and a new
    // one begins in the new pupil's, with the exercises on screen.
    void ChangePupil();
    // Waits until everything told so far is written, or waits on a record
    // that cannot be written.
    void Flush();
    // The record written, or to be written; empty before the first event.
    QString Path() const;
    // What the pupil is told on leaving: that work which the record could not
    // take waits on this computer; empty when all is written or on its way.
    QString OnLeaving() const;
    // How many times a record that could not be written was tried again.
    std::uint64_t Retries() const;

    // Each returns once what it tells is kept on this computer (or, when
    // that cannot be, in the record, or after waitForRecord).
    void Started(levels::Window window, std::uint8_t level, levels::Mode mode,
                 const std::string& statement) override;
    void Validated(levels::Window window, std::size_t row, const levels::Typed& typed,
                   const toolkit::Verdict& verdict,
                   const help::Explanation* why = nullptr) override;
    void RowShown(levels::Window window, std::size_t row, const levels::Typed& shown) override;
    void Ended(levels::Window window, levels::Ending ending) override;

  private:
    // The exercise a window shows, as the windows' side knows it.
    struct OnScreen {
        ExerciseKey key;
        bool ended = false;
        unsigned rowsTried = 0;
        unsigned rowsFirstRight = 0;
        std::map<std::size_t, int> attempts = {};
    };
    enum class Outcome { Written, Dropped, Failed };

    // The windows' side.
    void EnsurePlace(Time at);
    Time Stamp(Time at);
    void Record(const std::vector<Change>& changes);
    Change OfSitting(Change::Kind kind, Time at) const;
    Change OfExercise(Change::Kind kind, const ExerciseKey& key, Time at) const;
    void AddValidation(levels::Window window, std::size_t row, const levels::Typed& typed,
                       std::optional<std::string> message, const help::Explanation* why,
                       bool shown);
    void EndAll(Time at, std::vector<Change>& changes);

    // The writer's side.
    void Run();
    std::int64_t ForgettableUpTo() const;
    Outcome Write(const Change& change);
    Outcome Open(const Change& change);
    void Failed(const Change& change, Opened::Obstacle obstacle);
    void Close();
    void Tell(const QString& text);

    Options options_;
    QObject context_;  // lives on the windows' thread, for what is told there
    Journal journal_;

    // The windows' own.
    std::optional<Place> place_;
    std::string record_;
    SittingKey sitting_;
    std::map<levels::Window, OnScreen> onScreen_;
    Time lastStamp_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable settled_;
    std::deque<Kept> queue_;
    std::uint64_t queued_ = 0;   // changes ever queued
    std::uint64_t written_ = 0;  // of those, written or dropped
    bool stopping_ = false;
    std::chrono::steady_clock::time_point stopBy_{};
    bool stalled_ = false;  // what is left waits to try its record again
    bool looked_ = false;   // what ZORBELINs left behind is taken over
    // The records that could not be written, each tried again later and
    // later; a record comes out of this when it is written again.
    struct Outage {
        std::chrono::steady_clock::time_point retryAt;
        std::chrono::milliseconds wait;
    };
    std::map<std::string, Outage> outages_;
    std::uint64_t retries_ = 0;
    std::int64_t applied_ = 0;    // the highest journal number written
    std::int64_t forgotten_ = 0;  // the journal has forgotten up to it
    QString path_;
    std::thread thread_;

    // The writer's own, touched by its thread alone.
    std::unique_ptr<Writer> writer_;
    std::string open_;             // the record writer_ writes
    std::set<std::string> newer_;  // records of a newer ZORBELIN: nothing goes to them
    std::set<std::pair<dev_t, ino_t>> checked_;  // records checked whole in this run
};

}  // namespace record
