// The record as a pupil and a teacher meet it: exercises played in the real
// windows and found in the pupil's file, "Mon bilan", "Changer d'élève…",
// "Dossier de la classe…" and "Bilan de la classe…" from the home window.

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "help/explain.h"
#include "help/mistakes.h"
#include "levels/level_screen.h"
#include "niv1/exercise.h"
#include "record/dialogs.h"
#include "record/own_report_window.h"
#include "record/place.h"
#include "record/recorder.h"
#include "record/summary.h"
#include "tests/support/examples.h"
#include "tests/support/program.h"
#include "tests/support/record.h"
#include "tests/support/table.h"
#include "tests/support/widgets.h"

namespace {

using testing::Q;

// 6x+15
const std::vector<int> SixXPlusFifteen = {3, 2, 5, 1, 1};
const QStringList FirstRow = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5"};

// The program, and what a teacher reaches through its menu.
struct Driven : testing::Program {
    using testing::Program::Program;

    // Picks the entry of the home window's right-click menu, as a teacher does.
    bool ChooseFromMenu(const QString& entry) {
        bool found = false;
        QTimer::singleShot(0, &fm, [&found, entry] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) {
                return;
            }
            for (QAction* action : menu->actions()) {
                if (action->text() == entry) {
                    found = true;
                    menu->setActiveAction(action);
                }
            }
            QTest::keyClick(menu, found ? Qt::Key_Return : Qt::Key_Escape);
        });
        const QPoint at(20, 250);
        QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, fm.mapToGlobal(at));
        QApplication::sendEvent(&fm, &rightClick);
        return found;
    }

    template <typename Window>
    Window* Shown() const {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* shown = dynamic_cast<Window*>(window); shown && shown->isVisible()) {
                return shown;
            }
        }
        return nullptr;
    }
};

// Where the tests' programs keep what their records do not have yet, away
// from the class folders and from the user's own.
std::string JournalFolder() {
    static const QTemporaryDir folder;
    static int made = 0;
    return folder.filePath(QString::number(++made)).toStdString();
}

// The program with its record in a class folder of its own.
struct Recorded : Driven {
    explicit Recorded(const QString& folder, const std::string& journal = JournalFolder())
        : Driven({.keep = true,
                  .classFolder = folder,
                  .retryAfter = std::chrono::milliseconds(20),
                  .journalFolder = journal}) {
        program.StartRecord();
    }

    // What was done, written.
    void Settle() {
        program.Recorder()->Flush();
        QCoreApplication::processEvents();
    }

    std::vector<record::StoredValidation> Stored() {
        Settle();
        return record::ReadValidations(program.RecordPath().toStdString());
    }
};

// Léa's work: one exercise of level 1, solved at the first try of each row.
bool WriteLeasWork(const QString& path) {
    return testing::WriteSitting(
        path.toStdString(), "Léa Dupont",
        {{1, levels::Mode::Choice, 1000, 61000, levels::Ending::Solved, {{0, ""}, {1, ""}}}});
}

// The CSV of the class's kinds of mistake, beside a report "….csv".
QString ErrorsBeside(const QString& csv) {
    return QString(csv).replace(QStringLiteral(".csv"), QStringLiteral("-erreurs.csv"));
}

QString Cell(const QTableWidget& table, int row, int column) {
    const QTableWidgetItem* item = table.item(row, column);
    return item ? item->text() : QString();
}

}  // namespace

class TestRecordWindows : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        QVERIFY(settings_.isValid());
        // The pupil's name and the class folder are remembered here, not in
        // the settings of whoever runs the tests.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           settings_.filePath("user"));
        QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope,
                           settings_.filePath("system"));
        record::RememberPupil(QStringLiteral("Léa Dupont"));
    }

    // Every "Valider" and how the exercise ended, as the pupil played them.
    void aPlayedExerciseIsInThePupilsRecord() {
        const QTemporaryDir folder;
        Recorded program(folder.path());
        QVERIFY(program.OpenInChoiceMode(1));
        QVERIFY(program.NewExercise(program.fm1, SixXPlusFifteen));
        QVERIFY(testing::TypeRow(program.fm1, FirstRow, {"3", "2x", "-", "3", "5"}));
        QVERIFY(testing::Click(program.fm1, "val1"));
        QCOMPARE(program.boxes.Take(), QStringList{Q(niv1::WrongSign)});
        QVERIFY(testing::Solve(program.fm1));
        QCOMPARE(program.boxes.Take(), QStringList{"Bravo !"});
        QVERIFY(program.NewExercise(program.fm1, SixXPlusFifteen));
        QVERIFY(testing::Type(program.fm1, "Edit1", "7"));
        QVERIFY(testing::Click(program.fm1, "val1"));
        QVERIFY(testing::Click(program.fm1, "Button2"));

        const std::vector<record::StoredValidation> stored = program.Stored();
        QCOMPARE(QFileInfo(program.program.RecordPath()).fileName(),
                 record::FileNameFor(QStringLiteral("Léa Dupont")));
        QCOMPARE(stored.size(), std::size_t(4));
        QCOMPARE(stored[0].statement, std::string("6x+15"));
        QCOMPARE(stored[0].mode, std::string("choice"));
        QCOMPARE(stored[0].typed, (levels::Typed{"3", "2x", "-", "3", "5"}));
        QCOMPARE(stored[0].message, std::optional<std::string>(niv1::WrongSign));
        QCOMPARE(stored[1].typed, (levels::Typed{"3", "2x", "+", "3", "5"}));
        QCOMPARE(stored[1].message, std::optional<std::string>());
        QCOMPARE(stored[1].attempt, 2);
        QCOMPARE(stored[2].row, std::size_t(1));
        QCOMPARE(stored[2].typed, (levels::Typed{"3(2x+5)"}));
        QCOMPARE(stored[0].ending, std::string("solved"));
        QCOMPARE(stored[3].ending, std::string("home"));
        QCOMPARE(stored[3].typed, (levels::Typed{"7", "", "", "", ""}));
        QVERIFY(program.boxes.Take().size() == 1);
    }

    // A row the program showed is kept as shown, with what it filled, and
    // the exercise as helped.
    void aShownRowIsMarked() {
        const QTemporaryDir folder;
        Recorded program(folder.path());
        QVERIFY(program.OpenInChoiceMode(1));
        QVERIFY(program.NewExercise(program.fm1, SixXPlusFifteen));
        QVERIFY(testing::SolveRow(program.fm1, 0, testing::AnswersOf(program.fm1)));
        program.boxes.AnswerWithOffer(true);
        for (int refusal = 0; refusal < 2; ++refusal) {
            QVERIFY(testing::Type(program.fm1, "Edit6", "3(2x+6)"));
            QVERIFY(testing::Click(program.fm1, "val2"));
        }
        QCOMPARE(program.boxes.Take().last(), Q(help::SolvedWithHelp));

        const std::vector<record::StoredValidation> stored = program.Stored();
        QCOMPARE(stored.size(), std::size_t(4));
        QVERIFY(!stored[2].shown);
        QCOMPARE(stored[2].message, std::optional<std::string>(niv1::WrongFinalResult));
        QVERIFY(stored[3].shown);
        QCOMPARE(stored[3].row, std::size_t(1));
        QCOMPARE(stored[3].typed, (levels::Typed{"3(2x+5)"}));
        QCOMPARE(stored[3].message, std::optional<std::string>());
        for (const record::StoredValidation& validation : stored) {
            QVERIFY(validation.helped);
            QCOMPARE(validation.ending, std::string("solved"));
        }
    }

    // "Nouvelle consigne" replaces, the title bar closes, and the program's
    // end closes what is still on screen.
    void howEachExerciseEnded() {
        const QTemporaryDir folder;
        std::string path;
        {
            Recorded program(folder.path());
            QVERIFY(program.OpenInChoiceMode(1));
            for (int i = 0; i < 2; ++i) {
                QVERIFY(program.NewExercise(program.fm1, SixXPlusFifteen));
                QVERIFY(testing::Type(program.fm1, "Edit1", "9"));
                QVERIFY(testing::Click(program.fm1, "val1"));
            }
            program.fm1.close();
            QVERIFY(program.OpenInChoiceMode(9));
            QVERIFY(program.NewExercise(program.fm4, {1, 5, 2, 3, 2, 1, 1}));
            const QString validate = program.fm4.Rows()[0].validate->objectName();
            QVERIFY(testing::Click(program.fm4, qPrintable(validate)));
            program.Settle();
            path = program.program.RecordPath().toStdString();
        }
        const std::vector<record::StoredValidation> stored = record::ReadValidations(path);
        QCOMPARE(stored.size(), std::size_t(3));
        QCOMPARE(stored[0].ending, std::string("replaced"));
        QCOMPARE(stored[1].ending, std::string("closed"));
        QCOMPARE(stored[2].level, 9);
        QCOMPARE(stored[2].ending, std::string("closed"));
    }

    // Whatever the pupil pastes into every box goes into the record as it
    // stands in the boxes.
    void hostileTextInEveryBox_data() { testing::RowPerCase(testing::HostileTexts()); }
    void hostileTextInEveryBox() {
        const testing::NamedText& hostile = testing::CaseOfRow(testing::HostileTexts());
        const QTemporaryDir folder;
        Recorded program(folder.path());
        QVERIFY(program.OpenInChoiceMode(1));
        QVERIFY(program.NewExercise(program.fm1, SixXPlusFifteen));
        levels::Typed inBoxes;
        for (const QString& box : FirstRow) {
            QVERIFY(testing::Paste(program.fm1, qPrintable(box), Q(hostile.text)));
            inBoxes.push_back(
                testing::Find<QLineEdit>(program.fm1, qPrintable(box))->text().toStdString());
        }
        QVERIFY(testing::Click(program.fm1, "val1"));
        const std::vector<record::StoredValidation> stored = program.Stored();
        QCOMPARE(stored.size(), std::size_t(1));
        QVERIFY(stored[0].typed == inBoxes);
        QCOMPARE(program.boxes.Take().size(), 1);
    }

    // Ctrl+B: the exercises solved, the rows right at the first try, the
    // messages met, for the pupil at work.
    void monBilanShowsThePupilsWork() {
        const QTemporaryDir folder;
        Recorded program(folder.path());
        QVERIFY(program.OpenInChoiceMode(1));
        QVERIFY(program.NewExercise(program.fm1, SixXPlusFifteen));
        QVERIFY(testing::TypeRow(program.fm1, FirstRow, {"3", "2x", "-", "3", "5"}));
        QVERIFY(testing::Click(program.fm1, "val1"));
        QVERIFY(testing::Solve(program.fm1));
        program.Settle();

        program.fm.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&program.fm));
        QTest::keyClick(&program.fm, Qt::Key_B, Qt::ControlModifier);
        auto* bilan = program.Shown<record::OwnReportWindow>();
        QVERIFY(bilan);
        QTRY_VERIFY(!bilan->Reading());
        QCOMPARE(bilan->windowTitle(), QStringLiteral("ZORBELIN Mon bilan"));
        QCOMPARE(testing::TextOf(*bilan, "Label1"), QStringLiteral("Bilan de Léa Dupont"));
        QVERIFY2(testing::TextOf(*bilan, "Label2")
                     .startsWith(QStringLiteral("1 exercice réussi sur 1 ; 50 % des lignes")),
                 qPrintable(testing::TextOf(*bilan, "Label2")));
        const auto* grid = testing::Find<QTableWidget>(*bilan, "Grid1");
        QCOMPARE(Cell(*grid, 0, 1), QStringLiteral("1"));
        QCOMPARE(Cell(*grid, 0, 3), QStringLiteral("0 %"));
        QCOMPARE(Cell(*grid, 0, 4), QStringLiteral("100 %"));
        QCOMPARE(Cell(*grid, 0, 5), QString());
        QCOMPARE(Cell(*grid, 1, 1), QStringLiteral("0"));
        QCOMPARE(testing::TextOf(*bilan, "Label4"), QStringLiteral("1 × ") + Q(niv1::WrongSign));
        QVERIFY(testing::Click(*bilan, "Button1"));
        QVERIFY(!bilan->isVisible());
    }

    // "Mon bilan" names the kinds of mistake of the last sittings, the most
    // met first, each with one of the pupil's rows as it read on screen, the
    // row right afterwards, and whether it comes less often; a kind that a
    // newer ZORBELIN named is shown by its identifier. Its two charts are
    // read as charts, every figure said, and Tab reaches each part.
    void monBilanShowsTheMistakes() {
        using levels::Ending;
        using levels::Mode;
        using levels::Window;
        const QTemporaryDir folder;
        const record::Place place{folder.path(), QStringLiteral("Léa Dupont")};
        const help::Mistake& first = help::Mistakes()[0];
        const help::Mistake& second = help::Mistakes()[1];
        const help::Mistake future{"une-erreur-d-une-version-future", "", {}};
        const auto sitting = [&place](const std::function<void(record::Recorder&)>& play) {
            record::Recorder recorder({.place = [&place] { return place; },
                                       .tell = {},
                                       .machine = "salle-12",
                                       .journalFolder = JournalFolder()});
            recorder.Start();
            play(recorder);
            recorder.Flush();
        };
        // The earlier sitting: level 1 twice, its sign slipped each time, and
        // typed right the first time only.
        sitting([&](record::Recorder& recorder) {
            const help::Explanation why{&first, "Le signe."};
            for (const bool mended : {true, false}) {
                recorder.Started(Window::Binomial, 1, Mode::Choice, "6x+15");
                recorder.Validated(Window::Binomial, 0, {"3", "2x", "-", "3", "5"}, "Faux", &why);
                if (mended) {
                    recorder.Validated(Window::Binomial, 0, {"3", "2x", "+", "3", "5"},
                                       std::nullopt);
                }
                recorder.Ended(Window::Binomial, mended ? Ending::Solved : Ending::Replaced);
            }
        });
        // The later one: level 7, its row shown by the program after the
        // mistake; level 9, a kind this ZORBELIN does not know.
        sitting([&](record::Recorder& recorder) {
            const help::Explanation why{&second, "Le nombre."};
            recorder.Started(Window::ProductAndTerms, 7, Mode::Random, "(3x+2)(5x+1)+6x+4");
            recorder.Validated(Window::ProductAndTerms, 0, {"+", "3", "(3x+2)"}, "Faux", &why);
            recorder.RowShown(Window::ProductAndTerms, 0, {"+", "2", "(3x+2)"});
            recorder.Ended(Window::ProductAndTerms, Ending::Solved);
            const help::Explanation unknown{&future, "Plus tard."};
            recorder.Started(Window::DifferenceOfSquares, 9, Mode::Random, "25-(3x+2)²");
            recorder.Validated(Window::DifferenceOfSquares, 0,
                               {"25", "+", "(3x+2)", "25", "-", "(3x+2)"}, "Faux", &unknown);
            recorder.Ended(Window::DifferenceOfSquares, Ending::Replaced);
        });

        const QString path = place.Path();
        record::OwnReportWindow bilan([&path] { return path; });
        bilan.Show();
        QTRY_VERIFY(!bilan.Reading());
        const auto* grid = testing::Find<QTableWidget>(bilan, "Grid2");
        QStringList shown;
        for (int row = 0; row < grid->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < grid->columnCount(); ++column) {
                cells << Cell(*grid, row, column);
            }
            shown << cells.join(u'|');
        }
        QCOMPARE(shown,
                 (QStringList{Q(first.name) + "|2|= 3×2x-3×5|= 3×2x+3×5|plus rare qu'avant",
                              Q(second.name) +
                                  "|1|= (3x+2)(5x+1)+3(3x+2)|= (3x+2)(5x+1)+2(3x+2) (Voir la "
                                  "ligne)|plus souvent qu'avant",
                              "une-erreur-d-une-version-future|1|= [25+(3x+2)][25-(3x+2)]|pas "
                              "encore trouvée|plus souvent qu'avant"}));
        QCOMPARE(grid->item(1, 2)->toolTip(),
                 QStringLiteral("Niveau 7, ligne 1 : (3x+2)(5x+1)+6x+4"));
        QCOMPARE(grid->accessibleName(), QStringLiteral("Mes erreurs les plus fréquentes"));

        for (const auto& [name, said] :
             {std::pair{"Chart1", QStringLiteral(": 1 réussi, 0 % des lignes justes du premier "
                                                 "coup")},
              std::pair{"Chart2", QStringLiteral(": 2 réussis, 1 erreur par exercice")}}) {
            QWidget* chart = bilan.findChild<QWidget*>(QLatin1String(name));
            QVERIFY(chart);
            QAccessibleInterface* read = QAccessible::queryAccessibleInterface(chart);
            QVERIFY(read);
            QCOMPARE(read->role(), QAccessible::Chart);
            QVERIFY(!read->text(QAccessible::Name).isEmpty());
            QVERIFY2(read->text(QAccessible::Description).contains(said),
                     qPrintable(read->text(QAccessible::Description)));
        }

        bilan.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&bilan));
        testing::Find<QTableWidget>(bilan, "Grid1")->setFocus();
        QStringList reached;
        for (int press = 0; press < 5; ++press) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(reached, (QStringList{"Grid2", "Chart1", "Chart2", "Button1", "Grid1"}));
    }

    // From the menu, before the record was ever opened: nothing to read is
    // no fault.
    void monBilanBeforeAnyExercise() {
        const QTemporaryDir folder;
        Recorded program(folder.filePath("pas-encore"));
        QVERIFY(program.ChooseFromMenu(QStringLiteral("Mon bilan")));
        auto* bilan = program.Shown<record::OwnReportWindow>();
        QVERIFY(bilan);
        QTRY_VERIFY(!bilan->Reading());
        QCOMPARE(testing::TextOf(*bilan, "Label2"),
                 QStringLiteral("Aucun exercice n'est encore enregistré."));
    }

    // In a room where pupils share one account: the work goes on in the new
    // pupil's record, the exercise on screen with it, and the name is kept.
    void changingThePupil() {
        const QTemporaryDir folder;
        Recorded program(folder.path());
        QVERIFY(program.OpenInChoiceMode(1));
        QVERIFY(program.NewExercise(program.fm1, SixXPlusFifteen));
        QVERIFY(testing::Type(program.fm1, "Edit1", "1"));
        QVERIFY(testing::Click(program.fm1, "val1"));
        program.boxes.Take();

        QVERIFY(program.ChooseFromMenu(QStringLiteral("Changer d'élève…")));
        auto* dialog = program.Shown<record::PupilDialog>();
        QVERIFY(dialog);
        QCOMPARE(testing::TextOf(*dialog, "Edit1"), QStringLiteral("Léa Dupont"));
        QVERIFY(testing::Type(*dialog, "Edit1", "   "));
        QVERIFY(testing::Click(*dialog, "Button1"));
        QCOMPARE(testing::TextOf(*dialog, "Problem"), QStringLiteral("Écrivez le nom de l'élève."));
        QVERIFY(testing::Type(*dialog, "Edit1", "Zoé Martin"));
        QVERIFY(testing::Click(*dialog, "Button1"));
        QVERIFY(!dialog->isVisible());
        QCOMPARE(record::PupilName(), QStringLiteral("Zoé Martin"));

        QVERIFY(testing::Solve(program.fm1));
        program.Settle();
        const std::vector<record::StoredValidation> lea = record::ReadValidations(
            folder.filePath(record::FileNameFor("Léa Dupont")).toStdString());
        const std::vector<record::StoredValidation> zoe = record::ReadValidations(
            folder.filePath(record::FileNameFor("Zoé Martin")).toStdString());
        QCOMPARE(lea.size(), std::size_t(1));
        QCOMPARE(lea[0].ending, std::string("closed"));
        QCOMPARE(zoe.size(), std::size_t(2));
        QCOMPARE(zoe[0].statement, std::string("6x+15"));
        QCOMPARE(zoe[1].ending, std::string("solved"));
        record::RememberPupil(QStringLiteral("Léa Dupont"));
    }

    // "Quitter" while the class folder cannot be written: the pupil hears
    // that the work waits on this computer, and the next start writes it.
    void quittingDuringAnOutage() {
        const QTemporaryDir folder;
        const std::string journal = JournalFolder();
        const QString path = folder.filePath(record::FileNameFor(QStringLiteral("Léa Dupont")));
        {
            testing::UnwritableFolder unwritable(folder.path());
            if (!unwritable.Made()) {
                QSKIP("this file system can make no folder unwritable");
            }
            Recorded program(folder.path(), journal);
            QVERIFY(program.OpenInChoiceMode(1));
            QVERIFY(program.NewExercise(program.fm1, SixXPlusFifteen));
            QVERIFY(testing::Solve(program.fm1));
            program.Settle();
            // Told once, whenever the writer found it out.
            QStringList told = program.boxes.Take();
            told.sort();
            QCOMPARE(told, (QStringList{QStringLiteral("Bravo !"),
                                        record::CannotWriteMessage(folder.path())}));
            program.fm.show();
            QVERIFY(testing::Click(program.fm, "Button2"));
            QCOMPARE(program.boxes.Take(),
                     QStringList{record::KeptOnThisComputerMessage(folder.path())});
        }
        QVERIFY(!QFileInfo::exists(path));
        Recorded again(folder.path(), journal);
        again.Settle();
        const std::vector<record::StoredValidation> stored =
            record::ReadValidations(path.toStdString());
        QCOMPARE(stored.size(), std::size_t(2));
        QCOMPARE(stored[1].ending, std::string("solved"));
        QVERIFY(again.boxes.Take().isEmpty());
    }

    // The teacher sets the class folder: it is remembered, and the record
    // goes there from then on.
    void settingTheClassFolder() {
        const QTemporaryDir first;
        const QTemporaryDir second;
        Recorded program(first.path());
        QVERIFY(program.ChooseFromMenu(QStringLiteral("Dossier de la classe…")));
        auto* dialog = program.Shown<record::ClassFolderDialog>();
        QVERIFY(dialog);
        QCOMPARE(testing::TextOf(*dialog, "Edit1"), first.path());
        QVERIFY(testing::Type(*dialog, "Edit1", second.filePath("absent")));
        QVERIFY(testing::Click(*dialog, "Button2"));
        QVERIFY(testing::TextOf(*dialog, "Problem").contains(QStringLiteral("n'existe pas")));
        QVERIFY(testing::Type(*dialog, "Edit1", second.path()));
        QVERIFY(testing::Click(*dialog, "Button2"));
        QVERIFY(!dialog->isVisible());
        QCOMPARE(record::ClassFolder(), second.path());

        QVERIFY(program.OpenInChoiceMode(1));
        QVERIFY(program.NewExercise(program.fm1, SixXPlusFifteen));
        QVERIFY(testing::Solve(program.fm1));
        program.Settle();
        QCOMPARE(record::ReadValidations(
                     second.filePath(record::FileNameFor("Léa Dupont")).toStdString())
                     .size(),
                 std::size_t(2));
        record::SetClassFolder(QString());
    }

    // "Bilan de la classe…" writes what "zorbelin bilan" writes, names the
    // files it left out, and names a wrong value in the dialog without
    // writing anything.
    void theClassReportFromTheMenu() {
        const QTemporaryDir folder;
        const QTemporaryDir out;
        QVERIFY(testing::WriteSitting(folder.filePath("Léa.zorbelin").toStdString(), "Léa",
                                      {{2,
                                        levels::Mode::Choice,
                                        1000,
                                        61000,
                                        levels::Ending::Solved,
                                        {{0, ""}, {1, ""}, {2, ""}}}}));
        QFile text(folder.filePath("Paul.zorbelin"));
        QVERIFY(text.open(QIODevice::WriteOnly));
        QVERIFY(text.write("Paul : 12/20\n") > 0);
        text.close();
        QVERIFY(QDir(folder.path()).mkdir("Zoé.zorbelin"));
        Driven program({.keep = false, .classFolder = folder.path()});
        QVERIFY(program.ChooseFromMenu(QStringLiteral("Bilan de la classe…")));
        auto* dialog = program.Shown<record::ClassReportDialog>();
        QVERIFY(dialog);
        QCOMPARE(testing::TextOf(*dialog, "Edit1"), folder.path());
        const QString csv = out.filePath("bilan.csv");
        QVERIFY(testing::Type(*dialog, "Edit3", csv));
        QVERIFY(testing::Type(*dialog, "Edit2", "2026-13-01"));
        QVERIFY(testing::Click(*dialog, "Button3"));
        QCOMPARE(testing::TextOf(*dialog, "Problem"),
                 QStringLiteral("La date « 2026-13-01 » n'est pas un jour écrit AAAA-MM-JJ, "
                                "comme 2026-09-01."));
        QVERIFY(!QFile::exists(csv));
        QVERIFY(testing::Type(*dialog, "Edit2", ""));
        QVERIFY(testing::Click(*dialog, "Button3"));
        QTRY_VERIFY(!dialog->isVisible());
        QCOMPARE(program.boxes.Take(),
                 QStringList{QStringLiteral("Bilan enregistré : %1 et %2 (1 élève ; 2 fichiers "
                                            "laissés de côté).\n"
                                            "« Paul.zorbelin » n'est pas un bilan de ZORBELIN.\n"
                                            "« Zoé.zorbelin » est un dossier.")
                                 .arg(csv, ErrorsBeside(csv))});
        QVERIFY(testing::Bytes(csv).contains("\r\nLéa;1;0;1;0;0;0;0;0;0;0;100,0;1,0;;;;\r\n"));
        QVERIFY(QFile::exists(ErrorsBeside(csv)));
    }

    // Another program holds Léa's record locked beyond SQLite's wait: "Mon
    // bilan" and "Bilan de la classe…" show at once that they are reading,
    // the windows keep answering meanwhile, and in the end the record is
    // called busy, never another program's file, and is left where it is.
    // Once it is free, "Mon bilan" shows it.
    void aBusyRecordNeverFreezesTheWindows() {
        const QTemporaryDir folder;
        const QTemporaryDir out;
        const QString lea = folder.filePath("Léa-Dupont.zorbelin");
        QVERIFY(WriteLeasWork(lea));
        const QStringList before = QDir(folder.path()).entryList(QDir::Files);
        testing::LockedRecord busy(lea);
        QVERIFY(busy.Locked());
        ui::MessageRecorder boxes;
        record::OwnReportWindow bilan([&lea] { return lea; });
        record::ClassReportDialog dialog;
        dialog.Show();
        QVERIFY(testing::Type(dialog, "Edit1", folder.path()));
        const QString csv = out.filePath("bilan.csv");
        QVERIFY(testing::Type(dialog, "Edit3", csv));

        QElapsedTimer opening;
        opening.start();
        bilan.Show();
        QVERIFY(testing::Click(dialog, "Button3"));
        // Bounds far below SQLite's wait of seconds: no read held the windows' thread.
        QVERIFY(opening.elapsed() < 2000);
        QCOMPARE(testing::TextOf(bilan, "Label1"), QStringLiteral("Mon bilan"));
        QCOMPARE(testing::TextOf(bilan, "Label2"), QStringLiteral("Lecture du bilan…"));
        QCOMPARE(testing::TextOf(dialog, "Label4"), QStringLiteral("Lecture des bilans…"));
        QVERIFY(!testing::Find<QPushButton>(dialog, "Button3")->isEnabled());

        // The event loop runs while the reads wait: a timer of a frame keeps
        // firing, never held up for long.
        QElapsedTimer sinceTick;
        sinceTick.start();
        qint64 longestGap = 0;
        int ticks = 0;
        QTimer frame;
        frame.setInterval(16);
        QObject::connect(&frame, &QTimer::timeout, &frame, [&] {
            longestGap = std::max(longestGap, sinceTick.restart());
            ++ticks;
        });
        frame.start();
        const QString said = QStringLiteral(
                                 "Le bilan « %1 » est occupé par un autre programme : réessayez "
                                 "dans un moment.")
                                 .arg(lea);
        QTRY_COMPARE_WITH_TIMEOUT(testing::TextOf(bilan, "Label2"), said, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), 30000);
        frame.stop();
        QVERIFY2(
            ticks > 10 && longestGap < 1000,
            qPrintable(
                QStringLiteral("%1 ticks, %2 ms at most between two").arg(ticks).arg(longestGap)));
        QCOMPARE(boxes.Take(),
                 QStringList{QStringLiteral("Bilan enregistré : %1 et %2 (0 élève ; 1 fichier "
                                            "laissé de côté).\n"
                                            "« Léa-Dupont.zorbelin » est occupé par un autre "
                                            "programme : réessayez dans un moment.")
                                 .arg(csv, ErrorsBeside(csv))});
        QVERIFY(testing::Find<QPushButton>(dialog, "Button3")->isEnabled());
        QCOMPARE(testing::TextOf(dialog, "Label4"), QString());
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), before);

        busy.Release();
        bilan.close();
        bilan.Show();
        QTRY_COMPARE(testing::TextOf(bilan, "Label1"), QStringLiteral("Bilan de Léa Dupont"));
        QVERIFY(testing::TextOf(bilan, "Label2").startsWith(QStringLiteral("1 exercice réussi")));
    }

    // A read that comes back late is dropped: "Mon bilan" opened for Léa,
    // whose record is busy, then closed and opened again for Zoé, keeps
    // showing Zoé; "Bilan de la classe…" closed while it reads writes nothing.
    void aLateReadIsDropped() {
        const QTemporaryDir folder;
        const QTemporaryDir out;
        const QString lea = folder.filePath("Léa-Dupont.zorbelin");
        const QString zoe = folder.filePath("Zoé-Martin.zorbelin");
        QVERIFY(WriteLeasWork(lea));
        QVERIFY(testing::WriteSitting(zoe.toStdString(), "Zoé Martin", {}));
        testing::LockedRecord busy(lea);
        QVERIFY(busy.Locked());
        ui::MessageRecorder boxes;
        QString pupil = lea;
        record::OwnReportWindow bilan([&pupil] { return pupil; });
        record::ClassReportDialog dialog;
        dialog.Show();
        QVERIFY(testing::Type(dialog, "Edit1", folder.path()));
        const QString csv = out.filePath("bilan.csv");
        QVERIFY(testing::Type(dialog, "Edit3", csv));
        QVERIFY(testing::Click(dialog, "Button3"));
        QVERIFY(dialog.Reading());
        dialog.close();

        bilan.Show();
        QCOMPARE(testing::TextOf(bilan, "Label2"), QStringLiteral("Lecture du bilan…"));
        bilan.close();
        pupil = zoe;
        bilan.Show();
        QTRY_COMPARE(testing::TextOf(bilan, "Label1"), QStringLiteral("Bilan de Zoé Martin"));
        QVERIFY(bilan.Reading());

        busy.Release();
        QTRY_VERIFY_WITH_TIMEOUT(!bilan.Reading() && !dialog.Reading(), 30000);
        QCoreApplication::processEvents();
        QCOMPARE(testing::TextOf(bilan, "Label1"), QStringLiteral("Bilan de Zoé Martin"));
        QCOMPARE(testing::TextOf(bilan, "Label2"),
                 QStringLiteral("Aucun exercice n'est encore enregistré."));
        QVERIFY(!QFile::exists(csv));
        QCOMPARE(boxes.Take(), QStringList());
    }

    // For a whole room, the system's settings give the class folder; a
    // teacher's choice on the account comes first, "--classe" before both.
    void whereTheRecordGoes() {
        const QString room = settings_.filePath("system/ZORBELIN/zorbelin.conf");
        QVERIFY(QDir().mkpath(QFileInfo(room).absolutePath()));
        QFile file(room);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[classe]\ndossier=/srv/classes/3eB\n");
        file.close();
        QCOMPARE(record::ClassFolder(), QStringLiteral("/srv/classes/3eB"));
        QCOMPARE(record::CurrentPlace(QString()).Path(),
                 QStringLiteral("/srv/classes/3eB/") + record::FileNameFor("Léa Dupont"));
        QCOMPARE(record::CurrentPlace(QStringLiteral("/tmp/séance")).folder,
                 QStringLiteral("/tmp/séance"));
        record::SetClassFolder(QStringLiteral("/srv/poste"));
        QCOMPARE(record::CurrentPlace(QString()).folder, QStringLiteral("/srv/poste"));
        record::SetClassFolder(QString());
        QVERIFY(QFile::remove(room));
        QCOMPARE(record::CurrentPlace(QString()).folder, QDir::cleanPath(record::OwnFolder()));

        QCOMPARE(app::ClassFolderArgument({"zorbelin", "--classe", "/srv/a"}), "/srv/a");
        QCOMPARE(app::ClassFolderArgument({"zorbelin", "-platform", "xcb", "--classe=/srv/b"}),
                 "/srv/b");
        QCOMPARE(app::ClassFolderArgument({"zorbelin", "--classe"}), QString());
        QCOMPARE(app::ClassFolderArgument({"zorbelin"}), QString());
    }

  private:
    QTemporaryDir settings_;
};

QTEST_MAIN(TestRecordWindows)
#include "tst_record_windows.moc"
