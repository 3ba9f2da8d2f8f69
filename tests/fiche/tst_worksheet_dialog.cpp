// The worksheet dialog as a teacher meets it from the home window: Ctrl+P or
// the right-click menu opens it, wrong values are named in it, right ones
// write the sheet.

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "accueil/home_window.h"
#include "fiche/dialog.h"
#include "fiche/worksheet.h"
#include "tests/support/examples.h"
#include "tests/support/printing.h"
#include "tests/support/program.h"
#include "tests/support/sheet_text.h"
#include "tests/support/widgets.h"
#include "ui/messages.h"

namespace {

using testing::Q;

const QString Entry = QStringLiteral("Imprimer une fiche d'exercices…");
using testing::HomeControls;
const QStringList Boxes = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5"};

struct Home : testing::Program {
    // The dialog, once the home window has made it.
    fiche::WorksheetDialog* Dialog() const {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* dialog = dynamic_cast<fiche::WorksheetDialog*>(window)) {
                return dialog;
            }
        }
        return nullptr;
    }

    // Ctrl+P on the home window, made the active one as a click on it would,
    // and the dialog it shows, once that has the keyboard.
    fiche::WorksheetDialog* PressCtrlP() {
        fm.activateWindow();
        if (!QTest::qWaitForWindowActive(&fm)) {
            return nullptr;
        }
        QTest::keyClick(&fm, Qt::Key_P, Qt::ControlModifier);
        fiche::WorksheetDialog* dialog = Dialog();
        if (!dialog || !dialog->isVisible() || !QTest::qWaitForWindowActive(dialog)) {
            return nullptr;
        }
        return dialog;
    }

    // The dialog opened, its file box pointing into the folder.
    fiche::WorksheetDialog* OpenFor(const QTemporaryDir& folder) {
        fiche::WorksheetDialog* dialog = PressCtrlP();
        if (dialog && !testing::Type(*dialog, "Edit5", folder.filePath("fiche.pdf"))) {
            return nullptr;
        }
        return dialog;
    }
};

QStringList Texts(const QWidget& form, const QStringList& names) {
    QStringList texts;
    for (const QString& name : names) {
        texts << testing::TextOf(form, qPrintable(name));
    }
    return texts;
}

QStringList Files(const QTemporaryDir& folder) {
    return QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

}  // namespace

class TestWorksheetDialog : public QObject {
    Q_OBJECT

  private slots:
    // Ctrl+P opens the dialog with its defaults and the focus on the levels,
    // and the home window stays as it was.
    void ctrlPOpensTheDialog() {
        Home home;
        QVERIFY(testing::Click(home.fm, "RadioButton1"));
        const accueil::TrainingState state = home.fm.State();
        const QStringList visible = testing::VisibleAmong(home.fm, HomeControls);
        QCOMPARE(home.Dialog(), nullptr);

        fiche::WorksheetDialog* dialog = home.PressCtrlP();
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("ZORBELIN Fiche d'exercices"));
        QVERIFY(dialog->isModal());
        QCOMPARE(Texts(*dialog, Boxes).mid(0, 4), (QStringList{"1-9", "12", "Factorisation", ""}));
        QVERIFY(testing::TextOf(*dialog, "Edit5").endsWith(QStringLiteral("/fiche.pdf")));
        QCOMPARE(testing::FocusName(), QStringLiteral("Edit1"));
        QCOMPARE(home.fm.State(), state);
        QCOMPARE(testing::VisibleAmong(home.fm, HomeControls), visible);
        QCOMPARE(home.boxes.Take(), QStringList{});
    }

    // A right click on the home window offers the entry, which opens the dialog.
    void theContextMenuOpensTheDialog() {
        Home home;
        QStringList offered;
        QTimer::singleShot(0, &home.fm, [&offered] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) {
                return;
            }
            for (QAction* action : menu->actions()) {
                offered << action->text();
            }
            QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        const QPoint at(20, 250);
        QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, home.fm.mapToGlobal(at));
        QApplication::sendEvent(&home.fm, &rightClick);
        QCOMPARE(offered, (QStringList{Entry, "Mon bilan", "Changer d'élève…",
                                       "Bilan de la classe…", "Dossier de la classe…"}));
        QVERIFY(home.Dialog() && home.Dialog()->isVisible());
    }

    void tabWalksTheDialogInOrder() {
        Home home;
        fiche::WorksheetDialog* dialog = home.PressCtrlP();
        QVERIFY(dialog);
        QCOMPARE(testing::TabWalk(*dialog, 8),
                 (QStringList{"Edit2", "Edit3", "Edit4", "Edit5", "Button1", "Button2", "Button3",
                              "Edit1"}));
    }

    // Each wrong value is named in the dialog; nothing is written, no box
    // pops up, and the dialog stays open for the correction.
    void wrongValuesAreNamedInTheDialog_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");  // "@" stands for the test's folder
        QTest::addColumn<QString>("message");
        QTest::newRow("level 0") << "Edit1"
                                 << "0" << Q(fiche::WrongLevels);
        QTest::newRow("levels past 9") << "Edit1"
                                       << "7-10" << Q(fiche::WrongLevels);
        QTest::newRow("levels emptied") << "Edit1"
                                        << "" << Q(fiche::WrongLevels);
        QTest::newRow("count 61") << "Edit2"
                                  << "61" << Q(fiche::WrongCount);
        QTest::newRow("count 0") << "Edit2"
                                 << "0" << Q(fiche::WrongCount);
        QTest::newRow("count in another alphabet") << "Edit2"
                                                   << "١٢" << Q(fiche::WrongCount);
        QTest::newRow("title too long")
            << "Edit3" << QString(81, QChar(u'x')) << Q(fiche::WrongTitle);
        QTest::newRow("seed decimal") << "Edit4"
                                      << "7,5" << Q(fiche::WrongSeed);
        QTest::newRow("seed negative") << "Edit4"
                                       << "-7" << Q(fiche::WrongSeed);
        QTest::newRow("seed very long")
            << "Edit4" << QString(5000, QChar(u'9')) << Q(fiche::WrongSeed);
        QTest::newRow("no file") << "Edit5"
                                 << ""
                                 << "Aucun fichier n'est donné pour la fiche.";
        QTest::newRow("a folder that does not exist") << "Edit5"
                                                      << "@/absent/fiche.pdf"
                                                      << "Le dossier « @/absent » n'existe pas.";
    }
    void wrongValuesAreNamedInTheDialog() {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QTemporaryDir folder;
        Home home;
        fiche::WorksheetDialog* dialog = home.OpenFor(folder);
        QVERIFY(dialog);
        QVERIFY(testing::Type(*dialog, qPrintable(box), text.replace(u'@', folder.path())));
        QVERIFY(testing::Click(*dialog, "Button2"));
        QCOMPARE(testing::TextOf(*dialog, "Label6"), message.replace(u'@', folder.path()));
        QVERIFY(dialog->isVisible());
        QCOMPARE(Files(folder), QStringList{});
        QCOMPARE(home.boxes.Take(), QStringList{});
        QCOMPARE(home.boxes.TakeErrors(), QStringList{});
    }

    // Return in a box writes the sheet asked for, says where, and closes the
    // dialog; opened again, it keeps what was typed, without the message.
    void rightValuesWriteTheSheet() {
        QTemporaryDir folder;
        Home home;
        fiche::WorksheetDialog* dialog = home.OpenFor(folder);
        QVERIFY(dialog);
        QVERIFY(testing::Type(*dialog, "Edit1", "0"));
        QVERIFY(testing::Click(*dialog, "Button2"));
        QCOMPARE(testing::TextOf(*dialog, "Label6"), Q(fiche::WrongLevels));
        QVERIFY(testing::TypeRow(*dialog, {"Edit1", "Edit2", "Edit3", "Edit4"},
                                 {"7,8", "6", "Devoir 4e A", "12"}));
        QTest::keyClick(testing::Find(*dialog, "Edit4"), Qt::Key_Return);

        const QString path = folder.filePath("fiche.pdf");
        QCOMPARE(home.boxes.Take(), QStringList{"Fiche enregistrée : " + path + " (graine 12)."});
        QVERIFY(!dialog->isVisible());
        QCOMPARE(Files(folder), QStringList{"fiche.pdf"});
        if (!testing::PdfToText().isEmpty()) {
            const std::optional<QString> text = testing::PdfText(path);
            QVERIFY(text);
            const testing::SheetText sheet = testing::ReadSheet(*text);
            QCOMPARE(sheet.headings.first(), QStringLiteral("Devoir 4e A"));
            QCOMPARE(sheet.statements.size(), 6);
            QCOMPARE(sheet.footers.first().seed, QStringLiteral("12"));
        }

        QCOMPARE(home.PressCtrlP(), dialog);
        QCOMPARE(Texts(*dialog, Boxes), (QStringList{"7,8", "6", "Devoir 4e A", "12", path}));
        QCOMPARE(testing::TextOf(*dialog, "Label6"), QString());
    }

    // "Choisir…" puts the chosen file in the box; a chooser left without a
    // choice leaves it as it was.
    void chooseFillsTheFileBox() {
        Home home;
        fiche::WorksheetDialog* dialog = home.PressCtrlP();
        QVERIFY(dialog);
        QVERIFY(testing::Type(*dialog, "Edit5", "/avant.pdf"));
        QStringList offered;
        QString answer = QStringLiteral("/classe/3eB.pdf");
        dialog->SetFileChooser([&](QWidget& parent, const QString& current) {
            offered << parent.objectName() + " " + current;
            return answer;
        });
        QVERIFY(testing::Click(*dialog, "Button1"));
        QCOMPARE(testing::TextOf(*dialog, "Edit5"), QStringLiteral("/classe/3eB.pdf"));
        answer.clear();
        QVERIFY(testing::Click(*dialog, "Button1"));
        QCOMPARE(testing::TextOf(*dialog, "Edit5"), QStringLiteral("/classe/3eB.pdf"));
        QCOMPARE(offered, (QStringList{"fmFiche /avant.pdf", "fmFiche /classe/3eB.pdf"}));
    }

    void cancelAndEscapeCloseWithoutWriting_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Annuler") << false;
        QTest::newRow("Escape") << true;
    }
    void cancelAndEscapeCloseWithoutWriting() {
        QFETCH(bool, escape);
        QTemporaryDir folder;
        Home home;
        fiche::WorksheetDialog* dialog = home.OpenFor(folder);
        QVERIFY(dialog);
        if (escape) {
            QTest::keyClick(testing::Find(*dialog, "Edit2"), Qt::Key_Escape);
        } else {
            QVERIFY(testing::Click(*dialog, "Button3"));
        }
        QVERIFY(!dialog->isVisible());
        QVERIFY(home.fm.isVisible());
        QCOMPARE(Files(folder), QStringList{});
    }

    // Closing the home window ends the program with the dialog open, as with
    // any window.
    void closingHomeClosesTheDialogToo() {
        Home home;
        fiche::WorksheetDialog* dialog = home.PressCtrlP();
        QVERIFY(dialog);
        home.fm.close();
        QVERIFY(!dialog->isVisible());
    }
};

QTEST_MAIN(TestWorksheetDialog)
#include "tst_worksheet_dialog.moc"
