// How often the help says why, over a model of the mistakes pupils make
// (tests/help/pupil_mistakes.h): for drawn exercises of every level, each
// mistake of the model typed into each row, the share of the refused rows
// that get a second line, per level and row, and every line checked against
// the row it is said of (tests/help/claims.h). Prints its table:
//   build/debug/tests/tst_help_coverage
// and fails when a line claims what the row does not bear out, or names a
// kind of mistake the catalogue does not place on its row, or when a row
// of a level gets a second line for fewer than nine refusals in ten. With
// ZORBELIN_HELP_EXAMPLES set, it also prints the first row of each kind of
// mistake, with what the help said of it, and the first it said nothing of.

#include <QTest>
#include <cstdio>
#include <map>

#include "help/explain.h"
#include "tests/help/claims.h"
#include "tests/help/pupil_mistakes.h"
#include "toolkit/draw.h"

namespace {

constexpr int ExercisesPerLevel = 60;
constexpr double LeastShare = 0.9;

struct Tally {
    int refused = 0;
    int explained = 0;
    std::map<std::string, int> unexplainedKinds;
    std::map<std::string, std::string> examples;
};

std::string Boxes(const levels::Typed& typed) {
    std::string boxes;
    for (const std::string& box : typed) {
        boxes += "[" + box + "]";
    }
    return boxes;
}

}  // namespace

class TestHelpCoverage : public QObject {
    Q_OBJECT

  private slots:
    void everyRowOfEveryLevel_data() {
        QTest::addColumn<int>("level");
        for (int level = levels::FirstLevel; level <= levels::LastLevel; ++level) {
            QTest::addRow("level %d", level) << level;
        }
    }
    void everyRowOfEveryLevel() {
        QFETCH(int, level);
        toolkit::Seed(std::uint32_t(level) * 2654435761u);
        std::vector<Tally> rows;
        std::vector<std::string> falseClaims;
        for (int draw = 0; draw < ExercisesPerLevel; ++draw) {
            const levels::Exercise exercise = levels::Draw(std::uint8_t(level));
            const std::vector<levels::Row> shapes = levels::Rows(exercise);
            rows.resize(shapes.size());
            for (std::size_t r = 0; r < rows.size(); ++r) {
                for (const testing::PupilMistake& mistake : testing::PupilMistakes(exercise, r)) {
                    Tally& tally = rows[r];
                    ++tally.refused;
                    const std::optional<help::Explanation> explained =
                        help::Explain(exercise, r, shapes[r], mistake.typed);
                    const std::optional<std::string> said =
                        explained ? std::optional(explained->line) : std::nullopt;
                    if (explained && !explained->mistake->CanOccur(std::uint8_t(level), r)) {
                        falseClaims.push_back(levels::Statement(exercise) + " row " +
                                              std::to_string(r + 1) + " " + Boxes(mistake.typed) +
                                              ": " + explained->line +
                                              " — the catalogue does not "
                                              "place " +
                                              std::string(explained->mistake->id) + " on this row");
                    }
                    tally.examples.try_emplace(mistake.kind, levels::Statement(exercise) + "  " +
                                                                 Boxes(mistake.typed) + "  " +
                                                                 said.value_or("(nothing)"));
                    if (!said) {
                        ++tally.unexplainedKinds[mistake.kind];
                        tally.examples.try_emplace(
                            "silent: " + mistake.kind,
                            levels::Statement(exercise) + "  " + Boxes(mistake.typed));
                        continue;
                    }
                    ++tally.explained;
                    if (const auto why = testing::Unproven(exercise, r, mistake.typed, *said)) {
                        falseClaims.push_back(levels::Statement(exercise) + " row " +
                                              std::to_string(r + 1) + " " + Boxes(mistake.typed) +
                                              " (" + mistake.kind + "): " + *said + " — " + *why);
                    }
                }
            }
        }
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const Tally& tally = rows[r];
            const double share = tally.refused ? double(tally.explained) / tally.refused : 1.0;
            std::printf("level %d  row %zu  %5d refused  %5d explained  %5.1f %%", level, r + 1,
                        tally.refused, tally.explained, 100.0 * share);
            std::string silent;
            for (const auto& [kind, count] : tally.unexplainedKinds) {
                silent +=
                    (silent.empty() ? "  silent on: " : ", ") + kind + " " + std::to_string(count);
            }
            std::printf("%s\n", silent.c_str());
            if (qEnvironmentVariableIsSet("ZORBELIN_HELP_EXAMPLES")) {
                for (const auto& [kind, example] : tally.examples) {
                    std::printf("    %-45s %s\n", kind.c_str(), example.c_str());
                }
            }
            QVERIFY2(share >= LeastShare, qPrintable(QStringLiteral("row %1").arg(r + 1)));
        }
        std::printf("level %d  false claims: %zu\n", level, falseClaims.size());
        for (std::size_t i = 0; i < std::min<std::size_t>(falseClaims.size(), 15); ++i) {
            std::printf("  %s\n", falseClaims[i].c_str());
        }
        QVERIFY(falseClaims.empty());
    }
};

QTEST_APPLESS_MAIN(TestHelpCoverage)
#include "tst_help_coverage.moc"
