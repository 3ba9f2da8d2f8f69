#include "record/recorder.h"

#include <QFileInfo>
#include <QMetaObject>
#include <utility>

namespace record {
namespace {

// Another ZORBELIN held the record beyond the busy wait: soon again, unsaid.
constexpr auto BusyRetry = std::chrono::seconds(1);

unsigned Bit(std::size_t row) {
    return row < 32 ? 1U << row : 0U;
}

}  // namespace

QString CannotWriteMessage(const QString& folder) {
    return QStringLiteral(
               "Votre travail ne peut pas être enregistré dans « %1 » : le dossier est protégé "
               "en écriture, plein ou absent. Vous pouvez continuer à vous entraîner ; ZORBELIN "
               "réessaiera plus tard.")
        .arg(folder);
}

QString MovedAsideMessage(const QString& file, const QString& movedTo) {
    return QStringLiteral(
               "Le fichier « %1 » n'était pas un bilan de ZORBELIN lisible : il a été mis de "
               "côté sous le nom « %2 », et un nouveau bilan commence.")
        .arg(file, movedTo);
}

QString NewerRecordMessage(const QString& file) {
    return QStringLiteral(
               "Le bilan « %1 » a été écrit par une version plus récente de ZORBELIN : il n'est "
               "pas modifié, et cette séance n'y est pas enregistrée.")
        .arg(file);
}

Recorder::Recorder(Options options) : options_(std::move(options)) {}

Recorder::~Recorder() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // A program that ends before its record opened still writes what it did.
    if (!thread_.joinable() && !queue_.empty()) {
        Start();
    }
    wake_.notify_all();
    if (thread_.joinable()) {
        thread_.join();
    }
}

void Recorder::Start() {
    if (thread_.joinable()) {
        return;
    }
    place_ = options_.place();
    {
        const std::lock_guard lock(mutex_);
        path_ = place_->Path();
    }
    thread_ = std::thread([this] { Run(); });
}

void Recorder::ChangePupil() {
    Push({Now(), PupilChanged{options_.place()}});
}

void Recorder::Flush() {
    std::unique_lock lock(mutex_);
    if (!thread_.joinable()) {
        return;
    }
    settled_.wait(lock, [this] { return looked_ && (queue_.empty() || stalled_); });
}

QString Recorder::Path() const {
    const std::lock_guard lock(mutex_);
    return path_;
}

void Recorder::Started(levels::Window window, std::uint8_t level, levels::Mode mode,
                       const std::string& statement) {
    Push({Now(), StartedEvent{window, level, mode, statement}});
}

void Recorder::Validated(levels::Window window, std::size_t row, const levels::Typed& typed,
                         const toolkit::Verdict& verdict) {
    std::optional<std::string> message;
    if (verdict) {
        message.emplace(*verdict);
    }
    Push({Now(), ValidatedEvent{window, row, typed, std::move(message), false}});
}

void Recorder::RowShown(levels::Window window, std::size_t row, const levels::Typed& shown) {
    Push({Now(), ValidatedEvent{window, row, shown, std::nullopt, true}});
}

void Recorder::Ended(levels::Window window, levels::Ending ending) {
    Push({Now(), EndedEvent{window, ending}});
}

void Recorder::Push(Event event) {
    {
        const std::lock_guard lock(mutex_);
        queue_.push_back(std::move(event));
    }
    wake_.notify_one();
}

void Recorder::Run() {
    // At once, so that the sitting starts with the program and a problem with
    // the folder or the file is told before the first exercise.
    EnsureOpen();
    std::unique_lock lock(mutex_);
    looked_ = true;
    for (;;) {
        if (queue_.empty()) {
            settled_.notify_all();
            if (stopping_) {
                break;
            }
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            continue;
        }
        if (!writer_ && !stopping_ && std::chrono::steady_clock::now() < retryAt_) {
            stalled_ = true;
            settled_.notify_all();
            wake_.wait_until(lock, retryAt_, [this] { return stopping_; });
            continue;
        }
        stalled_ = false;
        const Event next = queue_.front();
        const bool lastChance = stopping_;
        lock.unlock();
        const bool written = Apply(next);
        lock.lock();
        if (written || lastChance) {
            queue_.pop_front();
        }
    }
    lock.unlock();
    // The end of the program: what is still on screen closes with it.
    if (EnsureOpen()) {
        const Time at = Now();
        EndAll(at);
        if (sitting_) {
            writer_->EndSitting(*sitting_, at);
        }
    }
    Close();
}

bool Recorder::EnsureOpen() {
    if (writer_) {
        return true;
    }
    if (newer_) {
        return false;
    }
    const QString path = place_->Path();
    Opened opened = OpenForWriting(path.toStdString());
    if (opened.movedAside) {
        sitting_.reset();
        for (auto& [window, exercise] : onScreen_) {
            exercise.id.reset();
        }
        Tell(MovedAsideMessage(path, QString::fromStdString(*opened.movedAside)));
    }
    switch (opened.opening) {
        case Opening::Ready:
            break;
        case Opening::Newer:
            newer_ = true;
            Tell(NewerRecordMessage(path));
            return false;
        case Opening::Busy:
            retryAt_ = std::chrono::steady_clock::now() + BusyRetry;
            return false;
        case Opening::CannotWrite:
            retryAt_ = std::chrono::steady_clock::now() + options_.retryAfter;
            if (!toldCannotWrite_) {
                toldCannotWrite_ = true;
                Tell(CannotWriteMessage(place_->folder));
            }
            return false;
    }
    writer_ = std::make_unique<Writer>(std::move(opened.connection));
    if (!sitting_) {
        sitting_ = writer_->BeginSitting(place_->pupil.toStdString(), options_.machine, Now());
        if (!sitting_) {
            Close();
            retryAt_ = std::chrono::steady_clock::now() + BusyRetry;
            return false;
        }
    }
    return true;
}

bool Recorder::Apply(const Event& event) {
    if (std::holds_alternative<PupilChanged>(event.what)) {
        return Apply(event.at, std::get<PupilChanged>(event.what));
    }
    if (!EnsureOpen()) {
        // A newer record takes nothing; anything else waits for the next try.
        return newer_;
    }
    const bool written = std::visit(
        [&](const auto& what) {
            if constexpr (std::is_same_v<std::decay_t<decltype(what)>, PupilChanged>) {
                return true;
            } else {
                return Apply(event.at, what);
            }
        },
        event.what);
    if (!written) {
        // Full, gone, locked beyond the wait or damaged: the connection goes,
        // and the next try opens the file afresh, checking it.
        const bool busy = writer_->LastFailureWasBusy();
        Close();
        retryAt_ = std::chrono::steady_clock::now() + (busy ? BusyRetry : options_.retryAfter);
        if (!busy && !toldCannotWrite_) {
            toldCannotWrite_ = true;
            Tell(CannotWriteMessage(place_->folder));
        }
    }
    return written;
}

bool Recorder::WriteStart(Time at, OnScreen& exercise) {
    exercise.id =
        writer_->StartExercise(*sitting_, exercise.level, exercise.mode, exercise.statement, at);
    exercise.ended = false;
    exercise.rowsTried = 0;
    exercise.rowsFirstRight = 0;
    exercise.attempts.clear();
    return exercise.id.has_value();
}

bool Recorder::Apply(Time at, const StartedEvent& started) {
    if (const auto open = onScreen_.find(started.window);
        open != onScreen_.end() && open->second.id && !open->second.ended) {
        if (!writer_->EndExercise(*sitting_, *open->second.id, levels::Ending::Replaced, at)) {
            return false;
        }
        open->second.ended = true;
    }
    OnScreen exercise{.level = started.level, .mode = started.mode, .statement = started.statement};
    if (!WriteStart(at, exercise)) {
        return false;
    }
    onScreen_[started.window] = std::move(exercise);
    return true;
}

bool Recorder::Apply(Time at, const ValidatedEvent& validated) {
    const auto found = onScreen_.find(validated.window);
    if (found == onScreen_.end()) {
        return true;
    }
    OnScreen& exercise = found->second;
    // Back on a window closed over its exercise, or in a new pupil's record:
    // the work goes on as an exercise of its own in this record.
    if ((!exercise.id || exercise.ended) && !WriteStart(at, exercise)) {
        return false;
    }
    const int attempt = exercise.attempts[validated.row] + 1;
    unsigned rowsTried = exercise.rowsTried | Bit(validated.row);
    unsigned rowsFirstRight = exercise.rowsFirstRight;
    if (attempt == 1 && !validated.message && !validated.shown) {
        rowsFirstRight |= Bit(validated.row);
    }
    const bool written = writer_->AddValidation({.sitting = *sitting_,
                                                 .exercise = *exercise.id,
                                                 .row = validated.row,
                                                 .attempt = attempt,
                                                 .typed = &validated.typed,
                                                 .message = validated.message,
                                                 .shown = validated.shown,
                                                 .at = at,
                                                 .rowsTried = rowsTried,
                                                 .rowsFirstRight = rowsFirstRight});
    if (written) {
        exercise.attempts[validated.row] = attempt;
        exercise.rowsTried = rowsTried;
        exercise.rowsFirstRight = rowsFirstRight;
    }
    return written;
}

bool Recorder::Apply(Time at, const EndedEvent& ended) {
    const auto found = onScreen_.find(ended.window);
    if (found == onScreen_.end() || found->second.ended || !found->second.id) {
        return true;
    }
    if (!writer_->EndExercise(*sitting_, *found->second.id, ended.ending, at)) {
        return false;
    }
    found->second.ended = true;
    // Only a window closed over its exercise can bring it back.
    if (ended.ending != levels::Ending::Closed) {
        onScreen_.erase(found);
    }
    return true;
}

bool Recorder::EndAll(Time at) {
    bool written = true;
    for (auto& [window, exercise] : onScreen_) {
        if (exercise.id && !exercise.ended) {
            exercise.ended =
                writer_->EndExercise(*sitting_, *exercise.id, levels::Ending::Closed, at) ||
                exercise.ended;
            written = written && exercise.ended;
        }
    }
    return written;
}

// The old record gets its end written while it can; the new pupil's opens
// on the next event.
bool Recorder::Apply(Time at, const PupilChanged& changed) {
    if (writer_) {
        EndAll(at);
        if (sitting_) {
            writer_->EndSitting(*sitting_, at);
        }
    }
    Close();
    sitting_.reset();
    for (auto& [window, exercise] : onScreen_) {
        exercise.id.reset();
    }
    place_ = changed.place;
    {
        const std::lock_guard lock(mutex_);
        path_ = place_->Path();
    }
    newer_ = false;
    toldCannotWrite_ = false;
    retryAt_ = {};
    return true;
}

void Recorder::Close() {
    writer_.reset();
}

void Recorder::Tell(const QString& text) {
    if (!options_.tell) {
        return;
    }
    QMetaObject::invokeMethod(
        &context_, [tell = options_.tell, text] { tell(text); }, Qt::QueuedConnection);
}

}  // namespace record
