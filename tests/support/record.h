#pragma once
// Records made and spoiled by the tests: hostile texts, a folder that
// cannot be written, a pupil's record written with known times.

#include <QString>
#include <string>
#include <vector>

#include "levels/catalogue.h"
#include "record/database.h"

struct sqlite3;

namespace testing {

struct NamedText {
    const char* name;
    std::string text;
};
// Texts a pupil may type or paste, none of which may be read as anything
// but data: quotes, SQL, control characters (no NUL: a box holds none),
// emoji, right-to-left, and a megabyte.
const std::vector<NamedText>& HostileTexts();

// While it lives, nothing can be created in the folder: its write bits are
// taken away, or for root, whom they do not stop, it is made immutable
// (FS_IMMUTABLE_FL, as chattr +i). Made() is false where neither holds.
class UnwritableFolder {
  public:
    explicit UnwritableFolder(const QString& path);
    ~UnwritableFolder();
    UnwritableFolder(const UnwritableFolder&) = delete;
    UnwritableFolder& operator=(const UnwritableFolder&) = delete;

    bool Made() const { return made_; }
    // Gives the folder back its writes before the end of the test.
    void Release();

  private:
    QString path_;
    bool made_ = false;
    bool immutable_ = false;
};

// A "Valider" as the tests write it: its row, its message (empty for
// accepted) and, for a refusal the help explained, the kind of mistake.
struct Valider {
    std::size_t row;
    std::string message;
    std::string mistake = {};
};

// One exercise of a pupil's record as the tests write it.
struct PlayedExercise {
    int level;
    levels::Mode mode;
    record::Time started;
    record::Time ended;
    levels::Ending ending;
    std::vector<Valider> validations;
};
// Writes a sitting of these exercises for the pupil, through the record's
// own writer; false when it cannot.
bool WriteSitting(const std::string& path, const std::string& pupil,
                  const std::vector<PlayedExercise>& exercises);

// Turns a record that holds no kind of mistake into one of schema version
// 1, as the ZORBELIN before the kinds made them: the same rows and sums,
// without the columns and the table that came later. False when it cannot.
bool MakeVersionOne(const QString& path);

// Runs SQL on a file, as another program would; false, with a warning, when
// SQLite refuses it.
bool RunSql(const QString& path, const char* sql);

// The bytes of a file; empty when it cannot be read.
QByteArray Bytes(const QString& path);

// While it lives, the record is held as another program's transaction holds
// it (BEGIN EXCLUSIVE, on a connection of its own): nobody reads or writes it,
// in this process or another, until Release. Locked() is false when the lock
// could not be taken.
class LockedRecord {
  public:
    explicit LockedRecord(const QString& path);
    ~LockedRecord();
    LockedRecord(const LockedRecord&) = delete;
    LockedRecord& operator=(const LockedRecord&) = delete;

    bool Locked() const { return db_ != nullptr; }
    void Release();

  private:
    sqlite3* db_ = nullptr;
};

}  // namespace testing
