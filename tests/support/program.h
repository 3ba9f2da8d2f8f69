#pragma once
// The program's windows as app/main.cpp creates them, driven as a pupil would,
// and what the tests read of a level window's rows.

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "accueil/home_window.h"
#include "app/program.h"
#include "levels/catalogue.h"
#include "levels/level_screen.h"
#include "tests/support/widgets.h"
#include "ui/messages.h"

namespace testing {

// The controls of the home window.
inline const QStringList HomeControls = {"Label1",       "Label2",       "ComboBox1",
                                         "RadioButton1", "RadioButton2", "RadioButton3",
                                         "Button1",      "Button2"};

// The application set up as the program sets it up, once for the process.
void SetUpApplicationOnce();

// The home window shown, with stand-ins for the four level windows.
struct StubbedHome {
    StubbedHome();

    ui::MessageRecorder boxes;
    StubScreen fm1{"fm1"};
    StubScreen fm2{"fm2"};
    StubScreen fm3{"fm3"};
    StubScreen fm4{"fm4"};
    accueil::HomeWindow fm;
};

// The whole program, as app/main.cpp makes it, its home window shown; boxes
// are recorded instead of shown. No record is kept unless one is asked for.
struct Program {
    explicit Program(app::RecordOptions record = {.keep = false});

    // Sets the text of the level box and presses "Lancer".
    [[nodiscard]] bool Launch(const QString& levelText);
    // Selects "Niveau au choix" and launches the level; true when its window
    // opened.
    [[nodiscard]] bool OpenInChoiceMode(int level);
    // Presses "Nouvelle consigne" with the next draws scripted.
    [[nodiscard]] bool NewExercise(levels::LevelScreen& screen, const std::vector<int>& draws);
    // The window that serves the level, null for none.
    levels::LevelScreen* ScreenOf(int level);

    ui::MessageRecorder boxes;
    // Before the first window, as main.cpp does.
    struct ApplicationSetUp {
        ApplicationSetUp() { SetUpApplicationOnce(); }
    } setUp;
    app::Program program;
    accueil::HomeWindow& fm;
    levels::LevelScreen& fm1;
    levels::LevelScreen& fm2;
    levels::LevelScreen& fm3;
    levels::LevelScreen& fm4;
};

// The exercise on a window, of the type the window draws; the test aborts
// when it has drawn none.
template <typename Exercise>
const Exercise& ExerciseOn(const levels::LevelScreen& screen) {
    if (!screen.CurrentExercise()) {
        qFatal("%s has drawn no exercise", qPrintable(screen.objectName()));
    }
    return std::get<Exercise>(*screen.CurrentExercise());
}
// The level of the exercise on a window, 0 before its first draw.
int LevelOnScreen(const levels::LevelScreen& screen);

// The rows of the exercise on a window, once it has drawn one.
std::optional<std::vector<levels::Row>> RowsOnScreen(const levels::LevelScreen& screen);

// The right text of every box of the exercise on a window, by box name: the
// last row in the accepted form of that number (two at levels 2 to 8, eight
// at level 9, one at level 1); the rows before it in their first form, or in
// their second where they take two (level 9: the difference first).
using Answers = QHash<QString, QString>;
Answers AnswersOf(const levels::LevelScreen& screen, int finalForm = 0, bool sumFirst = true);

// Types the answers of one row, or of every row from the open one on, and
// presses their "Valider".
[[nodiscard]] bool SolveRow(const levels::LevelScreen& screen, std::size_t row,
                            const Answers& answers);
[[nodiscard]] bool Solve(const levels::LevelScreen& screen, int finalForm = 0);

// A row's boxes, each with the message its check gives when it alone is wrong.
using BoxMessages = QList<std::pair<const char*, std::string_view>>;
// Goes down the rows of the exercise on screen, from the first: in each, every
// box in turn holds "?" with the others right, and "Valider" must give that
// box's message and change nothing; then the row is typed right, from
// answers (every box, row after row), and validated. It ends on "Bravo !".
// Fails the running test at the first difference.
void WalkRowsWithEachBoxWrong(Program& program, const levels::LevelScreen& screen,
                              const QList<BoxMessages>& rows, const QStringList& answers);

// What the row description says a pupil sees.
QStringList NamesOf(const std::vector<QWidget*>& controls);
QStringList BoxesOf(const levels::LevelScreen& screen, std::size_t row);
// Every control of every row, and each "Valider".
QStringList RowControls(const levels::LevelScreen& screen);
// With that row open: it and the rows above, and its "Valider" alone.
QStringList ShownWhileOpen(const levels::LevelScreen& screen, std::size_t row);
// Solved: every row, and no "Valider".
QStringList ShownWhenSolved(const levels::LevelScreen& screen);
QStringList VisibleRowControls(const levels::LevelScreen& screen);
// The row whose "Valider" is visible, or -1.
int OpenRow(const levels::LevelScreen& screen);

}  // namespace testing
