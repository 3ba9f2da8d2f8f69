// "Revoir mes erreurs": the schedule of a pupil's mistakes, worked out from
// their validations and a day the tests set, and pupils with fixed habits
// followed over three weeks of simulated days.

#include <QTest>
#include <cstdio>
#include <set>

#include "accueil/review.h"
#include "levels/catalogue.h"
#include "toolkit/draw.h"

using accueil::Day;
using accueil::ReviewedMistake;
using accueil::RowValidation;

namespace {

// Two kinds of the catalogue, and a row where each can occur and one where
// the first cannot.
constexpr std::string_view Minus = "moins-devant-une-parenthese-perdu";
constexpr std::string_view One = "il-reste-1";

struct Place {
    std::uint8_t level;
    std::size_t row;
};

Place Where(std::string_view id, std::size_t which = 0) {
    const help::Mistake& kind = *help::MistakeOf(id);
    for (std::uint8_t level = 1; level <= 9; ++level) {
        for (std::size_t row = 0; row < 8; ++row) {
            if (kind.CanOccur(level, row) && which-- == 0) {
                return {level, row};
            }
        }
    }
    qFatal("no such place");
}

Place Elsewhere(std::string_view id) {
    for (std::uint8_t level = 1; level <= 9; ++level) {
        if (!help::MistakeOf(id)->CanOccur(level, 0)) {
            return {level, 0};
        }
    }
    qFatal("no such place");
}

// A script of a pupil's rows, one letter a "Valider": M the kind made on its
// row, P its row passed (right at the first try), F its row refused at the
// first try for another reason, S its row shown by the program after being
// refused, L its row right at the second try, O a row of another level
// passed. Each letter may be followed by the day, "M0 P0 P1".
std::vector<RowValidation> Script(std::string_view id, const QString& script) {
    const Place place = Where(id);
    std::vector<RowValidation> rows;
    for (const QString& step : script.split(' ', Qt::SkipEmptyParts)) {
        const Day day = step.mid(1).toInt();
        switch (step[0].toLatin1()) {
            case 'M':
                rows.push_back({.day = day,
                                .level = place.level,
                                .row = place.row,
                                .attempt = 1,
                                .accepted = false,
                                .mistake = id});
                break;
            case 'P':
                rows.push_back({.day = day,
                                .level = place.level,
                                .row = place.row,
                                .attempt = 1,
                                .accepted = true});
                break;
            case 'F':
                rows.push_back({.day = day,
                                .level = place.level,
                                .row = place.row,
                                .attempt = 1,
                                .accepted = false});
                break;
            case 'S':
                rows.push_back({.day = day,
                                .level = place.level,
                                .row = place.row,
                                .attempt = 1,
                                .accepted = false});
                rows.push_back({.day = day,
                                .level = place.level,
                                .row = place.row,
                                .attempt = 2,
                                .accepted = false});
                rows.push_back({.day = day,
                                .level = place.level,
                                .row = place.row,
                                .attempt = 3,
                                .accepted = true,
                                .shown = true});
                break;
            case 'L':
                rows.push_back({.day = day,
                                .level = place.level,
                                .row = place.row,
                                .attempt = 1,
                                .accepted = false});
                rows.push_back({.day = day,
                                .level = place.level,
                                .row = place.row,
                                .attempt = 2,
                                .accepted = true});
                break;
            case 'O': {
                const Place other = Elsewhere(id);
                rows.push_back({.day = day,
                                .level = other.level,
                                .row = other.row,
                                .attempt = 1,
                                .accepted = true});
                break;
            }
            default:
                qFatal("no such step");
        }
    }
    return rows;
}

// ------------------------------------------------------------ a simulation

// A pupil who makes one kind of mistake on every row where it can occur,
// from a day until a day (excluded), and gets every other row right.
struct Habit {
    std::string_view kind;
    Day from;
    Day until;

    bool On(Day day) const { return day >= from && day < until; }
};

struct Pupil {
    std::vector<Habit> habits;
    std::vector<RowValidation> record;

    const Habit* HabitOn(Day day, std::uint8_t level, std::size_t row) const {
        for (const Habit& habit : habits) {
            if (habit.On(day) && help::MistakeOf(habit.kind)->CanOccur(level, row)) {
                return &habit;
            }
        }
        return nullptr;
    }

    void Play(Day day, std::uint8_t level) {
        const std::size_t rows = levels::RowCount(*levels::WindowOf(level));
        for (std::size_t row = 0; row < rows; ++row) {
            if (const Habit* habit = HabitOn(day, level, row)) {
                record.push_back({.day = day,
                                  .level = level,
                                  .row = row,
                                  .attempt = 1,
                                  .accepted = false,
                                  .mistake = habit->kind});
                record.push_back(
                    {.day = day, .level = level, .row = row, .attempt = 2, .accepted = true});
            } else {
                record.push_back(
                    {.day = day, .level = level, .row = row, .attempt = 1, .accepted = true});
            }
        }
    }

    // Whether an exercise at that level trains one of the pupil's habits.
    bool Trains(std::uint8_t level) const {
        for (const Habit& habit : habits) {
            if (help::MistakeOf(habit.kind)->rows[level - 1] != 0) {
                return true;
            }
        }
        return false;
    }
};

struct Followed {
    int reviewed = 0;  // exercises the review drew
    int training = 0;  // of those, at a level where a habit of the pupil's can occur
    std::vector<std::vector<ReviewedMistake>> byDay;
};

// Three weeks: a first day of "Niveaux aléatoires", then each day the
// review until nothing is due (at most ten exercises), and four exercises
// of "Niveaux aléatoires".
Followed ThreeWeeks(Pupil& pupil) {
    Followed followed;
    for (Day day = 0; day < 21; ++day) {
        for (int i = 0; i < 10 && day > 0; ++i) {
            const auto next = accueil::NextReview(accueil::Review(pupil.record), day);
            if (!next) {
                break;
            }
            ++followed.reviewed;
            followed.training += pupil.Trains(next->level);
            pupil.Play(day, next->level);
        }
        for (int i = 0; i < (day == 0 ? 12 : 4); ++i) {
            pupil.Play(day, toolkit::DrawNumber(levels::LevelCount, levels::FirstLevel));
        }
        followed.byDay.push_back(accueil::Review(pupil.record));
    }
    return followed;
}

const ReviewedMistake* Of(const std::vector<ReviewedMistake>& review, std::string_view id) {
    for (const ReviewedMistake& m : review) {
        if (m.kind->id == id) {
            return &m;
        }
    }
    return nullptr;
}

// The share of "Niveaux aléatoires"' levels at which a habit can occur.
double RandomShare(const Pupil& pupil) {
    int training = 0;
    for (std::uint8_t level = 1; level <= 9; ++level) {
        training += pupil.Trains(level);
    }
    return training / 9.0;
}

}  // namespace

class TestReview : public QObject {
    Q_OBJECT

  private slots:
    void days() {
        QCOMPARE(accueil::DayOfDate(19700101), std::optional<Day>(0));
        QCOMPARE(*accueil::DayOfDate(20261219) - *accueil::DayOfDate(20261218), 1);
        QCOMPARE(*accueil::DayOfDate(20270101) - *accueil::DayOfDate(20261231), 1);
        QCOMPARE(*accueil::DayOfDate(20280301) - *accueil::DayOfDate(20280228), 2);
        for (const std::int32_t none : {0, -5, 20261300, 20261232, 20270229, 20260000, 20261100}) {
            QVERIFY2(!accueil::DayOfDate(none), qPrintable(QString::number(none)));
        }
    }

    void schedule_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("made");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("due");
        QTest::addColumn<bool>("retired");

        QTest::newRow("made: due the same day") << "M0" << 1 << 0 << 0 << false;
        QTest::newRow("passed that day: due the next") << "M0 P0" << 1 << 1 << 1 << false;
        QTest::newRow("passed on two days in a row: retired") << "M0 P0 P1" << 1 << 1 << 1 << true;
        QTest::newRow("passed twice the same day: due 3 days later")
            << "M0 P0 P0" << 1 << 2 << 3 << false;
        QTest::newRow("then again on another day: retired") << "M0 P0 P0 P3" << 1 << 2 << 3 << true;
        QTest::newRow("three passes the same day: due 7 days later")
            << "M0 P0 P0 P0 P0" << 1 << 3 << 7 << false;
        QTest::newRow("refused in between: the passes do not follow each other")
            << "M0 P0 F1 P1" << 1 << 2 << 4 << false;
        QTest::newRow("shown in between") << "M0 P0 S1 P2" << 1 << 2 << 5 << false;
        QTest::newRow("right only at the second try: no pass")
            << "M0 P0 L1" << 1 << 1 << 1 << false;
        QTest::newRow("made again: back to the start") << "M0 P0 M1" << 2 << 0 << 1 << false;
        QTest::newRow("made again once retired: under review again")
            << "M0 P0 P1 M9" << 2 << 0 << 9 << false;
        QTest::newRow("a row where it cannot occur changes nothing")
            << "M0 O0 O1" << 1 << 0 << 0 << false;
        QTest::newRow("passes before it was ever made do not count")
            << "P0 P1 M2" << 1 << 0 << 2 << false;
    }
    void schedule() {
        QFETCH(QString, script);
        QFETCH(int, made);
        QFETCH(int, step);
        QFETCH(int, due);
        QFETCH(bool, retired);
        const std::vector<ReviewedMistake> review = accueil::Review(Script(Minus, script));
        QCOMPARE(review.size(), std::size_t(1));
        QCOMPARE(review[0].kind->id, Minus);
        QCOMPARE(review[0].made, made);
        QCOMPARE(review[0].step, step);
        QCOMPARE(review[0].due, due);
        QCOMPARE(review[0].retired, retired);
    }

    void kindsAreFollowedApartAndUnknownOnesLeftOut() {
        std::vector<RowValidation> rows = Script(Minus, "M0 P0 P1");
        const std::vector<RowValidation> other = Script(One, "M1");
        rows.insert(rows.end(), other.begin(), other.end());
        rows.push_back(
            {.day = 1, .level = 3, .row = 1, .attempt = 1, .mistake = "un-genre-a-venir"});
        const std::vector<ReviewedMistake> review = accueil::Review(rows);
        QCOMPARE(review.size(), std::size_t(2));
        QVERIFY(Of(review, Minus)->retired);
        QVERIFY(!Of(review, One)->retired);
        // In the catalogue's order.
        QVERIFY(review[0].kind < review[1].kind);
    }

    void dueTheMostOverdueFirst() {
        std::vector<RowValidation> rows = Script(One, "M3");
        const std::vector<RowValidation> minus = Script(Minus, "M1 M2");
        rows.insert(rows.end(), minus.begin(), minus.end());
        const std::vector<ReviewedMistake> review = accueil::Review(rows);
        const std::vector<ReviewedMistake> due = accueil::DueOn(review, 5);
        QCOMPARE(due.size(), std::size_t(2));
        QCOMPARE(due[0].kind->id, Minus);
        QCOMPARE(due[1].kind->id, One);
        QCOMPARE(accueil::DueOn(review, 2).size(), std::size_t(1));
        QCOMPARE(accueil::NextDue(review, 2), std::optional<Day>(3));
        QCOMPARE(accueil::NextDue(review, 3), std::nullopt);
    }

    void theReviewDrawsALevelWhereTheMistakeCanOccur() {
        const std::vector<ReviewedMistake> review = accueil::Review(Script(Minus, "M0"));
        std::set<int> drawn;
        toolkit::Seed(7);
        for (int i = 0; i < 200; ++i) {
            const auto next = accueil::NextReview(review, 0);
            QVERIFY(next);
            QCOMPARE(next->kind->id, Minus);
            QVERIFY(next->kind->rows[next->level - 1] != 0);
            drawn.insert(next->level);
        }
        std::set<int> possible;
        for (int level = 1; level <= 9; ++level) {
            if (help::MistakeOf(Minus)->rows[std::size_t(level - 1)] != 0) {
                possible.insert(level);
            }
        }
        QCOMPARE(drawn, possible);
        QVERIFY(!accueil::NextReview(accueil::Review(Script(Minus, "M0 P0")), 0));
    }

    void whatIsSaid_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("today");
        QTest::addColumn<QString>("said");

        const Day friday = *accueil::DayOfDate(20261218);
        QTest::newRow("nothing made yet")
            << "" << friday
            << "Rien à revoir pour l'instant : les erreurs que ZORBELIN reconnaît dans vos lignes "
               "viendront ici, pour que vous les retravailliez.";
        QTest::newRow("due tomorrow") << QString("M%1 P%1").arg(friday) << friday
                                      << "Rien à revoir aujourd'hui. Prochaine révision : demain.";
        QTest::newRow("due in three days")
            << QString("M%1 P%1 P%1").arg(friday) << friday
            << "Rien à revoir aujourd'hui. Prochaine révision : dans 3 jours, le 21 décembre.";
        QTest::newRow("the first of the month")
            << QString("M%1 P%1 P%1 P%1").arg(friday + 7) << friday + 7
            << "Rien à revoir aujourd'hui. Prochaine révision : dans 7 jours, le 1er janvier.";
        QTest::newRow("all retired")
            << QString("M%1 P%1 P%2").arg(friday).arg(friday + 1) << friday + 1
            << "Rien à revoir : vous avez corrigé toutes les erreurs que vous aviez faites.";
    }
    void whatIsSaid() {
        QFETCH(QString, script);
        QFETCH(int, today);
        QFETCH(QString, said);
        const std::vector<ReviewedMistake> review = accueil::Review(Script(Minus, script));
        QCOMPARE(QString::fromStdString(accueil::NothingToReview(review, today)), said);
    }

    void theCaptionNamesTheMistake_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("caption");
        QTest::newRow("a capital that starts a phrase")
            << QString(Minus.data()) << "À revoir : le « - » devant une parenthèse perdu";
        QTest::newRow("a capital x") << "x-majuscule"
                                     << "À revoir : X majuscule au lieu de x";
        QTest::newRow("A and B") << "bases-inversees"
                                 << "À revoir : A et B inversés dans A²-B²";
    }
    void theCaptionNamesTheMistake() {
        QFETCH(QString, id);
        QFETCH(QString, caption);
        const std::string kind = id.toStdString();
        QCOMPARE(QString::fromStdString(accueil::ReviewCaption(*help::MistakeOf(kind))), caption);
    }

    // Pupils with fixed habits, followed over three weeks: what the review
    // draws trains their mistakes; a habit that stops leaves the review on
    // schedule; one that comes back is reviewed again.
    void pupilsWithHabits() {
        toolkit::Seed(2026);
        Pupil always{.habits = {{Minus, 0, 21}}, .record = {}};
        Pupil stops{.habits = {{One, 0, 7}}, .record = {}};
        Pupil returns{.habits = {{"carre-pas-vu-comme-produit", 0, 4},
                                 {"carre-pas-vu-comme-produit", 13, 21}},
                      .record = {}};
        struct Case {
            const char* name;
            Pupil* pupil;
        };
        std::vector<Followed> all;
        for (const Case& c :
             {Case{"always drops the minus", &always}, Case{"forgets the 1 for a week", &stops},
              Case{"squares: a habit that comes back", &returns}}) {
            const Followed& followed = all.emplace_back(ThreeWeeks(*c.pupil));
            const double share =
                followed.reviewed ? double(followed.training) / followed.reviewed : 0;
            std::printf(
                "%-34s  %3d review exercises, %5.1f %% at a level of their mistakes; "
                "\"Niveaux aléatoires\": %5.1f %%\n",
                c.name, followed.reviewed, 100 * share, 100 * RandomShare(*c.pupil));
            QVERIFY2(followed.reviewed > 0, c.name);
            QCOMPARE(followed.training, followed.reviewed);
            QVERIFY(share > RandomShare(*c.pupil));
        }

        // Made at every review: never retired.
        for (Day day = 1; day < 21; ++day) {
            const ReviewedMistake* minus = Of(all[0].byDay[std::size_t(day)], Minus);
            QVERIFY(minus && !minus->retired);
        }
    }

    void aHabitThatStopsIsRetiredOnScheduleAndOneThatReturnsComesBack() {
        toolkit::Seed(11);
        Pupil stops{.habits = {{One, 0, 7}}, .record = {}};
        const Followed stopped = ThreeWeeks(stops);
        // Made until day 6. Passed at its review on day 7, then on another
        // day: retired the next day it is passed again, at the latest when
        // it falls due, 7 days on; and it stays so.
        Day retired = 21;
        for (Day day = 0; day < 21; ++day) {
            const ReviewedMistake* one = Of(stopped.byDay[std::size_t(day)], One);
            QVERIFY(one);
            if (one->retired && retired == 21) {
                retired = day;
            }
            QCOMPARE(one->retired, day >= retired);
        }
        std::printf("forgets the 1 until day 6: retired on day %d\n", retired);
        QVERIFY(retired >= 8 && retired <= 14);

        toolkit::Seed(11);
        const std::string_view square = "carre-pas-vu-comme-produit";
        Pupil returns{.habits = {{square, 0, 4}, {square, 13, 21}}, .record = {}};
        const Followed back = ThreeWeeks(returns);
        const auto retiredOn = [&](Day day) {
            const ReviewedMistake* m = Of(back.byDay[std::size_t(day)], square);
            return m && m->retired;
        };
        QVERIFY(!retiredOn(4));
        QVERIFY(retiredOn(11));
        QVERIFY(retiredOn(12));
        // Back once "Niveaux aléatoires" brings a square again.
        bool cameBack = false;
        for (Day day = 13; day < 21; ++day) {
            cameBack = cameBack || !retiredOn(day);
        }
        QVERIFY(cameBack);
    }
};

QTEST_APPLESS_MAIN(TestReview)
#include "tst_review.moc"
