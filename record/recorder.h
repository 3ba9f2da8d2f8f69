#pragma once
// Keeps the pupil's record: what the level windows tell goes into a queue,
// and a thread of its own writes it to the database, one transaction per
// event, so that a "Valider" costs the window next to nothing and waits for
// no disk, no network folder and no other ZORBELIN.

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
#include <string>
#include <thread>
#include <variant>

#include "levels/exercise_events.h"
#include "record/database.h"
#include "record/place.h"

namespace record {

// What the pupil is told, once, when the record cannot be kept as it should.
QString CannotWriteMessage(const QString& folder);
QString MovedAsideMessage(const QString& file, const QString& movedTo);
QString NewerRecordMessage(const QString& file);

class Recorder final : public levels::ExerciseEvents {
  public:
    struct Options {
        // Who and where; asked by Start and ChangePupil, on their thread, so
        // that every event goes to the pupil at work when it happened.
        std::function<Place()> place;
        // Says a problem to the pupil; run on the thread that made the
        // recorder, the windows' thread.
        std::function<void(const QString&)> tell;
        // How long the recorder waits before it tries a folder it could not
        // write again.
        std::chrono::milliseconds retryAfter = std::chrono::seconds(30);
        // The computer's name, kept with each sitting.
        std::string machine;
    };

    explicit Recorder(Options options);
    // Ends the exercises still on screen as closed and the sitting, writes
    // what it can, and stops the thread.
    ~Recorder() override;
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // Starts the writer's thread, which opens the record: called once the
    // home window shows, so that start-up pays nothing for the database.
    // Events told before are kept until then.
    void Start();
    // The pupil has changed: the sitting ends in the old record and a new
    // one begins in the new pupil's, with the exercises on screen.
    void ChangePupil();
    // Waits until everything told so far is written, or waits on a folder
    // that cannot be written.
    void Flush();
    // The record written, or to be written; empty before the thread has
    // looked.
    QString Path() const;

    void Started(levels::Window window, std::uint8_t level, levels::Mode mode,
                 const std::string& statement) override;
    void Validated(levels::Window window, std::size_t row, const levels::Typed& typed,
                   const toolkit::Verdict& verdict) override;
    void RowShown(levels::Window window, std::size_t row, const levels::Typed& shown) override;
    void Ended(levels::Window window, levels::Ending ending) override;

  private:
    struct StartedEvent {
        levels::Window window;
        std::uint8_t level;
        levels::Mode mode;
        std::string statement;
    };
    struct ValidatedEvent {
        levels::Window window;
        std::size_t row;
        levels::Typed typed;
        std::optional<std::string> message;
        bool shown;
    };
    struct EndedEvent {
        levels::Window window;
        levels::Ending ending;
    };
    struct PupilChanged {
        Place place;
    };
    struct Event {
        Time at;
        std::variant<StartedEvent, ValidatedEvent, EndedEvent, PupilChanged> what;
    };

    // The exercise a window shows, as the writer knows it.
    struct OnScreen {
        std::uint8_t level;
        levels::Mode mode;
        std::string statement;
        // Its row in the open record; none before it is written there.
        std::optional<std::int64_t> id = {};
        bool ended = false;
        unsigned rowsTried = 0;
        unsigned rowsFirstRight = 0;
        std::map<std::size_t, int> attempts = {};
    };

    void Push(Event event);
    void Run();
    // The writer's side; each false is a write that failed.
    bool EnsureOpen();
    bool Apply(const Event& event);
    bool Apply(Time at, const StartedEvent& started);
    bool Apply(Time at, const ValidatedEvent& validated);
    bool Apply(Time at, const EndedEvent& ended);
    bool Apply(Time at, const PupilChanged&);
    bool WriteStart(Time at, OnScreen& exercise);
    bool EndAll(Time at);
    void Close();
    void Tell(const QString& text);

    Options options_;
    QObject context_;  // lives on the windows' thread, for what is told there

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable settled_;
    std::deque<Event> queue_;
    bool stopping_ = false;
    bool stalled_ = false;  // waiting to try a folder again
    bool looked_ = false;   // the first opening is done, or failed
    QString path_;
    std::thread thread_;

    // The writer's own, touched by its thread alone.
    std::optional<Place> place_;
    std::unique_ptr<Writer> writer_;
    std::optional<std::int64_t> sitting_;
    std::map<levels::Window, OnScreen> onScreen_;
    bool newer_ = false;  // the record is a newer ZORBELIN's: nothing goes to it
    bool toldCannotWrite_ = false;
    std::chrono::steady_clock::time_point retryAt_{};
};

}  // namespace record
