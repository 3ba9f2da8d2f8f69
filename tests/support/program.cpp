#include "tests/support/program.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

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

Answers AnswersOf(const niv1::Tfm1& screen, int) {
    const niv1::Level1Exercise& e = screen.CurrentExercise();
    const QString k = QString::number(e.k);
    return {{"Edit1", k}, {"Edit2", Q(e.aText)}, {"Edit3", e.plus ? "+" : "-"},
            {"Edit4", k}, {"Edit5", Q(e.bText)}, {"Edit6", Q(niv1::Factorised(e))}};
}

Answers AnswersOf(const niv2::Tfm2& screen, int finalForm) {
    const niv2::Exercise& e = screen.CurrentExercise();
    const niv2::Row1 r1 = niv2::ExpectedRow1(e);
    const niv2::Row2 r2 = niv2::ExpectedRow2(e);
    return {{"Edit1", Q(r1.Edit1)},
            {"Edit2", Q(r1.Edit2)},
            {"Edit7", Q(r1.Edit7)},
            {"Edit3", Q(r1.Edit3)},
            {"Edit4", Q(r2.Edit4)},
            {"Edit5", Q(r2.Edit5)},
            {"Edit6", Q(niv2::ExpectedFinals(e)[finalForm])}};
}

Answers AnswersOf(const niv3::Tfm3& screen, int finalForm) {
    const niv3::Exercise& e = screen.CurrentExercise();
    const niv3::Row1 r1 = niv3::ExpectedRow1(e);
    const niv3::Row2 r2 = niv3::ExpectedRow2(e);
    const niv3::Row3 r3 = niv3::ExpectedRow3(e);
    return {{"Edit9", Q(r1.Edit9)}, {"Edit7", Q(r1.Edit7)},
            {"Edit8", Q(r1.Edit8)}, {"Edit1", Q(r2.Edit1)},
            {"Edit2", Q(r2.Edit2)}, {"Edit10", Q(r2.Edit10)},
            {"Edit3", Q(r2.Edit3)}, {"Edit4", Q(r3.Edit4)},
            {"Edit5", Q(r3.Edit5)}, {"Edit6", Q(niv3::ExpectedFinals(e)[finalForm])}};
}

Answers AnswersOf(const niv4::Tfm4& screen, int finalForm, bool sumFirst) {
    const niv4::Exercise& e = screen.CurrentExercise();
    const niv4::Row1 r1 = niv4::ExpectedRow1(e, sumFirst);
    const niv4::Row2 r2 = niv4::ExpectedRow2(e, sumFirst);
    return {{"Edit1", Q(r1.Edit1)},
            {"Edit8", Q(r1.Edit8)},
            {"Edit9", Q(r1.Edit9)},
            {"Edit2", Q(r1.Edit2)},
            {"Edit7", Q(r1.Edit7)},
            {"Edit3", Q(r1.Edit3)},
            {"Edit4", Q(r2.Edit4)},
            {"Edit5", Q(r2.Edit5)},
            {"Edit6", Q(niv4::ExpectedFinals(e)[finalForm])}};
}

Answers AnswersOf(const accueil::LevelScreen& screen, int finalForm) {
    if (auto* fm1 = dynamic_cast<const niv1::Tfm1*>(&screen)) {
        return AnswersOf(*fm1, finalForm);
    }
    if (auto* fm2 = dynamic_cast<const niv2::Tfm2*>(&screen)) {
        return AnswersOf(*fm2, finalForm);
    }
    if (auto* fm3 = dynamic_cast<const niv3::Tfm3*>(&screen)) {
        return AnswersOf(*fm3, finalForm);
    }
    if (auto* fm4 = dynamic_cast<const niv4::Tfm4*>(&screen)) {
        return AnswersOf(*fm4, finalForm);
    }
    qFatal("no answers known for %s", qPrintable(screen.objectName()));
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
            QCOMPARE(program.boxes.Take(),
                     QStringList{QString::fromUtf8(message.data(), qsizetype(message.size()))});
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
