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

#include "accueil/form.h"
#include "accueil/level_screen.h"
#include "fiche/worksheet.h"
#include "niv1/form.h"
#include "niv2/form.h"
#include "niv3/form.h"
#include "niv4/form.h"
#include "tests/support/row_checks.h"
#include "tests/support/widgets.h"
#include "ui/messages.h"

namespace testing {

// The controls of the home window.
inline const QStringList HomeControls = {"Label1",       "Label2",       "ComboBox1",
                                         "RadioButton1", "RadioButton2", "RadioButton3",
                                         "Button1",      "Button2"};

// The home window shown, with stand-ins for the four level windows.
struct StubbedHome {
    StubbedHome() {
        fm.SetLevelScreens(&fm1, &fm2, &fm3, &fm4);
        fm.Show();
    }

    ui::MessageRecorder boxes;
    accueil::Tfm fm;
    StubScreen fm1{"fm1"};
    StubScreen fm2{"fm2"};
    StubScreen fm3{"fm3"};
    StubScreen fm4{"fm4"};
};

struct Program {
    Program();

    // Sets the text of the level box and presses "Lancer".
    [[nodiscard]] bool Launch(const QString& levelText);
    // Selects "Niveau au choix" and launches the level; true when its window
    // opened.
    [[nodiscard]] bool OpenInChoiceMode(int level);
    // Presses "Nouvelle consigne" with the next draws scripted.
    [[nodiscard]] bool NewExercise(accueil::LevelScreen& screen, const std::vector<int>& draws);
    // The window that serves the level, null for none.
    ui::Form* WindowOf(int level);
    accueil::LevelScreen* ScreenOf(int level);

    ui::MessageRecorder boxes;
    accueil::Tfm fm;
    niv1::Tfm1 fm1{fm};
    niv2::Tfm2 fm2{fm};
    niv3::Tfm3 fm3{fm};
    niv4::Tfm4 fm4{fm};
};

// The exercise a level window holds, once it has drawn one.
std::optional<fiche::AnyExercise> ExerciseOnScreen(const accueil::LevelScreen& screen);
// The rows of that exercise.
std::optional<std::vector<RowCheck>> RowsOnScreen(const accueil::LevelScreen& screen);

// The right text of every box of the exercise on a window, by box name: the
// last row in the accepted form of that number (two at levels 2 to 8, eight
// at level 9, one at level 1); the rows before it in their first form, or in
// their second where they take two (level 9: the difference first).
using Answers = QHash<QString, QString>;
Answers AnswersOf(const accueil::LevelScreen& screen, int finalForm = 0, bool sumFirst = true);

// Types the answers of one row, or of every row from the open one on, and
// presses their "Valider".
[[nodiscard]] bool SolveRow(const accueil::LevelScreen& screen, std::size_t row,
                            const Answers& answers);
[[nodiscard]] bool Solve(const accueil::LevelScreen& screen, int finalForm = 0);

// A row's boxes, each with the message its check gives when it alone is wrong.
using BoxMessages = QList<std::pair<const char*, std::string_view>>;
// Goes down the rows of the exercise on screen, from the first: in each, every
// box in turn holds "?" with the others right, and "Valider" must give that
// box's message and change nothing; then the row is typed right, from
// answers (every box, row after row), and validated. It ends on "Bravo !".
// Fails the running test at the first difference.
void WalkRowsWithEachBoxWrong(Program& program, const accueil::LevelScreen& screen,
                              const QList<BoxMessages>& rows, const QStringList& answers);

// What the row description says a pupil sees.
QStringList NamesOf(const std::vector<QWidget*>& controls);
QStringList BoxesOf(const accueil::LevelScreen& screen, std::size_t row);
// Every control of every row, and each "Valider".
QStringList RowControls(const accueil::LevelScreen& screen);
// With that row open: it and the rows above, and its "Valider" alone.
QStringList ShownWhileOpen(const accueil::LevelScreen& screen, std::size_t row);
// Solved: every row, and no "Valider".
QStringList ShownWhenSolved(const accueil::LevelScreen& screen);
QStringList VisibleRowControls(const accueil::LevelScreen& screen);
// The row whose "Valider" is visible, or -1.
int OpenRow(const accueil::LevelScreen& screen);

}  // namespace testing
