#pragma once
// What a pupil's record says, summed up: per level, per row, per sitting, and
// the messages met most often. "Mon bilan" and the class report read it.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "levels/catalogue.h"
#include "record/database.h"

namespace record {

// The most rows an exercise has, at any level.
inline constexpr std::size_t MostRows = 4;

struct RowRate {
    int tried = 0;       // exercises in which the row was validated
    int firstRight = 0;  // of those, right at the first "Valider"
};

struct LevelSummary {
    int played = 0;
    int solved = 0;
    Time spent = 0;
    std::array<RowRate, MostRows> rows{};

    RowRate AllRows() const;
};

struct SittingSummary {
    Time started = 0;
    Time spent = 0;
    int played = 0;
    int solved = 0;
    RowRate rows;
};

struct MessageCount {
    std::string text;
    int count = 0;
};

// A kind of mistake met, by its identifier: the catalogue's, or one a newer
// ZORBELIN wrote, which this one keeps as it is.
struct MistakeCount {
    std::string id;
    // Level 1 first.
    std::array<int, levels::LevelCount> byLevel{};

    int Times() const;
};

// A kind of mistake as the pupil and the teacher read it: its name in the
// catalogue, or its identifier as it is for a kind the catalogue does not
// hold (a record of a newer ZORBELIN).
std::string MistakeName(std::string_view id);

// The order of kinds of mistake in every list: the more met first; those
// that tie in the catalogue's order, then those it does not hold, by id.
bool MetMore(int aTimes, std::string_view a, int bTimes, std::string_view b);

// Whether a kind of mistake comes less often than it did: its share of the
// exercises in the later half of the last sittings against the earlier half.
enum class Trend { TooSoon, Rarer, AsOften, MoreOften };
// TooSoon below two sittings; Rarer at three quarters of the earlier share
// or less, MoreOften at four thirds or more (or first met in the later
// half), AsOften in between.
Trend TrendOf(int earlierTimes, int earlierExercises, int laterTimes, int laterExercises);

// A row of an exercise as the record keeps it: where it stood and what its
// boxes held.
struct RowTyped {
    int level = 0;
    std::string statement;
    std::size_t row = 0;
    levels::Typed typed;
};

// A kind of mistake met in the last sittings, with one of the pupil's rows
// that made it and the same row right afterwards, when it came.
struct RecentMistake {
    std::string id;
    int earlier = 0;  // times in the earlier half of the last sittings
    int later = 0;    // in the later half
    Trend trend = Trend::TooSoon;
    RowTyped example;
    std::optional<levels::Typed> right;
    bool rightShown = false;  // filled by the program, for a pupil who asked

    int Times() const { return earlier + later; }
};

// One day of work.
struct DaySummary {
    int day = 0;  // 20261217
    int played = 0;
    int solved = 0;
    int refused = 0;  // rows refused
};

struct Summary {
    std::string pupil;
    // Level 1 first.
    std::array<LevelSummary, levels::LevelCount> levels{};
    // The most met first; at most as many as asked.
    std::vector<MessageCount> messages;
    // Every kind of mistake met, the most met first; kinds that tie in the
    // catalogue's order, and after them those it does not hold, by identifier.
    std::vector<MistakeCount> mistakes;
    // The kinds met in the last sittings (those of sittings), the most met
    // first; at most as many as asked.
    std::vector<RecentMistake> recentMistakes;
    // The last days with an exercise, oldest first; at most as many as asked.
    std::vector<DaySummary> days;
    // The last sittings with an exercise, oldest first; at most as many as asked.
    std::vector<SittingSummary> sittings;
    // The highest level played in "Niveaux croissants"; 0 for none.
    int increasingLevel = 0;
    int helped = 0;
    // When the first exercise read started and the last one ended; 0 for none.
    Time first = 0;
    Time last = 0;

    int Played() const;
    int Solved() const;
    Time Spent() const;
    RowRate AllRows() const;
};

struct SummaryRequest {
    // Only what happened from then on; 0 for all.
    Time since = 0;
    std::size_t messages = 5;
    std::size_t sittings = 12;
    std::size_t recentMistakes = 5;
    std::size_t days = 12;
};

// The summary of the record at path, or what kept it from being read:
// missing, not a record, damaged, busy, or written by a newer ZORBELIN. The
// file is opened for reading only. A record with nothing in it yet reads as a
// summary of no exercise, under the file's name.
std::variant<Summary, Readable> Summarise(const std::string& path,
                                          const SummaryRequest& request = {});

// Why a record cannot be read, as the end of a French sentence about it:
// "est endommagé : il ne peut pas être lu".
std::string_view ReasonOf(Readable readable);

// As Summarise, with the French sentence that says why the record at path
// cannot be read.
std::variant<Summary, std::string> ReadSummary(const std::string& path,
                                               const SummaryRequest& request = {});

// A name as every output shows it, on one line: each run of control
// characters (C0, DEL, C1, the line and paragraph separators) becomes one
// space, and no space is left at either end. A name is kept as typed, and a
// terminal, a spreadsheet or a font meets none of what it cannot show.
std::string OneLine(std::string_view name);

// One validation as the record keeps it, for whoever checks the record.
struct StoredValidation {
    std::int64_t exercise;
    int level;
    std::string mode;
    std::string statement;
    std::string ending;  // empty while it lasts
    bool helped;
    std::size_t row;
    int attempt;
    levels::Typed typed;
    std::optional<std::string> message;
    bool shown;
    std::optional<std::string> mistake;
    std::optional<std::string> explanation;
};
// Every validation of the record, in the order written; empty when it cannot
// be read.
std::vector<StoredValidation> ReadValidations(const std::string& path);

}  // namespace record
