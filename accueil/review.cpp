#include "accueil/review.h"

#include <algorithm>
#include <array>

#include "toolkit/draw.h"

namespace accueil {
namespace {

// How long after each pass a mistake is due again: the same day it is
// made, then 1, 3 and 7 days after the passes that follow.
constexpr std::array<Day, 4> DaysUntilDue = {0, 1, 3, 7};

// A kind as the review follows it, with the pass that may retire it.
struct Followed {
    ReviewedMistake mistake;
    // The day of the first pass since the last row that was not one.
    std::optional<Day> streakStarted;
};

void Made(Followed& followed, Day day) {
    ReviewedMistake& m = followed.mistake;
    ++m.made;
    m.lastMade = day;
    m.step = 0;
    m.due = day;
    m.retired = false;
    followed.streakStarted.reset();
}

// The row's first "Valider", where the kind can occur, and the kind was not
// made on it.
void Tried(Followed& followed, const RowValidation& v) {
    ReviewedMistake& m = followed.mistake;
    if (m.retired) {
        return;
    }
    if (!v.accepted || v.shown) {
        followed.streakStarted.reset();
        return;
    }
    if (followed.streakStarted && *followed.streakStarted != v.day) {
        m.retired = true;
        return;
    }
    followed.streakStarted = followed.streakStarted.value_or(v.day);
    m.step = std::min<int>(m.step + 1, int(DaysUntilDue.size()) - 1);
    m.due = v.day + DaysUntilDue[std::size_t(m.step)];
}

bool MoreUrgent(const ReviewedMistake& a, const ReviewedMistake& b) {
    if (a.due != b.due) {
        return a.due < b.due;
    }
    return a.made > b.made;
}

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
Day DaysFromCivil(int year, unsigned month, unsigned day) {
    year -= month <= 2;
    const int era = (year >= 0 ? year : year - 399) / 400;
    const auto yearOfEra = static_cast<unsigned>(year - era * 400);
    const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + static_cast<Day>(dayOfEra) - 719468;
}

struct Date {
    int year;
    unsigned month;
    unsigned day;
};

Date CivilFromDays(Day days) {
    days += 719468;
    const int era = (days >= 0 ? days : days - 146096) / 146097;
    const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
    const unsigned yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned shifted = (5 * dayOfYear + 2) / 153;
    const unsigned day = dayOfYear - (153 * shifted + 2) / 5 + 1;
    const unsigned month = shifted < 10 ? shifted + 3 : shifted - 9;
    return {static_cast<int>(yearOfEra) + era * 400 + (month <= 2), month, day};
}

constexpr std::array<std::string_view, 12> Months = {
    "janvier", "février", "mars",      "avril",   "mai",      "juin",
    "juillet", "août",    "septembre", "octobre", "novembre", "décembre"};

// "demain", or "dans 3 jours, le 21 décembre".
std::string When(Day day, Day today) {
    if (day == today + 1) {
        return "demain";
    }
    const Date date = CivilFromDays(day);
    return "dans " + std::to_string(day - today) + " jours, le " + std::to_string(date.day) +
           (date.day == 1 ? "er " : " ") + std::string(Months[date.month - 1]);
}

}  // namespace

std::optional<Day> DayOfDate(std::int32_t yyyymmdd) {
    const int year = yyyymmdd / 10000;
    const auto month = static_cast<unsigned>(yyyymmdd / 100 % 100);
    const auto day = static_cast<unsigned>(yyyymmdd % 100);
    if (yyyymmdd <= 0 || month < 1 || month > 12 || day < 1 || day > 31) {
        return std::nullopt;
    }
    const Day days = DaysFromCivil(year, month, day);
    const Date back = CivilFromDays(days);
    if (back.month != month || back.day != day) {
        return std::nullopt;
    }
    return days;
}

std::vector<ReviewedMistake> Review(std::span<const RowValidation> validations) {
    const std::span<const help::Mistake> kinds = help::Mistakes();
    std::vector<std::optional<Followed>> followed(kinds.size());
    // The kinds that can occur on each row of each level, by their place in
    // the catalogue: a record of a year holds some 300,000 validations.
    std::array<std::array<std::vector<std::size_t>, 8>, 9> onRow;
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        for (std::uint8_t level = 1; level <= onRow.size(); ++level) {
            for (std::size_t row = 0; row < onRow[0].size(); ++row) {
                if (kinds[k].CanOccur(level, row)) {
                    onRow[level - 1][row].push_back(k);
                }
            }
        }
    }
    for (const RowValidation& v : validations) {
        std::optional<std::size_t> made;
        if (!v.mistake.empty()) {
            const help::Mistake* kind = help::MistakeOf(v.mistake);
            if (kind != nullptr) {
                made = std::size_t(kind - kinds.data());
                if (!followed[*made]) {
                    followed[*made] = Followed{.mistake = {.kind = kind}, .streakStarted = {}};
                }
                Made(*followed[*made], v.day);
            }
        }
        if (v.attempt != 1 || v.level < 1 || v.level > onRow.size() || v.row >= onRow[0].size()) {
            continue;
        }
        for (const std::size_t k : onRow[v.level - 1][v.row]) {
            if (followed[k] && k != made) {
                Tried(*followed[k], v);
            }
        }
    }
    std::vector<ReviewedMistake> review;
    for (const std::optional<Followed>& f : followed) {
        if (f) {
            review.push_back(f->mistake);
        }
    }
    return review;
}

std::vector<ReviewedMistake> DueOn(std::span<const ReviewedMistake> review, Day today) {
    std::vector<ReviewedMistake> due;
    for (const ReviewedMistake& m : review) {
        if (!m.retired && m.due <= today) {
            due.push_back(m);
        }
    }
    std::stable_sort(due.begin(), due.end(), MoreUrgent);
    return due;
}

std::optional<Day> NextDue(std::span<const ReviewedMistake> review, Day today) {
    std::optional<Day> next;
    for (const ReviewedMistake& m : review) {
        if (!m.retired && m.due > today && (!next || m.due < *next)) {
            next = m.due;
        }
    }
    return next;
}

std::optional<ReviewExercise> NextReview(std::span<const ReviewedMistake> review, Day today) {
    const std::vector<ReviewedMistake> due = DueOn(review, today);
    if (due.empty()) {
        return std::nullopt;
    }
    const help::Mistake& kind = *due.front().kind;
    std::vector<std::uint8_t> levels;
    for (std::uint8_t level = 1; level <= kind.rows.size(); ++level) {
        if (kind.rows[level - 1] != 0) {
            levels.push_back(level);
        }
    }
    const std::uint8_t drawn = toolkit::DrawNumber(static_cast<std::uint8_t>(levels.size()), 0);
    return ReviewExercise{.kind = &kind, .level = levels[drawn]};
}

std::string ReviewCaption(const help::Mistake& kind) {
    std::string name(kind.name);
    // "Le « - » devant…" reads "le « - » devant…" after the colon; "X
    // majuscule…" and "A+B écrit…" keep their capital.
    if (name.size() > 1 && name[0] >= 'A' && name[0] <= 'Z' && name[1] >= 'a' && name[1] <= 'z') {
        name[0] = static_cast<char>(name[0] - 'A' + 'a');
    }
    return "À revoir : " + name;
}

std::string NothingToReview(std::span<const ReviewedMistake> review, Day today) {
    if (review.empty()) {
        return "Rien à revoir pour l'instant : les erreurs que ZORBELIN reconnaît dans vos lignes "
               "viendront ici, pour que vous les retravailliez.";
    }
    if (const std::optional<Day> next = NextDue(review, today)) {
        return "Rien à revoir aujourd'hui. Prochaine révision : " + When(*next, today) + ".";
    }
    return "Rien à revoir : vous avez corrigé toutes les erreurs que vous aviez faites.";
}

}  // namespace accueil
