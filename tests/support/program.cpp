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
namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

Program::Program() {
    fm.SetLevelScreens(&fm1, &fm2, &fm3, &fm4);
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

bool Program::NewExercise(accueil::LevelScreen& screen, const std::vector<int>& draws) {
    toolkit::ScriptDraws(draws);
    return Click(screen, "Button1");
}

ui::Form* Program::WindowOf(int level) {
    switch (accueil::DestinationOf(level)) {
        case accueil::Destination::Level1:
            return &fm1;
        case accueil::Destination::Levels2To6:
            return &fm2;
        case accueil::Destination::Levels7And8:
            return &fm3;
        case accueil::Destination::Level9:
            return &fm4;
        default:
            return nullptr;
    }
}

accueil::LevelScreen* Program::ScreenOf(int level) {
    return dynamic_cast<accueil::LevelScreen*>(WindowOf(level));
}

std::optional<fiche::AnyExercise> ExerciseOnScreen(const accueil::LevelScreen& screen) {
    // Before its first draw, a window holds an exercise of zeros.
    const auto drawn = [](const auto& e, bool isDrawn) {
        return isDrawn ? std::optional<fiche::AnyExercise>(e) : std::nullopt;
    };
    if (auto* fm1 = dynamic_cast<const niv1::Tfm1*>(&screen)) {
        return drawn(fm1->CurrentExercise(), fm1->CurrentExercise().k != 0);
    }
    if (auto* fm2 = dynamic_cast<const niv2::Tfm2*>(&screen)) {
        return drawn(fm2->CurrentExercise(), fm2->CurrentExercise().level != 0);
    }
    if (auto* fm3 = dynamic_cast<const niv3::Tfm3*>(&screen)) {
        return drawn(fm3->CurrentExercise(), fm3->CurrentExercise().level != 0);
    }
    const niv4::Exercise& e = dynamic_cast<const niv4::Tfm4&>(screen).CurrentExercise();
    return drawn(e, e.SquaresKind != 0);
}

std::optional<std::vector<RowCheck>> RowsOnScreen(const accueil::LevelScreen& screen) {
    const std::optional<fiche::AnyExercise> exercise = ExerciseOnScreen(screen);
    if (!exercise) {
        return std::nullopt;
    }
    return std::visit([](const auto& e) { return RowsOf(e); }, *exercise);
}

Answers AnswersOf(const accueil::LevelScreen& screen, int finalForm, bool sumFirst) {
    const std::optional<std::vector<RowCheck>> rows = RowsOnScreen(screen);
    if (!rows) {
        qFatal("%s has drawn no exercise", qPrintable(screen.objectName()));
    }
    Answers answers;
    for (std::size_t row = 0; row < rows->size(); ++row) {
        const RowCheck& check = (*rows)[row];
        const std::size_t wanted = row + 1 == rows->size() ? std::size_t(finalForm) : !sumFirst;
        const Boxes& form = check.accepted[std::min(wanted, check.accepted.size() - 1)];
        for (std::size_t box = 0; box < form.size(); ++box) {
            answers[Q(std::string(check.names[box]))] = Q(form[box]);
        }
    }
    return answers;
}

bool SolveRow(const accueil::LevelScreen& screen, std::size_t row, const Answers& answers) {
    for (const QString& box : BoxesOf(screen, row)) {
        if (!Type(screen, qPrintable(box), answers.value(box))) {
            return false;
        }
    }
    return Click(screen, qPrintable(screen.Rows()[row].validate->objectName()));
}

bool Solve(const accueil::LevelScreen& screen, int finalForm) {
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

void WalkRowsWithEachBoxWrong(Program& program, const accueil::LevelScreen& screen,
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

QStringList BoxesOf(const accueil::LevelScreen& screen, std::size_t row) {
    QStringList names;
    for (const QLineEdit* box : screen.Rows()[row].Boxes()) {
        names << box->objectName();
    }
    return names;
}

QStringList RowControls(const accueil::LevelScreen& screen) {
    QStringList names;
    for (const accueil::LevelScreen::Row& row : screen.Rows()) {
        names << NamesOf(row.shows) << row.validate->objectName();
    }
    names.removeDuplicates();
    return names;
}

QStringList ShownWhileOpen(const accueil::LevelScreen& screen, std::size_t open) {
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

QStringList ShownWhenSolved(const accueil::LevelScreen& screen) {
    QStringList shown = RowControls(screen);
    for (const accueil::LevelScreen::Row& row : screen.Rows()) {
        shown.removeOne(row.validate->objectName());
    }
    return shown;
}

QStringList VisibleRowControls(const accueil::LevelScreen& screen) {
    return VisibleAmong(screen, RowControls(screen));
}

int OpenRow(const accueil::LevelScreen& screen) {
    for (std::size_t row = 0; row < screen.Rows().size(); ++row) {
        if (screen.Rows()[row].validate->isVisible()) {
            return static_cast<int>(row);
        }
    }
    return -1;
}

}  // namespace testing
