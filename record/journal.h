#pragma once
// What this computer keeps of the pupil's work until the record has it: a
// small SQLite file of the changes not yet written, on the pupil's own disk.
// A "Valider" is kept here before the pupil sees its answer, so that neither
// a class folder that is slow, full or away, nor a program killed, loses it.
// Each running ZORBELIN has a file of its own, which it holds locked; the
// files of programs that ended are taken over by the next one to start.

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "record/database.h"

namespace record {

// $XDG_STATE_HOME/ZORBELIN, else ~/.local/state/ZORBELIN.
std::string JournalFolder();

// A change and its number in the journal; 0 for one that is in no journal.
struct Kept {
    std::int64_t number = 0;
    Change change;
};

class Journal {
  public:
    explicit Journal(std::string folder);
    // Closes the file, and removes it when every change in it was forgotten.
    ~Journal();
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    // Keeps the changes, synced to the disk, in one transaction; the number
    // of the first (the others follow it), or nothing when they could not be
    // kept. Makes the file on its first use.
    std::optional<std::int64_t> Keep(const std::vector<Change>& changes);
    // The changes up to this number are in their records.
    void Forget(std::int64_t upTo);
    // The changes left by ZORBELINs that have ended, in their order, moved
    // into this journal; their files are removed once moved.
    std::vector<Kept> TakeOverLeftBehind();

    // This program's file; empty before its first use.
    std::string Path() const;

  private:
    bool EnsureOpen();
    std::optional<std::int64_t> KeepLocked(const std::vector<Change>& changes);

    mutable std::mutex mutex_;
    std::string folder_;
    std::string path_;
    std::unique_ptr<Connection> connection_;
    bool failed_ = false;
};

}  // namespace record
