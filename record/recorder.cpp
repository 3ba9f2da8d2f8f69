#include "record/recorder.h"

#include <sys/stat.h>
#include <QDir>
#include <QFileInfo>
#include <QMetaObject>
#include <algorithm>
#include <filesystem>
#include <utility>

namespace record {
namespace {

unsigned Bit(std::size_t row) {
    return row < 32 ? 1U << row : 0U;
}

QString FolderOf(const std::string& record) {
    return QFileInfo(QString::fromStdString(record)).absolutePath();
}

std::optional<std::pair<dev_t, ino_t>> IdentityOf(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return std::nullopt;
    }
    return std::pair(status.st_dev, status.st_ino);
}

}  // namespace

QString CannotWriteMessage(const QString& folder) {
    return QStringLiteral(
               "Votre travail ne peut pas être enregistré dans « %1 » : le dossier est protégé "
               "en écriture, plein, absent ou occupé. Vous pouvez continuer à vous entraîner : "
               "votre travail est gardé sur cet ordinateur, et ZORBELIN l'enregistrera dès que "
               "possible.")
        .arg(folder);
}

QString NoClassFolderMessage(const QString& folder) {
    return QStringLiteral(
               "Le dossier de la classe « %1 » n'existe pas : demandez à votre professeur de "
               "vérifier son nom. Vous pouvez continuer à vous entraîner : votre travail est "
               "gardé sur cet ordinateur, et ZORBELIN l'enregistrera dès que le dossier sera là.")
        .arg(folder);
}

QString InTheWayMessage(const QString& file, Opened::Obstacle obstacle) {
    const QString what = obstacle == Opened::Obstacle::Folder ? QStringLiteral("un dossier")
                                                              : QStringLiteral("un lien");
    return QStringLiteral(
               "« %1 » est %2, pas un bilan : votre travail ne peut pas y être enregistré. Vous "
               "pouvez continuer à vous entraîner : votre travail est gardé sur cet ordinateur. "
               "Demandez à votre professeur de libérer ce nom.")
        .arg(file, what);
}

QString WrittenAgainMessage(const QString& folder) {
    return QStringLiteral("Votre travail est de nouveau enregistré dans « %1 ».").arg(folder);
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

QString KeptOnThisComputerMessage(const QString& folder) {
    return QStringLiteral(
               "Votre travail n'a pas encore pu être enregistré dans « %1 ». Il est gardé sur cet "
               "ordinateur, et sera enregistré au prochain démarrage de ZORBELIN.")
        .arg(folder);
}

QString NotKeptMessage(const QString& folder) {
    return QStringLiteral(
               "Une partie de votre travail n'a pas pu être enregistrée dans « %1 », ni gardée "
               "sur cet ordinateur : elle est perdue.")
        .arg(folder);
}

Recorder::Recorder(Options options)
    : options_(std::move(options)),
      journal_(options_.journalFolder.empty() ? JournalFolder() : options_.journalFolder) {}

Recorder::~Recorder() {
    if (place_) {
        // The end of the program: what is still on screen closes with it.
        std::vector<Change> changes;
        const Time at = Now();
        EndAll(at, changes);
        changes.push_back(OfSitting(Change::Kind::EndSitting, at));
        Record(changes);
    }
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        stopBy_ = std::chrono::steady_clock::now() + options_.waitAtTheEnd;
    }
    // A program that ends before its record opened still writes what it did.
    if (!thread_.joinable() && !queue_.empty()) {
        thread_ = std::thread([this] { Run(); });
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
    EnsurePlace(Now());
    thread_ = std::thread([this] { Run(); });
}

void Recorder::ChangePupil() {
    const Time at = Now();
    std::vector<Change> changes;
    if (place_) {
        // Each exercise on screen ends in the old record, and goes on as an
        // exercise of its own in the new one.
        EndAll(at, changes);
        changes.push_back(OfSitting(Change::Kind::EndSitting, at));
        place_.reset();
    }
    Record(changes);
    EnsurePlace(at);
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

QString Recorder::OnLeaving() const {
    const std::lock_guard lock(mutex_);
    const std::string record = path_.toStdString();
    const auto away = [this, &record](const Kept& kept) {
        return kept.change.record == record && outages_.contains(record);
    };
    const auto first = std::find_if(queue_.begin(), queue_.end(), away);
    if (first == queue_.end()) {
        return {};
    }
    const QString folder = FolderOf(first->change.record);
    const bool unkept = std::any_of(queue_.begin(), queue_.end(), [&away](const Kept& kept) {
        return kept.number == 0 && away(kept);
    });
    return unkept ? NotKeptMessage(folder) : KeptOnThisComputerMessage(folder);
}

std::uint64_t Recorder::Retries() const {
    const std::lock_guard lock(mutex_);
    return retries_;
}

void Recorder::Started(levels::Window window, std::uint8_t level, levels::Mode mode,
                       const std::string& statement) {
    const Time at = Now();
    EnsurePlace(at);
    std::vector<Change> changes;
    if (const auto open = onScreen_.find(window); open != onScreen_.end() && !open->second.ended) {
        Change replaced = OfExercise(Change::Kind::EndExercise, open->second.key, at);
        replaced.ending = levels::Ending::Replaced;
        changes.push_back(std::move(replaced));
    }
    OnScreen& exercise = onScreen_[window] = {
        .key = {.started = Stamp(at), .level = level, .mode = mode, .statement = statement}};
    changes.push_back(OfExercise(Change::Kind::StartExercise, exercise.key, at));
    Record(changes);
}

void Recorder::Validated(levels::Window window, std::size_t row, const levels::Typed& typed,
                         const toolkit::Verdict& verdict, const help::Explanation* why) {
    std::optional<std::string> message;
    if (verdict) {
        message.emplace(*verdict);
    }
    AddValidation(window, row, typed, std::move(message), why, false);
}

void Recorder::RowShown(levels::Window window, std::size_t row, const levels::Typed& shown) {
    AddValidation(window, row, shown, std::nullopt, nullptr, true);
}

void Recorder::AddValidation(levels::Window window, std::size_t row, const levels::Typed& typed,
                             std::optional<std::string> message, const help::Explanation* why,
                             bool shown) {
    const auto found = onScreen_.find(window);
    if (found == onScreen_.end()) {
        return;
    }
    const Time at = Now();
    EnsurePlace(at);
    OnScreen& exercise = found->second;
    std::vector<Change> changes;
    // Back on a window closed over its exercise, or in a new pupil's record:
    // the work goes on as an exercise of its own.
    if (exercise.ended) {
        exercise = {.key = exercise.key};
        exercise.key.started = Stamp(at);
        changes.push_back(OfExercise(Change::Kind::StartExercise, exercise.key, at));
    }
    const int attempt = ++exercise.attempts[row];
    exercise.rowsTried |= Bit(row);
    if (attempt == 1 && !message && !shown) {
        exercise.rowsFirstRight |= Bit(row);
    }
    Change validation = OfExercise(Change::Kind::AddValidation, exercise.key, at);
    validation.row = row;
    validation.attempt = attempt;
    validation.typed = typed;
    // What the help said is kept with the refusal it was said of, and only there.
    if (message && why) {
        if (why->mistake) {
            validation.mistake.emplace(why->mistake->id);
        }
        if (!why->line.empty()) {
            validation.explanation = why->line;
        }
    }
    validation.message = std::move(message);
    validation.shown = shown;
    validation.rowsTried = exercise.rowsTried;
    validation.rowsFirstRight = exercise.rowsFirstRight;
    changes.push_back(std::move(validation));
    Record(changes);
}

void Recorder::Ended(levels::Window window, levels::Ending ending) {
    const auto found = onScreen_.find(window);
    if (found == onScreen_.end() || found->second.ended) {
        return;
    }
    const Time at = Now();
    Change ended = OfExercise(Change::Kind::EndExercise, found->second.key, at);
    ended.ending = ending;
    found->second.ended = true;
    // Only a window closed over its exercise can bring it back.
    if (ending != levels::Ending::Closed) {
        onScreen_.erase(found);
    }
    Record({std::move(ended)});
}

void Recorder::EnsurePlace(Time at) {
    if (place_) {
        return;
    }
    place_ = options_.place();
    record_ = place_->Path().toStdString();
    sitting_ = {
        .pupil = place_->pupil.toStdString(), .machine = options_.machine, .started = Stamp(at)};
    {
        const std::lock_guard lock(mutex_);
        path_ = place_->Path();
    }
    Record({OfSitting(Change::Kind::BeginSitting, at)});
}

// A time that no sitting or exercise of this program started at before: the
// keys that find them again must name one each, however fast events come.
Time Recorder::Stamp(Time at) {
    lastStamp_ = std::max(at, lastStamp_ + 1);
    return lastStamp_;
}

Change Recorder::OfSitting(Change::Kind kind, Time at) const {
    return {.kind = kind,
            .record = record_,
            .mayMakeFolder = place_ && place_->ownFolder,
            .sitting = sitting_,
            .at = at};
}

Change Recorder::OfExercise(Change::Kind kind, const ExerciseKey& key, Time at) const {
    Change change = OfSitting(kind, at);
    change.exercise = key;
    return change;
}

void Recorder::EndAll(Time at, std::vector<Change>& changes) {
    for (auto& [window, exercise] : onScreen_) {
        if (!exercise.ended) {
            changes.push_back(OfExercise(Change::Kind::EndExercise, exercise.key, at));
            exercise.ended = true;
        }
    }
}

// Kept here first; where this computer cannot keep them, the "Valider"
// waits a while for the record itself.
void Recorder::Record(const std::vector<Change>& changes) {
    if (changes.empty()) {
        return;
    }
    const std::optional<std::int64_t> first = journal_.Keep(changes);
    std::unique_lock lock(mutex_);
    for (std::size_t i = 0; i < changes.size(); ++i) {
        queue_.push_back({first ? *first + std::int64_t(i) : 0, changes[i]});
    }
    queued_ += changes.size();
    wake_.notify_one();
    if (first || !thread_.joinable()) {
        return;
    }
    const std::uint64_t target = queued_;
    settled_.wait_for(lock, options_.waitForRecord,
                      [this, target] { return written_ >= target || stalled_; });
}

void Recorder::Run() {
    const std::vector<Kept> leftBehind = journal_.TakeOverLeftBehind();
    std::unique_lock lock(mutex_);
    queue_.insert(queue_.begin(), leftBehind.begin(), leftBehind.end());
    queued_ += leftBehind.size();
    looked_ = true;
    for (;;) {
        const auto now = std::chrono::steady_clock::now();
        // The first change whose record can be tried now. A record that is
        // away holds back its own changes, in their order, and no other's.
        std::optional<std::size_t> next;
        auto soonest = std::chrono::steady_clock::time_point::max();
        for (std::size_t i = 0; i < queue_.size() && !(stopping_ && now >= stopBy_); ++i) {
            const auto away = outages_.find(queue_[i].change.record);
            if (away == outages_.end()) {
                next = i;
                break;
            }
            if (!stopping_ && away->second.retryAt <= now) {
                next = i;
                ++retries_;
                break;
            }
            soonest = std::min(soonest, away->second.retryAt);
        }
        if (!next) {
            if (const std::int64_t upTo = ForgettableUpTo(); upTo > forgotten_) {
                forgotten_ = upTo;
                lock.unlock();
                journal_.Forget(upTo);
                lock.lock();
                continue;
            }
            stalled_ = !queue_.empty();
            settled_.notify_all();
            if (stopping_) {
                // What is left waits in the journal for the next start.
                break;
            }
            const std::uint64_t seen = queued_;
            wake_.wait_until(lock, soonest, [this, seen] { return stopping_ || queued_ != seen; });
            continue;
        }
        stalled_ = false;
        const Kept change = queue_[*next];
        lock.unlock();
        const Outcome outcome = Write(change.change);
        lock.lock();
        if (outcome == Outcome::Failed) {
            continue;
        }
        // Changes come in at the back only: the one written is where it was.
        queue_.erase(queue_.begin() + std::ptrdiff_t(*next));
        ++written_;
        applied_ = std::max(applied_, change.number);
        settled_.notify_all();
    }
    lock.unlock();
    Close();
}

// The journal forgets what every record has, up to the first change still
// waiting.
std::int64_t Recorder::ForgettableUpTo() const {
    std::int64_t upTo = applied_;
    for (const Kept& waiting : queue_) {
        if (waiting.number > 0) {
            upTo = std::min(upTo, waiting.number - 1);
        }
    }
    return upTo;
}

Recorder::Outcome Recorder::Write(const Change& change) {
    if (newer_.contains(change.record)) {
        return Outcome::Dropped;
    }
    if (!writer_ || open_ != change.record) {
        if (const Outcome opened = Open(change); opened != Outcome::Written) {
            return opened;
        }
    }
    if (!writer_->Apply(change)) {
        // Full, gone, locked beyond the wait or damaged: the connection goes,
        // and the next try opens the file afresh.
        Close();
        Failed(change, Opened::Obstacle::None);
        return Outcome::Failed;
    }
    bool cameBack = false;
    {
        const std::lock_guard lock(mutex_);
        cameBack = outages_.erase(change.record) > 0;
    }
    if (cameBack && QString::fromStdString(change.record) == Path()) {
        Tell(WrittenAgainMessage(FolderOf(change.record)));
    }
    return Outcome::Written;
}

Recorder::Outcome Recorder::Open(const Change& change) {
    Close();
    const QString path = QString::fromStdString(change.record);
    // A record named as an older ZORBELIN named them goes on under its name
    // of now, when it is this pupil's alone.
    const QString earlier =
        QDir(FolderOf(change.record))
            .filePath(EarlierFileNameFor(QString::fromStdString(change.sitting.pupil)));
    if (earlier != path) {
        TakeOver(earlier.toStdString(), change.record, change.sitting.pupil);
    }
    const std::optional<std::pair<dev_t, ino_t>> identity = IdentityOf(change.record);
    Opened opened =
        OpenForWriting(change.record, {.mayMakeFolder = change.mayMakeFolder,
                                       .checkWhole = !identity || !checked_.contains(*identity)});
    if (opened.movedAside) {
        Tell(MovedAsideMessage(path, QString::fromStdString(*opened.movedAside)));
    }
    switch (opened.opening) {
        case Opening::Ready:
            break;
        case Opening::Newer:
            newer_.insert(change.record);
            Tell(NewerRecordMessage(path));
            return Outcome::Dropped;
        case Opening::Busy:
        case Opening::CannotWrite:
            Failed(change, opened.obstacle);
            return Outcome::Failed;
    }
    if (const auto now = IdentityOf(change.record)) {
        checked_.insert(*now);
    }
    writer_ = std::make_unique<Writer>(std::move(opened.connection));
    open_ = change.record;
    return Outcome::Written;
}

// Told once when a record stops taking the work, whatever the cause; tried
// again later and later, up to a minute apart, and cheaply: a record already
// checked in this run is not read whole again.
void Recorder::Failed(const Change& change, Opened::Obstacle obstacle) {
    bool first = false;
    {
        const std::lock_guard lock(mutex_);
        const auto [away, began] = outages_.try_emplace(change.record, Outage{});
        first = began;
        away->second.wait =
            began ? options_.retryAfter : std::min(away->second.wait * 2, options_.retryAtMost);
        away->second.retryAt = std::chrono::steady_clock::now() + away->second.wait;
    }
    // What a ZORBELIN that ended left for another pupil or another folder is
    // tried as often, and said to nobody: this pupil hears of their record.
    if (!first || QString::fromStdString(change.record) != Path()) {
        return;
    }
    const QString folder = FolderOf(change.record);
    switch (obstacle) {
        case Opened::Obstacle::NoFolder:
            Tell(NoClassFolderMessage(folder));
            return;
        case Opened::Obstacle::Folder:
        case Opened::Obstacle::Link:
            Tell(InTheWayMessage(QString::fromStdString(change.record), obstacle));
            return;
        case Opened::Obstacle::None:
            break;
    }
    Tell(CannotWriteMessage(folder));
}

void Recorder::Close() {
    writer_.reset();
    open_.clear();
}

void Recorder::Tell(const QString& text) {
    if (!options_.tell) {
        return;
    }
    QMetaObject::invokeMethod(
        &context_, [tell = options_.tell, text] { tell(text); }, Qt::QueuedConnection);
}

}  // namespace record
