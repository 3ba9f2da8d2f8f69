// Pictures of the windows for the README and the software centres: the
// program's windows, created as app/main.cpp creates them, each played to an
// exercise in progress with known draws, then grabbed; "Mon bilan" on a
// class made here with known work, and that class's report as a PDF.
//   zorbelin_captures <folder> [<class report PDF>]

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QMessageBox>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <random>

#include "app/program.h"
#include "help/explain.h"
#include "record/class_report.h"
#include "record/own_report_window.h"
#include "record/place.h"
#include "record/report_files.h"
#include "tests/support/examples.h"
#include "tests/support/program.h"
#include "tests/support/record.h"
#include "toolkit/draw.h"
#include "ui/text.h"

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

// A slip in a right row, as pupils make them: a sign turned, a digit
// changed, a box left empty, two boxes swapped.
levels::Typed Slip(levels::Typed typed, std::mt19937& random) {
    const std::size_t box = random() % typed.size();
    std::string& text = typed[box];
    switch (random() % 4) {
        case 0:
            for (char& c : text) {
                if (c == '+' || c == '-') {
                    c = c == '+' ? '-' : '+';
                    return typed;
                }
            }
            break;
        case 1:
            for (char& c : text) {
                if (c >= '1' && c <= '8') {
                    ++c;
                    return typed;
                }
            }
            break;
        case 2:
            if (typed.size() > 1) {
                text.clear();
                return typed;
            }
            break;
        default:
            if (typed.size() > 1) {
                std::swap(text, typed[(box + 1) % typed.size()]);
                return typed;
            }
    }
    text.insert(0, "1");
    return typed;
}

// A class of six over six weeks of lessons, the same on every run: each
// pupil's level, care and pace make their own record. Each exercise is
// drawn as the windows draw it, each refused row is a slip put to the
// level's own check, and what the help says of it is kept with it, as the
// recorder keeps it.
bool MakeClass(const QString& folder) {
    struct Pupil {
        const char* name;
        int reached;     // the highest level they get to
        int rightOfTen;  // rows right at the first try, out of ten
    };
    const std::vector<Pupil> pupils = {{"Léa Dupont", 9, 7},    {"Hugo Bernard", 6, 6},
                                       {"Inès Moreau", 8, 7},   {"Nathan Petit", 4, 5},
                                       {"Chloé Laurent", 7, 9}, {"Yanis Girard", 5, 4}};
    std::mt19937 random(2026);
    const toolkit::SeededAside draws(2026);
    for (const Pupil& pupil : pupils) {
        const std::string path =
            QDir(folder).filePath(record::FileNameFor(QString::fromUtf8(pupil.name))).toStdString();
        record::Opened opened = record::OpenForWriting(path);
        if (opened.opening != record::Opening::Ready) {
            return false;
        }
        record::Writer writer(std::move(opened.connection));
        for (int week = 0; week < 6; ++week) {
            const QDate day = QDate(2026, 11, 3).addDays(7 * week);
            record::Time at = QDateTime(day, QTime(10, 5)).toMSecsSinceEpoch();
            const std::optional<std::int64_t> sitting =
                writer.BeginSitting(pupil.name, "salle-12", at);
            if (!sitting) {
                return false;
            }
            const int count = 6 + int(random() % 6);
            for (int i = 0; i < count; ++i) {
                const auto level =
                    std::uint8_t(1 + random() % unsigned(std::min(pupil.reached, 2 + week * 2)));
                const levels::Exercise exercise = levels::Draw(level);
                const std::optional<std::int64_t> played = writer.StartExercise(
                    *sitting, level, levels::Mode::Increasing, levels::Statement(exercise), at);
                if (!played) {
                    return false;
                }
                const std::vector<levels::Row> rows = levels::Rows(exercise);
                unsigned tried = 0;
                unsigned firstRight = 0;
                for (std::size_t row = 0; row < rows.size(); ++row) {
                    const levels::Typed right = rows[row].accepted[rows[row].printed];
                    tried |= 1U << row;
                    int attempt = 0;
                    while (int(random() % 10) >= pupil.rightOfTen && attempt < 3) {
                        const levels::Typed typed = Slip(right, random);
                        const toolkit::Verdict verdict = levels::Check(exercise, row, typed);
                        if (!verdict) {
                            continue;
                        }
                        const std::optional<help::Explanation> why =
                            help::Explain(exercise, row, rows[row], typed);
                        const std::optional<std::string_view> kind =
                            why && why->mistake ? std::optional(why->mistake->id) : std::nullopt;
                        const std::optional<std::string_view> line =
                            why ? std::optional<std::string_view>(why->line) : std::nullopt;
                        at += 20000;
                        if (!writer.AddValidation({.sitting = *sitting,
                                                   .exercise = *played,
                                                   .row = row,
                                                   .attempt = ++attempt,
                                                   .typed = &typed,
                                                   .message = *verdict,
                                                   .shown = false,
                                                   .at = at,
                                                   .rowsTried = tried,
                                                   .rowsFirstRight = firstRight,
                                                   .mistake = kind,
                                                   .explanation = line})) {
                            return false;
                        }
                    }
                    firstRight |= attempt == 0 ? 1U << row : 0U;
                    at += 20000;
                    if (!writer.AddValidation({.sitting = *sitting,
                                               .exercise = *played,
                                               .row = row,
                                               .attempt = attempt + 1,
                                               .typed = &right,
                                               .message = std::nullopt,
                                               .shown = false,
                                               .at = at,
                                               .rowsTried = tried,
                                               .rowsFirstRight = firstRight})) {
                        return false;
                    }
                }
                at += (30 + random() % 120) * 1000;
                if (!writer.EndExercise(*sitting, *played, levels::Ending::Solved, at)) {
                    return false;
                }
            }
            if (!writer.EndSitting(*sitting, at)) {
                return false;
            }
        }
    }
    return true;
}

bool Records(const QDir& folder, const QString& reportPdf) {
    QTemporaryDir classFolder;
    if (!MakeClass(classFolder.path())) {
        std::fprintf(stderr, "cannot make the class\n");
        return false;
    }
    const QString lea =
        QDir(classFolder.path()).filePath(record::FileNameFor(QStringLiteral("Léa Dupont")));
    record::OwnReportWindow bilan([&lea] { return lea; });
    bilan.Show();
    // The record is read on a thread of its own: the picture is of what it holds.
    if (!QTest::qWaitFor([&bilan] { return !bilan.Reading(); })) {
        std::fprintf(stderr, "Mon bilan is still reading\n");
        return false;
    }
    bool saved = Save(bilan, folder.filePath(QStringLiteral("mon-bilan.png")));
    if (reportPdf.isEmpty()) {
        return saved;
    }
    const auto report = record::ReadClass(classFolder.path().toStdString(), 0);
    if (!std::holds_alternative<record::ClassReport>(report)) {
        std::fprintf(stderr, "%s\n", std::get<std::string>(report).c_str());
        return false;
    }
    record::ClassReport named = std::get<record::ClassReport>(report);
    named.folder = "3e B";
    if (const auto problem = record::WriteReport(named, record::ReportFormat::Pdf, reportPdf)) {
        std::fprintf(stderr, "%s\n", qPrintable(*problem));
        return false;
    }
    return saved;
}

// Help when stuck, at level 9, with the program's real message boxes: the
// second refusal of a row, the box saying why with "Voir la ligne" beside OK,
// over its window; then the window once the row is shown.
bool Help(const QDir& folder) {
    app::Program real;
    real.Home().Show();
    const testing::Example& example = testing::ExampleOf(QStringLiteral("25-(3x+2)²"));
    levels::LevelScreen& screen = real.WindowOf(levels::Window::DifferenceOfSquares);
    if (!testing::Click(real.Home(), "RadioButton1")) {
        return false;
    }
    testing::Find<QComboBox>(real.Home(), "ComboBox1")->setEditText(QStringLiteral("9"));
    toolkit::ScriptDraws(example.draws);
    if (!testing::Click(real.Home(), "Button1") || !testing::Click(screen, "Button1") ||
        !testing::TypeRow(screen, testing::BoxesOf(screen, 0),
                          {"25", "+", "(3x+2)", "25", "-", "(3x+2)"})) {
        return false;
    }
    // Each box, once open, is grabbed over its window (the second), then
    // answered: OK, then "Voir la ligne".
    bool grabbed = false;
    const auto answer = [&](bool second) {
        QTimer::singleShot(0, &screen, [&, second] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                return;
            }
            if (second) {
                QImage shot = screen.grab().toImage();
                QPainter painter(&shot);
                // Framed, as a window manager frames it: the offscreen
                // platform draws no frame.
                const QRect at(box->geometry().topLeft() - screen.geometry().topLeft(),
                               box->size());
                painter.fillRect(at.translated(4, 4), QColor(0, 0, 0, 60));
                painter.drawPixmap(at.topLeft(), box->grab());
                painter.setPen(QColor(0x55, 0x55, 0x55));
                painter.drawRect(at.adjusted(-1, -1, 0, 0));
                painter.end();
                grabbed = shot.save(folder.filePath(QStringLiteral("aide-niveau-9.png")));
                std::printf("%s\n",
                            qPrintable(folder.filePath(QStringLiteral("aide-niveau-9.png"))));
            }
            for (QAbstractButton* button : box->buttons()) {
                if ((button->text() == ui::FromUtf8(help::SeeTheRow)) == second) {
                    button->click();
                    return;
                }
            }
        });
        return testing::Click(screen, "val1");
    };
    return answer(false) && answer(true) && grabbed &&
           Save(screen, folder.filePath(QStringLiteral("ligne-montree-niveau-9.png")));
}

// A row refused at its first "Valider", with the program's real message
// box saying why, drawn over its window: the rows before it are typed right.
bool Refused(const QDir& folder, const char* file, const QString& statement, std::size_t row,
             const QStringList& typed) {
    app::Program real;
    real.Home().Show();
    const testing::Example& example = testing::ExampleOf(statement);
    levels::LevelScreen& screen =
        real.WindowOf(*levels::WindowOf(static_cast<std::uint8_t>(example.level)));
    if (!testing::Click(real.Home(), "RadioButton1")) {
        return false;
    }
    testing::Find<QComboBox>(real.Home(), "ComboBox1")->setEditText(QString::number(example.level));
    toolkit::ScriptDraws(example.draws);
    if (!testing::Click(real.Home(), "Button1") || !testing::Click(screen, "Button1")) {
        return false;
    }
    const testing::Answers answers = testing::AnswersOf(screen, 1);
    for (std::size_t before = 0; before < row; ++before) {
        if (!testing::SolveRow(screen, before, answers)) {
            return false;
        }
    }
    if (!testing::TypeRow(screen, testing::BoxesOf(screen, row), typed)) {
        return false;
    }
    const QString path = folder.filePath(QString::fromLatin1(file));
    bool grabbed = false;
    QTimer::singleShot(0, &screen, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            return;
        }
        QImage shot = screen.grab().toImage();
        QPainter painter(&shot);
        // Framed, as a window manager frames it: the offscreen platform draws
        // no frame. Drawn at the foot of the window, so that the row it
        // speaks of shows above it.
        const QRect at(
            QPoint((shot.width() - box->width()) / 2, shot.height() - box->height() - 24),
            box->size());
        painter.fillRect(at.translated(4, 4), QColor(0, 0, 0, 60));
        painter.drawPixmap(at.topLeft(), box->grab());
        painter.setPen(QColor(0x55, 0x55, 0x55));
        painter.drawRect(at.adjusted(-1, -1, 0, 0));
        painter.end();
        grabbed = shot.save(path);
        std::printf("%s\n", qPrintable(path));
        box->buttons().first()->click();
    });
    // Every window names the "Valider" of its rows val1, val2… from the top.
    const QString validate = QStringLiteral("val%1").arg(row + 1);
    return testing::Click(screen, qPrintable(validate)) && grabbed;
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

    {
        // The home window with the starting level of an increasing run.
        testing::Program program;
        saved = testing::Click(program.fm, "RadioButton2") &&
                Save(program.fm, folder.filePath(QStringLiteral("accueil.png"))) && saved;
    }
    // Real message boxes: no test recorder lives any more.
    saved = Help(folder) && saved;
    saved = Records(folder, argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString()) && saved;
    // What the help says of a slipped sign and of two boxes swapped.
    saved = Refused(folder, "aide-signe.png", QStringLiteral("7x(x+5)-(x+5)(3-2x)"), 1,
                    {"(x+5)", "7x+3+2x"}) &&
            saved;
    saved = Refused(folder, "aide-cases-inversees.png", QStringLiteral("(3x+2)(5x+1)+6x+4"), 0,
                    {"+", "(3x+2)", "2"}) &&
            saved;
    return saved ? 0 : 1;
}
