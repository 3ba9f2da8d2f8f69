#include "tests/support/record.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QFile>

#include <map>

namespace testing {
namespace {

bool SetImmutable(const QString& path, bool immutable) {
    const int folder = open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY);
    if (folder < 0) {
        return false;
    }
    int flags = 0;
    bool done = ioctl(folder, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = immutable ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ioctl(folder, FS_IOC_SETFLAGS, &flags) == 0;
    }
    close(folder);
    return done;
}

}  // namespace

const std::vector<NamedText>& HostileTexts() {
    static const std::vector<NamedText> texts = {
        {"quotes", "l'élève a écrit \"3(2x+5)\" et 'rien'"},
        {"sql", "'); DROP TABLE validation; --"},
        {"sql in a comment", "3x /* ' OR 1=1 */ ; DELETE FROM exercise"},
        {"control characters", "a\x01\x02\x1f\t\r\nb\x7f"},
        {"json", "[\"x\", {\"y\": null}, \\u0000]"},
        {"emoji", "3(2x+5) \xF0\x9F\x98\x80\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"},
        {"right to left", "\xE2\x80\x8F\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D 3x \xE2\x80\xAE(2x+5)"},
        {"empty", ""},
        {"a megabyte", std::string(1 << 20, 'x') + "\xC3\xA9"},
    };
    return texts;
}

UnwritableFolder::UnwritableFolder(const QString& path) : path_(path) {
    if (geteuid() != 0) {
        made_ = chmod(QFile::encodeName(path).constData(), 0555) == 0;
        return;
    }
    immutable_ = made_ = SetImmutable(path, true);
}

UnwritableFolder::~UnwritableFolder() {
    Release();
}

void UnwritableFolder::Release() {
    if (!made_) {
        return;
    }
    if (immutable_) {
        SetImmutable(path_, false);
    } else {
        chmod(QFile::encodeName(path_).constData(), 0755);
    }
    made_ = false;
}

bool WriteSitting(const std::string& path, const std::string& pupil,
                  const std::vector<PlayedExercise>& exercises) {
    record::Opened opened = record::OpenForWriting(path);
    if (opened.opening != record::Opening::Ready) {
        return false;
    }
    record::Writer writer(std::move(opened.connection));
    const record::Time start = exercises.empty() ? record::Now() : exercises.front().started;
    const std::optional<std::int64_t> sitting = writer.BeginSitting(pupil, "machine", start);
    if (!sitting) {
        return false;
    }
    record::Time last = start;
    const levels::Typed typed = {"texte"};
    for (const PlayedExercise& played : exercises) {
        const std::optional<std::int64_t> exercise = writer.StartExercise(
            *sitting, std::uint8_t(played.level), played.mode, "énoncé", played.started);
        if (!exercise) {
            return false;
        }
        std::map<std::size_t, int> attempts;
        unsigned tried = 0;
        unsigned firstRight = 0;
        for (const auto& [row, message, mistake] : played.validations) {
            const int attempt = ++attempts[row];
            tried |= 1U << row;
            if (attempt == 1 && message.empty()) {
                firstRight |= 1U << row;
            }
            const bool written = writer.AddValidation(
                {.sitting = *sitting,
                 .exercise = *exercise,
                 .row = row,
                 .attempt = attempt,
                 .typed = &typed,
                 .message =
                     message.empty() ? std::nullopt : std::optional<std::string_view>(message),
                 .shown = false,
                 .at = played.started + 1000,
                 .rowsTried = tried,
                 .rowsFirstRight = firstRight,
                 .mistake =
                     mistake.empty() ? std::nullopt : std::optional<std::string_view>(mistake)});
            if (!written) {
                return false;
            }
        }
        if (!writer.EndExercise(*sitting, *exercise, played.ending, played.ended)) {
            return false;
        }
        last = std::max(last, played.ended);
    }
    return writer.EndSitting(*sitting, last);
}

bool MakeVersionOne(const QString& path) {
    return RunSql(path,
                  "BEGIN;"
                  "ALTER TABLE validation DROP COLUMN mistake;"
                  "ALTER TABLE validation DROP COLUMN explanation;"
                  "DROP TABLE day_mistake;"
                  "PRAGMA user_version = 1;"
                  "COMMIT;"
                  "VACUUM;");
}

bool RunSql(const QString& path, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    char* error = nullptr;
    const bool done = sqlite3_exec(db, sql, nullptr, nullptr, &error) == SQLITE_OK;
    if (!done) {
        qWarning("%s", error);
        sqlite3_free(error);
    }
    sqlite3_close(db);
    return done;
}

QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

LockedRecord::LockedRecord(const QString& path) {
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, SQLITE_OPEN_READWRITE,
                        nullptr) != SQLITE_OK ||
        sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        qWarning("%s", sqlite3_errmsg(db_));
        sqlite3_close(db_);
        db_ = nullptr;
    }
}

LockedRecord::~LockedRecord() {
    Release();
}

void LockedRecord::Release() {
    if (!db_) {
        return;
    }
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
    db_ = nullptr;
}

}  // namespace testing
