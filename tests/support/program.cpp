#include "tests/support/program.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <variant>

#include "tests/support/examples.h"
#include "toolkit/draw.h"

namespace testing {
void SetUpApplicationOnce() {
    static const bool setUp = [] {
        app::SetUpApplication(*QCoreApplication::instance());
        return true;
    }();
    (void)setUp;
}

StubbedHome::StubbedHome()
    : fm({.showLevelWindow =
              [this](levels::Window window) {
                  StubScreen* stubs[] = {&fm1, &fm2, &fm3, &fm4};
                  stubs[static_cast<std::size_t>(window)]->Show();
              },
          .printWorksheet = {}}) {
    fm.Show();
}

Program::Program(app::RecordOptions record)
    : program(std::move(record)),
      fm(program.Home()),
      fm1(program.WindowOf(levels::Window::Binomial)),
      fm2(program.WindowOf(levels::Window::TwoProducts)),
      fm3(program.WindowOf(levels::Window::ProductAndTerms)),
      fm4(program.WindowOf(levels::Window::DifferenceOfSquares)) {
    fm.Show();
}

bool Program::Launch(const QString& levelText) {
    Find<QComboBox>(fm, "ComboBox1")->setEditText(levelText);
    return Click(fm, "Button1");
}

bool Program::OpenInChoiceMode(int level) {
    return Click(fm, "RadioButton1") && Launch(QString::number(level)) &&
           ScreenOf(level)->isVisible();
}

bool Program::NewExercise(levels::LevelScreen& screen, const std::vector<int>& draws) {
    toolkit::ScriptDraws(draws);
    return Click(screen, "Button1");
}

levels::LevelScreen* Program::ScreenOf(int level) {
    if (level < 0 || level > 255) {
        return nullptr;
    }
    const std::optional<levels::Window> window = levels::WindowOf(std::uint8_t(level));
    return window ? &program.WindowOf(*window) : nullptr;
}

int LevelOnScreen(const levels::LevelScreen& screen) {
    return screen.CurrentExercise() ? levels::LevelOf(*screen.CurrentExercise()) : 0;
}

std::optional<std::vector<levels::Row>> RowsOnScreen(const levels::LevelScreen& screen) {
    if (!screen.CurrentExercise()) {
        return std::nullopt;
    }
    return levels::Rows(*screen.CurrentExercise());
}

Answers AnswersOf(const levels::LevelScreen& screen, int finalForm, bool sumFirst) {
    const std::optional<std::vector<levels::Row>> rows = RowsOnScreen(screen);
    if (!rows) {
        qFatal("%s has drawn no exercise", qPrintable(screen.objectName()));
    }
    Answers answers;
    for (std::size_t row = 0; row < rows->size(); ++row) {
        const levels::Row& check = (*rows)[row];
        const std::size_t wanted = row + 1 == rows->size() ? std::size_t(finalForm) : !sumFirst;
        const levels::Typed& form = check.accepted[std::min(wanted, check.accepted.size() - 1)];
        for (std::size_t box = 0; box < form.size(); ++box) {
            answers[Q(check.boxes[box].name)] = Q(form[box]);
        }
    }
    return answers;
}

bool SolveRow(const levels::LevelScreen& screen, std::size_t row, const Answers& answers) {
    for (const QString& box : BoxesOf(screen, row)) {
        if (!Type(screen, qPrintable(box), answers.value(box))) {
            return false;
        }
    }
    return Click(screen, qPrintable(screen.Rows()[row].validate->objectName()));
}

bool Solve(const levels::LevelScreen& screen, int finalForm) {
    const Answers answers = AnswersOf(screen, finalForm);
    const int open = OpenRow(screen);
    if (open < 0) {
        qWarning("no row of %s is open", qPrintable(screen.objectName()));
        return false;
    }
    for (std::size_t row = open; row < screen.Rows().size(); ++row) {
        if (!SolveRow(screen, row, answers)) {
            return false;
        }
    }
    return true;
}

void WalkRowsWithEachBoxWrong(Program& program, const levels::LevelScreen& screen,
                              const QList<BoxMessages>& rows, const QStringList& answers) {
    qsizetype answer = 0;
    for (std::size_t row = 0; row < screen.Rows().size(); ++row) {
        const BoxMessages& boxes = rows[qsizetype(row)];
        const QString validate = screen.Rows()[row].validate->objectName();
        QCOMPARE(VisibleRowControls(screen), ShownWhileOpen(screen, row));
        for (const auto& [wrong, message] : boxes) {
            for (qsizetype box = 0; box < boxes.size(); ++box) {
                const char* name = boxes[box].first;
                QVERIFY(Type(screen, name, name == wrong ? "?" : answers[answer + box]));
            }
            QVERIFY(Click(screen, qPrintable(validate)));
            QCOMPARE(program.boxes.Take(), QStringList{Q(message)});
            QCOMPARE(VisibleRowControls(screen), ShownWhileOpen(screen, row));
        }
        for (const auto& [name, message] : boxes) {
            QVERIFY(Type(screen, name, answers[answer++]));
        }
        QVERIFY(Click(screen, qPrintable(validate)));
    }
    QCOMPARE(program.boxes.Take(), QStringList{"Bravo !"});
    QCOMPARE(VisibleRowControls(screen), ShownWhenSolved(screen));
}

QStringList NamesOf(const std::vector<QWidget*>& controls) {
    QStringList names;
    for (const QWidget* control : controls) {
        names << control->objectName();
    }
    return names;
}

QStringList BoxesOf(const levels::LevelScreen& screen, std::size_t row) {
    QStringList names;
    for (const QLineEdit* box : screen.Rows()[row].boxes) {
        names << box->objectName();
    }
    return names;
}

QStringList RowControls(const levels::LevelScreen& screen) {
    QStringList names;
    for (const levels::LevelScreen::Row& row : screen.Rows()) {
        names << NamesOf(row.shows) << row.validate->objectName();
    }
    names.removeDuplicates();
    return names;
}

QStringList ShownWhileOpen(const levels::LevelScreen& screen, std::size_t open) {
    QStringList names;
    for (std::size_t row = 0; row <= open; ++row) {
        names << NamesOf(screen.Rows()[row].shows);
    }
    names << screen.Rows()[open].validate->objectName();
    const QStringList all = RowControls(screen);
    // In the order of RowControls, so that lists compare whole.
    QStringList ordered;
    for (const QString& name : all) {
        if (names.contains(name)) {
            ordered << name;
        }
    }
    return ordered;
}

QStringList ShownWhenSolved(const levels::LevelScreen& screen) {
    QStringList shown = RowControls(screen);
    for (const levels::LevelScreen::Row& row : screen.Rows()) {
        shown.removeOne(row.validate->objectName());
    }
    return shown;
}

QStringList VisibleRowControls(const levels::LevelScreen& screen) {
    return VisibleAmong(screen, RowControls(screen));
}

int OpenRow(const levels::LevelScreen& screen) {
    for (std::size_t row = 0; row < screen.Rows().size(); ++row) {
        if (screen.Rows()[row].validate->isVisible()) {
            return static_cast<int>(row);
        }
    }
    return -1;
}

}  // namespace testing
