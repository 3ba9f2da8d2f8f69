#include "record/summary.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QString>
#include <algorithm>
#include <filesystem>
#include <limits>
#include <map>

#include "help/mistakes.h"
#include "record/sql.h"

namespace record {
namespace {

using sql::SqlError;
using sql::Statement;

std::string Quoted(const std::string& path) {
    return "« " + path + " »";
}

std::string WhyUnreadable(Readable readable, const std::string& path) {
    // Appended a piece at a time: g++ 12 warns, wrongly, of an overlap in
    // " " + std::string(…) at -O2.
    std::string reason = " ";
    reason += ReasonOf(readable);
    reason += '.';
    if (readable == Readable::Missing) {
        return "Le fichier " + Quoted(path) + reason;
    }
    // Not a record: the sentence calls it no "bilan" before it says so.
    if (readable == Readable::NotARecord) {
        return Quoted(path) + reason;
    }
    return "Le bilan " + Quoted(path) + reason;
}

// A record of version 1, which a pupil who has not played since this
// version came may still have, keeps no kinds of mistake: it reads as one
// where none was met.
bool KeepsMistakes(sqlite3* db) {
    Statement version(db, "PRAGMA user_version");
    return version.Step() && version.Int(0) >= 2;
}

// The days of the sums to read: all days at once (day 0) or, since a day,
// that day's and the days after.
template <typename... More>
void BindDays(Statement& statement, Time since, More... more) {
    if (since == 0) {
        statement.Bind(std::int64_t{0}, std::int64_t{0}, more...);
        return;
    }
    statement.Bind(std::int64_t{DayOf(since)}, std::numeric_limits<std::int64_t>::max(), more...);
}

// From the sums per day and level that the writer keeps: a few rows a day,
// where the exercises are thousands.
void ReadLevels(sqlite3* db, Time since, Summary& summary) {
    Statement levels(db, R"(
        SELECT level, sum(played), sum(solved), sum(spent), sum(helped), sum(increasing),
               sum(tried0), sum(right0), sum(tried1), sum(right1),
               sum(tried2), sum(right2), sum(tried3), sum(right3), min(first), max(last)
        FROM day_level WHERE day >= ?1 AND day <= ?2 GROUP BY level)");
    BindDays(levels, since);
    while (levels.Step()) {
        const std::int64_t level = levels.Int(0);
        if (level < levels::FirstLevel || level > levels::LastLevel) {
            continue;
        }
        LevelSummary& into = summary.levels[std::size_t(level - levels::FirstLevel)];
        into.played = int(levels.Int(1));
        into.solved = int(levels.Int(2));
        into.spent = levels.Int(3);
        summary.helped += int(levels.Int(4));
        if (levels.Int(5) > 0) {
            summary.increasingLevel = std::max(summary.increasingLevel, int(level));
        }
        for (std::size_t row = 0; row < MostRows; ++row) {
            into.rows[row] = {int(levels.Int(6 + 2 * int(row))), int(levels.Int(7 + 2 * int(row)))};
        }
        const Time first = levels.Int(14);
        const Time last = levels.Int(15);
        summary.first = summary.first ? std::min(summary.first, first) : first;
        summary.last = std::max(summary.last, last);
    }
}

void ReadMessages(sqlite3* db, const SummaryRequest& request, Summary& summary) {
    Statement messages(db,
                       "SELECT message, sum(times) AS met FROM day_message "
                       "WHERE day >= ?1 AND day <= ?2 "
                       "GROUP BY message ORDER BY met DESC, message LIMIT ?3");
    BindDays(messages, request.since, std::int64_t(request.messages));
    while (messages.Step()) {
        summary.messages.push_back({messages.Text(0), int(messages.Int(1))});
    }
}

// Where a kind stands in the catalogue; those it does not hold come after.
std::size_t CatalogueRank(std::string_view id) {
    const help::Mistake* kind = help::MistakeOf(id);
    return kind ? std::size_t(kind - help::Mistakes().data()) : help::Mistakes().size();
}

levels::Typed TypedOf(const std::string& json) {
    levels::Typed typed;
    for (const QJsonValue& text :
         QJsonDocument::fromJson(QByteArray::fromStdString(json)).array()) {
        typed.push_back(text.toString().toStdString());
    }
    return typed;
}

// From the sums per day, level and kind that the writer keeps.
void ReadMistakes(sqlite3* db, Time since, Summary& summary) {
    Statement kinds(db,
                    "SELECT mistake, level, sum(times) FROM day_mistake "
                    "WHERE day >= ?1 AND day <= ?2 GROUP BY mistake, level");
    BindDays(kinds, since);
    std::map<std::string, MistakeCount> byId;
    while (kinds.Step()) {
        const std::int64_t level = kinds.Int(1);
        if (level < levels::FirstLevel || level > levels::LastLevel) {
            continue;
        }
        const std::string id = kinds.Text(0);
        MistakeCount& count = byId[id];
        count.id = id;
        count.byLevel[std::size_t(level - levels::FirstLevel)] += int(kinds.Int(2));
    }
    for (auto& [id, count] : byId) {
        summary.mistakes.push_back(std::move(count));
    }
    std::sort(summary.mistakes.begin(), summary.mistakes.end(),
              [](const MistakeCount& a, const MistakeCount& b) {
                  return MetMore(a.Times(), a.id, b.Times(), b.id);
              });
}

// From the rows of the last sittings themselves, a few hundred: each kind's
// times in each half, and the latest of its rows that was right afterwards
// (or else the latest), with that right row. The joins go from the sittings
// to their rows (CROSS JOIN keeps that order): with its LIMIT a parameter,
// SQLite would otherwise read every validation of the record, newest first,
// to spare itself a sort of a few hundred rows.
void ReadRecentMistakes(sqlite3* db, const SummaryRequest& request, Summary& summary) {
    const std::vector<SittingSummary>& sittings = summary.sittings;
    if (sittings.empty() || request.recentMistakes == 0) {
        return;
    }
    const std::size_t earlierSittings = sittings.size() / 2;
    const Time laterFrom = sittings[earlierSittings].started;
    int earlierExercises = 0;
    int laterExercises = 0;
    for (std::size_t i = 0; i < sittings.size(); ++i) {
        (i < earlierSittings ? earlierExercises : laterExercises) += sittings[i].played;
    }
    Statement met(db, R"(
        SELECT v.mistake, s.started, e.level, e.statement, v.row, v.typed, r.typed, r.shown
        FROM (SELECT id, started FROM sitting
              WHERE started >= ?1 AND EXISTS (SELECT 1 FROM exercise WHERE sitting = sitting.id)
              ORDER BY started DESC LIMIT ?2) AS s
        CROSS JOIN exercise AS e ON e.sitting = s.id
        CROSS JOIN validation AS v ON v.exercise = e.id
        LEFT JOIN validation AS r ON r.id = (
            SELECT min(w.id) FROM validation AS w
            WHERE w.exercise = v.exercise AND w.row = v.row AND w.id > v.id
                  AND w.message IS NULL)
        WHERE v.mistake IS NOT NULL
        ORDER BY v.id DESC)");
    met.Bind(request.since, std::int64_t(request.sittings));
    std::map<std::string, RecentMistake> byId;
    while (met.Step()) {
        const std::string id = met.Text(0);
        const auto [found, first] = byId.try_emplace(id);
        RecentMistake& kind = found->second;
        (met.Int(1) >= laterFrom ? kind.later : kind.earlier) += 1;
        const bool rightAfter = !met.IsNull(6);
        if (!first && (kind.right || !rightAfter)) {
            continue;
        }
        kind.id = id;
        kind.example = {.level = int(met.Int(2)),
                        .statement = met.Text(3),
                        .row = std::size_t(met.Int(4)),
                        .typed = TypedOf(met.Text(5))};
        if (rightAfter) {
            kind.right = TypedOf(met.Text(6));
            kind.rightShown = met.Int(7) != 0;
        }
    }
    for (auto& [id, kind] : byId) {
        kind.trend = sittings.size() < 2
                         ? Trend::TooSoon
                         : TrendOf(kind.earlier, earlierExercises, kind.later, laterExercises);
        summary.recentMistakes.push_back(std::move(kind));
    }
    std::sort(summary.recentMistakes.begin(), summary.recentMistakes.end(),
              [](const RecentMistake& a, const RecentMistake& b) {
                  return MetMore(a.Times(), a.id, b.Times(), b.id);
              });
    if (summary.recentMistakes.size() > request.recentMistakes) {
        summary.recentMistakes.resize(request.recentMistakes);
    }
}

// From the sums per day: the exercises of each of the last days, and the
// rows refused.
void ReadDays(sqlite3* db, const SummaryRequest& request, Summary& summary) {
    if (request.days == 0) {
        return;
    }
    Statement days(db, R"(
        SELECT d.day, d.played, d.solved,
               coalesce((SELECT sum(times) FROM day_message WHERE day = d.day), 0)
        FROM (SELECT day, sum(played) AS played, sum(solved) AS solved FROM day_level
              WHERE day >= ?1 GROUP BY day ORDER BY day DESC LIMIT ?2) AS d
        ORDER BY d.day)");
    days.Bind(std::int64_t{request.since ? DayOf(request.since) : 1}, std::int64_t(request.days));
    while (days.Step()) {
        summary.days.push_back({.day = int(days.Int(0)),
                                .played = int(days.Int(1)),
                                .solved = int(days.Int(2)),
                                .refused = int(days.Int(3))});
    }
}

void ReadSittings(sqlite3* db, const SummaryRequest& request, Summary& summary) {
    Statement sittings(db, R"(
        SELECT s.started, coalesce(s.ended, s.last_at) - s.started, count(*),
               sum(e.ending IS 'solved'),
               sum((e.rows_tried & 1) + (e.rows_tried >> 1 & 1) + (e.rows_tried >> 2 & 1)
                   + (e.rows_tried >> 3 & 1)),
               sum((e.rows_first_right & 1) + (e.rows_first_right >> 1 & 1)
                   + (e.rows_first_right >> 2 & 1) + (e.rows_first_right >> 3 & 1))
        FROM (SELECT id, started, ended, last_at FROM sitting
              WHERE started >= ?1 AND EXISTS (SELECT 1 FROM exercise WHERE sitting = sitting.id)
              ORDER BY started DESC LIMIT ?2) AS s
        JOIN exercise AS e ON e.sitting = s.id
        GROUP BY s.id ORDER BY s.started)");
    sittings.Bind(request.since, std::int64_t(request.sittings));
    while (sittings.Step()) {
        summary.sittings.push_back({.started = sittings.Int(0),
                                    .spent = sittings.Int(1),
                                    .played = int(sittings.Int(2)),
                                    .solved = int(sittings.Int(3)),
                                    .rows = {int(sittings.Int(4)), int(sittings.Int(5))}});
    }
}

// The name of a record that names no pupil: its file's.
std::string PupilOfFile(const std::string& path) {
    return OneLine(std::filesystem::path(path).stem().string());
}

void ReadPupil(sqlite3* db, const std::string& path, Summary& summary) {
    Statement pupil(db, "SELECT pupil FROM sitting ORDER BY started DESC LIMIT 1");
    if (pupil.Step()) {
        summary.pupil = OneLine(pupil.Text(0));
    }
    if (summary.pupil.empty()) {
        summary.pupil = PupilOfFile(path);
    }
}

// A control character, or one of the two that break a line without being one.
bool IsControl(char32_t c) {
    return QChar::category(c) == QChar::Other_Control || c == U'\u2028' || c == U'\u2029';
}

}  // namespace

bool MetMore(int aTimes, std::string_view a, int bTimes, std::string_view b) {
    if (aTimes != bTimes) {
        return aTimes > bTimes;
    }
    const std::size_t aRank = CatalogueRank(a);
    const std::size_t bRank = CatalogueRank(b);
    return aRank != bRank ? aRank < bRank : a < b;
}

std::string MistakeName(std::string_view id) {
    const help::Mistake* kind = help::MistakeOf(id);
    return std::string(kind ? kind->name : id);
}

int MistakeCount::Times() const {
    int times = 0;
    for (const int atLevel : byLevel) {
        times += atLevel;
    }
    return times;
}

Trend TrendOf(int earlierTimes, int earlierExercises, int laterTimes, int laterExercises) {
    if (earlierExercises <= 0 || laterExercises <= 0) {
        return Trend::TooSoon;
    }
    // The shares compared crosswise, in whole numbers.
    const std::int64_t later = std::int64_t{laterTimes} * earlierExercises;
    const std::int64_t earlier = std::int64_t{earlierTimes} * laterExercises;
    if (4 * later <= 3 * earlier) {
        return Trend::Rarer;
    }
    if (3 * later >= 4 * earlier) {
        return Trend::MoreOften;
    }
    return Trend::AsOften;
}

RowRate LevelSummary::AllRows() const {
    RowRate all;
    for (const RowRate& row : rows) {
        all.tried += row.tried;
        all.firstRight += row.firstRight;
    }
    return all;
}

int Summary::Played() const {
    int played = 0;
    for (const LevelSummary& level : levels) {
        played += level.played;
    }
    return played;
}

int Summary::Solved() const {
    int solved = 0;
    for (const LevelSummary& level : levels) {
        solved += level.solved;
    }
    return solved;
}

Time Summary::Spent() const {
    Time spent = 0;
    for (const LevelSummary& level : levels) {
        spent += level.spent;
    }
    return spent;
}

RowRate Summary::AllRows() const {
    RowRate all;
    for (const LevelSummary& level : levels) {
        all.tried += level.AllRows().tried;
        all.firstRight += level.AllRows().firstRight;
    }
    return all;
}

std::string_view ReasonOf(Readable readable) {
    switch (readable) {
        case Readable::Missing:
            return "n'existe pas";
        case Readable::NotARecord:
            return "n'est pas un bilan de ZORBELIN";
        case Readable::Newer:
            return "a été écrit par une version plus récente de ZORBELIN : mettez ZORBELIN à jour "
                   "pour le lire";
        case Readable::Busy:
            return "est occupé par un autre programme : réessayez dans un moment";
        case Readable::Forbidden:
            return "ne peut pas être lu avec les droits de ce compte";
        case Readable::Damaged:
        case Readable::Empty:
        case Readable::Yes:
            break;
    }
    return "est endommagé : il ne peut pas être lu";
}

std::variant<Summary, Readable> Summarise(const std::string& path, const SummaryRequest& request) {
    auto [readable, connection] = OpenForReading(path);
    if (readable == Readable::Empty) {
        Summary nothingYet;
        nothingYet.pupil = PupilOfFile(path);
        return nothingYet;
    }
    if (readable != Readable::Yes) {
        return readable;
    }
    sqlite3* db = connection->handle;
    try {
        // One read transaction: every figure of the summary from the same moment.
        sql::Exec(db, "BEGIN");
        Summary summary;
        ReadPupil(db, path, summary);
        ReadLevels(db, request.since, summary);
        ReadMessages(db, request, summary);
        ReadSittings(db, request, summary);
        if (KeepsMistakes(db)) {
            ReadMistakes(db, request.since, summary);
            ReadRecentMistakes(db, request, summary);
        }
        ReadDays(db, request, summary);
        sql::Exec(db, "COMMIT");
        return summary;
    } catch (const SqlError& failure) {
        const int primary = failure.code & 0xff;
        if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
            return Readable::Busy;
        }
        return primary == SQLITE_CORRUPT ? Readable::Damaged : Readable::NotARecord;
    }
}

std::variant<Summary, std::string> ReadSummary(const std::string& path,
                                               const SummaryRequest& request) {
    std::variant<Summary, Readable> read = Summarise(path, request);
    if (auto* summary = std::get_if<Summary>(&read)) {
        return std::move(*summary);
    }
    return WhyUnreadable(std::get<Readable>(read), path);
}

std::string OneLine(std::string_view name) {
    std::u32string line;
    bool inRun = false;
    for (const uint code : QString::fromUtf8(name.data(), qsizetype(name.size())).toUcs4()) {
        const auto c = char32_t(code);
        if (!IsControl(c)) {
            line += c;
        } else if (!inRun) {
            line += U' ';
        }
        inRun = IsControl(c);
    }
    return QString::fromUcs4(line.data(), qsizetype(line.size())).trimmed().toStdString();
}

std::vector<StoredValidation> ReadValidations(const std::string& path) {
    auto [readable, connection] = OpenForReading(path);
    if (readable != Readable::Yes) {
        return {};
    }
    std::vector<StoredValidation> read;
    try {
        const bool withMistakes = KeepsMistakes(connection->handle);
        Statement all(connection->handle, withMistakes ? R"(
            SELECT e.id, e.level, e.mode, e.statement, coalesce(e.ending, ''), e.helped,
                   v.row, v.attempt, v.typed, v.message, v.shown, v.mistake, v.explanation
            FROM validation AS v JOIN exercise AS e ON e.id = v.exercise ORDER BY v.id)"
                                                       : R"(
            SELECT e.id, e.level, e.mode, e.statement, coalesce(e.ending, ''), e.helped,
                   v.row, v.attempt, v.typed, v.message, v.shown, NULL, NULL
            FROM validation AS v JOIN exercise AS e ON e.id = v.exercise ORDER BY v.id)");
        while (all.Step()) {
            StoredValidation validation{.exercise = all.Int(0),
                                        .level = int(all.Int(1)),
                                        .mode = all.Text(2),
                                        .statement = all.Text(3),
                                        .ending = all.Text(4),
                                        .helped = all.Int(5) != 0,
                                        .row = std::size_t(all.Int(6)),
                                        .attempt = int(all.Int(7)),
                                        .typed = {},
                                        .message = std::nullopt,
                                        .shown = all.Int(10) != 0,
                                        .mistake = std::nullopt,
                                        .explanation = std::nullopt};
            validation.typed = TypedOf(all.Text(8));
            if (!all.IsNull(9)) {
                validation.message = all.Text(9);
            }
            if (!all.IsNull(11)) {
                validation.mistake = all.Text(11);
            }
            if (!all.IsNull(12)) {
                validation.explanation = all.Text(12);
            }
            read.push_back(std::move(validation));
        }
    } catch (const SqlError&) {
        return {};
    }
    return read;
}

}  // namespace record
