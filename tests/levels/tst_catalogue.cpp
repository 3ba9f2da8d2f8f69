#include <QTest>
#include <algorithm>
#include <optional>
#include <set>

#include "levels/catalogue.h"
#include "levels/exercise_events.h"
#include "tests/support/examples.h"
#include "toolkit/draw.h"

using levels::Window;

Q_DECLARE_METATYPE(std::optional<Window>)

namespace {

using testing::Q;

// A row's line as the window reads it, its boxes filled with these texts.
std::string Read(const levels::Row& row, const levels::Typed& typed) {
    std::string line;
    for (const levels::Piece& piece : row.reading) {
        line += piece.IsBox() ? typed[std::size_t(piece.box)] : piece.text;
    }
    return line;
}

}  // namespace

class TestCatalogue : public QObject {
    Q_OBJECT

  private slots:
    // The codes pupils' records hold, on disks and in browsers: written
    // out, since changing one would change what records already say.
    void recordCodes() {
        using levels::Ending;
        using levels::Mode;
        const std::vector<std::pair<Mode, std::string_view>> modes = {
            {Mode::Choice, "choice"}, {Mode::Random, "random"}, {Mode::Increasing, "increasing"}};
        for (const auto& [mode, code] : modes) {
            QCOMPARE(levels::CodeOf(mode), code);
            QCOMPARE(levels::ModeOfCode(code), std::optional(mode));
        }
        const std::vector<std::pair<Ending, std::string_view>> endings = {
            {Ending::Solved, "solved"},
            {Ending::Replaced, "replaced"},
            {Ending::LeftForHome, "home"},
            {Ending::Closed, "closed"}};
        for (const auto& [ending, code] : endings) {
            QCOMPARE(levels::CodeOf(ending), code);
            QCOMPARE(levels::EndingOfCode(code), std::optional(ending));
        }
        for (const std::string_view unknown : {"", "Choice", "solved ", "revoir"}) {
            QVERIFY(!levels::ModeOfCode(unknown));
            QVERIFY(!levels::EndingOfCode(unknown));
        }
    }

    void windowOfLevel_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<std::optional<Window>>("window");
        const std::optional<Window> none;
        QTest::newRow("0") << 0 << none;
        QTest::newRow("1") << 1 << std::optional(Window::Binomial);
        QTest::newRow("2") << 2 << std::optional(Window::TwoProducts);
        QTest::newRow("6") << 6 << std::optional(Window::TwoProducts);
        QTest::newRow("7") << 7 << std::optional(Window::ProductAndTerms);
        QTest::newRow("8") << 8 << std::optional(Window::ProductAndTerms);
        QTest::newRow("9") << 9 << std::optional(Window::DifferenceOfSquares);
        QTest::newRow("10, the end of a run") << 10 << none;
        QTest::newRow("11") << 11 << none;
        QTest::newRow("255") << 255 << none;
    }
    void windowOfLevel() {
        QFETCH(int, level);
        QFETCH(std::optional<Window>, window);
        QVERIFY(levels::WindowOf(std::uint8_t(level)) == window);
    }

    // What a window, a test, a worksheet or the browser edition reads of a
    // level must agree with what the level draws and checks.
    void everyLevelDescribesWhatItChecks_data() {
        QTest::addColumn<int>("level");
        for (int level = levels::FirstLevel; level <= levels::LastLevel; ++level) {
            QTest::addRow("level %d", level) << level;
        }
    }
    void everyLevelDescribesWhatItChecks() {
        QFETCH(int, level);
        const std::vector<std::string_view> messages = levels::AllMessages();
        toolkit::Seed(std::uint32_t(level));
        for (int draw = 0; draw < 300; ++draw) {
            const levels::Exercise exercise = levels::Draw(std::uint8_t(level));
            QCOMPARE(int(levels::LevelOf(exercise)), level);
            const Window window = levels::WindowOf(exercise);
            QVERIFY(levels::WindowOf(std::uint8_t(level)) == window);
            QVERIFY(levels::LevelsOf(window).Holds(std::uint8_t(level)));

            const std::vector<levels::Row> rows = levels::Rows(exercise);
            const std::vector<std::string> correction = levels::CorrectionRows(exercise);
            QCOMPARE(rows.size(), levels::RowCount(window));
            QCOMPARE(correction.size(), rows.size());
            for (std::size_t r = 0; r < rows.size(); ++r) {
                const levels::Row& row = rows[r];
                const std::vector<levels::Box>& boxes = levels::BoxesOf(window)[r];
                QCOMPARE(row.boxes.size(), boxes.size());
                for (std::size_t b = 0; b < boxes.size(); ++b) {
                    QCOMPARE(row.boxes[b].name, boxes[b].name);
                }
                // The reading shows every box once.
                std::multiset<int> shown;
                for (const levels::Piece& piece : row.reading) {
                    if (piece.IsBox()) {
                        shown.insert(piece.box);
                    }
                }
                QCOMPARE(shown.size(), boxes.size());
                for (int b = 0; b < int(boxes.size()); ++b) {
                    QCOMPARE(shown.count(b), std::size_t(1));
                }
                QVERIFY(!row.accepted.empty());
                QVERIFY(row.printed < row.accepted.size());
                // The help names it to a pupil whose row is right in another form.
                QVERIFY(!row.formAsked.empty());
                bool correctionIsAForm = false;
                for (const levels::Typed& form : row.accepted) {
                    QCOMPARE(form.size(), boxes.size());
                    QCOMPARE(testing::Message(levels::Check(exercise, r, form)), QString());
                    correctionIsAForm = correctionIsAForm || Read(row, form) == correction[r];
                }
                QVERIFY2(correctionIsAForm, correction[r].c_str());
                for (const std::string_view message : row.messages) {
                    QVERIFY(std::ranges::find(messages, message) != messages.end());
                }
            }
        }
    }

    // A row read with boxes missing reads them as empty, and is refused.
    void missingBoxesReadAsEmpty() {
        for (int level = levels::FirstLevel; level <= levels::LastLevel; ++level) {
            const levels::Exercise exercise = levels::Draw(std::uint8_t(level));
            const std::vector<levels::Row> rows = levels::Rows(exercise);
            for (std::size_t r = 0; r < rows.size(); ++r) {
                const toolkit::Verdict verdict = levels::Check(exercise, r, {});
                QVERIFY(verdict);
                QVERIFY(std::ranges::find(rows[r].messages, *verdict) != rows[r].messages.end());
            }
        }
    }

    void everyMessageOnce() {
        const std::vector<std::string_view> messages = levels::AllMessages();
        QCOMPARE(std::set(messages.begin(), messages.end()).size(), messages.size());
    }
};

QTEST_APPLESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
