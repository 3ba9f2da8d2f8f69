// Pictures of the windows for the README and the software centres: the
// program's windows, created as app/main.cpp creates them, each played to an
// exercise in progress with known draws, then grabbed.
//   zorbelin_captures <folder>

#include <QApplication>
#include <QDir>
#include <cstdio>

#include "tests/support/examples.h"
#include "tests/support/program.h"
#include "toolkit/draw.h"

namespace {

bool Save(QWidget& window, const QString& path) {
    if (!window.grab().save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// Opens the level in "Niveau au choix", draws the exercise of these draws,
// passes the first rows and types the next row, unvalidated.
levels::LevelScreen* Play(testing::Program& program, int level, const std::vector<int>& draws,
                          std::size_t rowsPassed) {
    if (!program.OpenInChoiceMode(level)) {
        return nullptr;
    }
    levels::LevelScreen& screen = *program.ScreenOf(level);
    if (!program.NewExercise(screen, draws)) {
        return nullptr;
    }
    const testing::Answers answers = testing::AnswersOf(screen, 1);
    for (std::size_t row = 0; row < rowsPassed; ++row) {
        if (!testing::SolveRow(screen, row, answers)) {
            return nullptr;
        }
    }
    for (const QString& box : testing::BoxesOf(screen, rowsPassed)) {
        if (!testing::Type(screen, qPrintable(box), answers[box])) {
            return nullptr;
        }
    }
    return &screen;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(folder.path()));
        return 1;
    }
    toolkit::Seed(2026);

    // A worked example, played to the row after those passed.
    struct Shot {
        const char* file;
        QString statement;
        std::size_t rowsPassed;
    };
    const std::vector<Shot> shots = {
        {"niveau-1.png", "6x+15", 1},
        {"niveaux-2-6.png", "(2x+3)(x-4)+(5+x)(2x+3)", 2},
        {"niveaux-7-8.png", "(3x+2)(5x+1)+6x+4", 2},
        {"niveau-9.png", "25-(3x+2)²", 2},
    };
    bool saved = true;
    for (const Shot& shot : shots) {
        testing::Program program;
        const testing::Example& example = testing::ExampleOf(shot.statement);
        levels::LevelScreen* screen = Play(program, example.level, example.draws, shot.rowsPassed);
        saved = screen && Save(*screen, folder.filePath(QString::fromLatin1(shot.file))) && saved;
    }

    // The home window with the starting level of an increasing run.
    testing::Program program;
    saved = testing::Click(program.fm, "RadioButton2") &&
            Save(program.fm, folder.filePath(QStringLiteral("accueil.png"))) && saved;
    return saved ? 0 : 1;
}
