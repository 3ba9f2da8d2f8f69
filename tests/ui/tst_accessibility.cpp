// What a screen reader finds on the program's windows, with Qt's accessibility
// switched on as a running screen reader does: every control it can reach
// named and announced as what it is (the modes as radio buttons, with their
// checked state and its changes), the answer boxes named by their row and
// place with their hint read after, the statement read with what it is, the
// level box named in every mode, and message boxes announced as alerts.

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>

#include "fiche/dialog.h"
#include "tests/support/examples.h"
#include "tests/support/program.h"
#include "tests/support/table.h"
#include "toolkit/draw.h"

using testing::Program;

namespace {

// --- What a screen reader hears -------------------------------------------

// An event as the screen reader receives it, with the name it would read then.
struct Heard {
    QAccessible::Event type;
    const QObject* object;
    QString name;
    QAccessible::State changed = {};  // of a change of state
};
QList<Heard> heard;

void Hear(QAccessibleEvent* event) {
    // Only the events read here are given a name: querying the interface of
    // an object on its way out is not safe.
    const bool read =
        event->type() == QAccessible::NameChanged || event->type() == QAccessible::Alert;
    QAccessibleInterface* control = read ? event->accessibleInterface() : nullptr;
    QAccessible::State changed;
    if (event->type() == QAccessible::StateChanged) {
        changed = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates();
    }
    heard.append({event->type(), event->object(),
                  control ? control->text(QAccessible::Name) : QString(), changed});
}

// The objects whose checked state was announced as changed.
QSet<const QObject*> CheckedChanges() {
    QSet<const QObject*> objects;
    for (const Heard& event : heard) {
        if (event.type == QAccessible::StateChanged && event.changed.checked) {
            objects << event.object;
        }
    }
    return objects;
}

// The names the object was announced under by events of that type, since the
// last time the events were cleared.
QStringList Announced(QAccessible::Event type, const QObject* object) {
    QStringList names;
    for (const Heard& event : heard) {
        if (event.type == type && event.object == object) {
            names << event.name;
        }
    }
    return names;
}

// The name of the object's last change of name; empty for none.
QString LastNameAnnounced(const QObject* object) {
    const QStringList names = Announced(QAccessible::NameChanged, object);
    return names.isEmpty() ? QString() : names.last();
}

// A control met in the accessibility tree.
struct Found {
    QString id;  // designer name, else class name
    QAccessible::Role role;
    QString name;
    QString description;
    const QObject* object;
};

QString IdOf(const QAccessibleInterface& control) {
    const QObject* object = control.object();
    if (!object) {
        return QStringLiteral("(no object)");
    }
    return object->objectName().isEmpty() ? QString::fromLatin1(object->metaObject()->className())
                                          : object->objectName();
}

// What a screen reader can reach from the window down: every control not
// marked invisible, and what is inside it.
void Walk(QAccessibleInterface* control, QList<Found>& found) {
    if (control->state().invisible) {
        return;
    }
    found.append({IdOf(*control), control->role(), control->text(QAccessible::Name),
                  control->text(QAccessible::Description), control->object()});
    for (int i = 0; i < control->childCount(); ++i) {
        if (QAccessibleInterface* child = control->child(i)) {
            Walk(child, found);
        }
    }
}

QList<Found> Reachable(QWidget& window) {
    QList<Found> found;
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&window);
    if (!root) {
        qFatal("no accessible interface for %s", qPrintable(window.objectName()));
    }
    Walk(root, found);
    return found;
}

// Every control reached that a screen reader could only call by its kind.
// None is exempt: the windows hold no layout container.
QStringList Nameless(QWidget& window) {
    QStringList nameless;
    for (const Found& control : Reachable(window)) {
        if (control.name.trimmed().isEmpty()) {
            nameless << QStringLiteral("%1 (role %2)").arg(control.id).arg(int(control.role));
        }
    }
    return nameless;
}

// What a screen reader must announce each kind of control of the windows as.
std::optional<QAccessible::Role> RoleOfKind(const QObject* object) {
    if (qobject_cast<const QRadioButton*>(object)) {
        return QAccessible::RadioButton;
    }
    if (qobject_cast<const QPushButton*>(object)) {
        return QAccessible::Button;
    }
    if (qobject_cast<const QLineEdit*>(object)) {
        return QAccessible::EditableText;
    }
    if (qobject_cast<const QComboBox*>(object)) {
        return QAccessible::ComboBox;
    }
    if (qobject_cast<const QLabel*>(object)) {
        return QAccessible::StaticText;
    }
    return std::nullopt;
}

// Every control reached, below the window, that a screen reader would
// announce as something it is not, or that is of no kind known here.
QStringList MisannouncedRoles(QWidget& window) {
    QStringList wrong;
    for (const Found& control : Reachable(window)) {
        if (control.object == &window) {
            continue;
        }
        const std::optional<QAccessible::Role> role = RoleOfKind(control.object);
        if (!role) {
            wrong << QStringLiteral("%1: no kind known").arg(control.id);
        } else if (control.role != *role) {
            wrong << QStringLiteral("%1: role %2, not %3")
                         .arg(control.id)
                         .arg(int(control.role))
                         .arg(int(*role));
        }
    }
    return wrong;
}

// The reached control of that designer name; the test aborts when it is not
// reached.
Found Reached(QWidget& window, const QString& id) {
    for (const Found& control : Reachable(window)) {
        if (control.id == id) {
            return control;
        }
    }
    qFatal("%s is not reached on %s", qPrintable(id), qPrintable(window.objectName()));
}

QString NameOf(QWidget& control) {
    return QAccessible::queryAccessibleInterface(&control)->text(QAccessible::Name);
}

// --- The level windows ------------------------------------------------------

struct Box {
    const char* box;
    QString name;
    QString description;
};

struct WindowCase {
    const char* name;
    int level;
    std::vector<int> draws;  // of a worked example
    QString statement;
    QList<Box> boxes;  // row after row, each row from left to right
};

const QString Sign = QStringLiteral("Ecrivez le signe qui convient");
const QString CommonFactor =
    QStringLiteral("Ecrivez ici le facteur commun sans oublier les parenthèses");
const QString BracketTerm = QStringLiteral(
    "Complétez avec l'expression qui convient, sans oublier les parenthèses éventuelles");
const QString WithoutParentheses =
    QStringLiteral("Ecrivez l'expression obtenue une fois les parenthèses supprimées");
const QString TermFactor = QStringLiteral(
    "Décomposez chaque terme de façon à faire apparaître en premier un facteur commun le plus "
    "grand possible");
const QString FinalAfterSecondFactor =
    QStringLiteral("Ecrivez l'expression finale après réduction du second facteur");

const std::vector<WindowCase> Windows = {
    {.name = "level 1",
     .level = 1,
     .draws = testing::DrawsOf("6x+15"),
     .statement = "6x+15",
     .boxes = {{"Edit1", "Ligne 1, premier terme, premier facteur", TermFactor},
               {"Edit2", "Ligne 1, premier terme, second facteur", TermFactor},
               {"Edit3", "Ligne 1, signe", Sign},
               {"Edit4", "Ligne 1, second terme, premier facteur", TermFactor},
               {"Edit5", "Ligne 1, second terme, second facteur", TermFactor},
               {"Edit6", "Ligne 2, expression factorisée", "Ecrivez l'expression factorisée"}}},
    {.name = "levels 2 to 6",
     .level = 2,
     .draws = testing::DrawsOf("(2x+3)(x-4)+(5+x)(2x+3)"),
     .statement = "(2x+3)(x-4)+(5+x)(2x+3)",
     .boxes = {{"Edit1", "Ligne 1, facteur commun", CommonFactor},
               {"Edit2", "Ligne 1, premier terme entre crochets", BracketTerm},
               {"Edit7", "Ligne 1, signe", Sign},
               {"Edit3", "Ligne 1, second terme entre crochets", BracketTerm},
               {"Edit4", "Ligne 2, facteur commun", CommonFactor},
               {"Edit5", "Ligne 2, expression sans parenthèses", WithoutParentheses},
               {"Edit6", "Ligne 3, expression finale", FinalAfterSecondFactor}}},
    {.name = "levels 7 and 8",
     .level = 7,
     .draws = testing::DrawsOf("(3x+2)(5x+1)+6x+4"),
     .statement = "(3x+2)(5x+1)+6x+4",
     .boxes = {{"Edit9", "Ligne 1, signe", Sign},
               {"Edit7", "Ligne 1, facteur des termes isolés",
                "Ecrivez un facteur commun (le plus grand possible) aux deux termes isolés"},
               {"Edit8", "Ligne 1, facteur commun", "Mettez en évidence le facteur commun"},
               {"Edit1", "Ligne 2, facteur commun", CommonFactor},
               {"Edit2", "Ligne 2, premier terme entre crochets", BracketTerm},
               {"Edit10", "Ligne 2, signe", Sign},
               {"Edit3", "Ligne 2, second terme entre crochets", BracketTerm},
               {"Edit4", "Ligne 3, facteur commun", CommonFactor},
               {"Edit5", "Ligne 3, expression sans parenthèses", WithoutParentheses},
               {"Edit6", "Ligne 4, expression finale", FinalAfterSecondFactor}}},
    {.name = "level 9",
     .level = 9,
     .draws = testing::DrawsOf("25-(3x+2)²"),
     .statement = "25-(3x+2)²",
     .boxes = {{"Edit1", "Ligne 1, premier crochet, première base", BracketTerm},
               {"Edit8", "Ligne 1, premier crochet, signe", Sign},
               {"Edit9", "Ligne 1, premier crochet, seconde base", BracketTerm},
               {"Edit2", "Ligne 1, second crochet, première base", BracketTerm},
               {"Edit7", "Ligne 1, second crochet, signe", Sign},
               {"Edit3", "Ligne 1, second crochet, seconde base", BracketTerm},
               {"Edit4", "Ligne 2, premier facteur", WithoutParentheses},
               {"Edit5", "Ligne 2, second facteur", WithoutParentheses},
               {"Edit6", "Ligne 3, expression finale",
                "Ecrivez l'expression finale après réduction des deux facteurs"}}},
};

void EveryWindow() {
    testing::RowPerCase(Windows);
}

const WindowCase& CurrentCase() {
    return testing::CaseOfRow(Windows);
}

// The program, and the level window of the table row being run.
struct Window : Program {
    const WindowCase& w = CurrentCase();
    levels::LevelScreen& screen = *ScreenOf(w.level);

    // Opens the window in "Niveau au choix" and draws its worked example.
    bool OpenWithExample() { return OpenInChoiceMode(w.level) && NewExercise(screen, w.draws); }
    // Validates every row from the first, running check on the window before
    // each row is solved and once all are.
    void SolveRowByRow(const std::function<void()>& check) {
        const testing::Answers answers = testing::AnswersOf(screen);
        for (std::size_t row = 0; row < screen.Rows().size(); ++row) {
            check();
            QVERIFY(testing::SolveRow(screen, row, answers));
        }
        QCOMPARE(boxes.Take(), QStringList{"Bravo !"});
        check();
    }
};

// Buttons and labels are read by their text, "Valider" and "=" as much as
// "Lancer": only the statement label is named otherwise.
void CompareNamesWithTexts(QWidget& window) {
    for (const Found& control : Reachable(window)) {
        const bool readByText = control.role == QAccessible::Button ||
                                control.role == QAccessible::RadioButton ||
                                control.role == QAccessible::StaticText;
        if (readByText && control.id != "consigne") {
            QCOMPARE(control.name, testing::TextOf(window, qPrintable(control.id)));
        }
    }
}

// --- The home window --------------------------------------------------------

// The mode selected, with the radio button of that designer name, or none.
void EveryHomeMode() {
    QTest::addColumn<QString>("radio");
    QTest::newRow("at start") << QString();
    QTest::newRow("Niveau au choix") << "RadioButton1";
    QTest::newRow("Niveaux croissants") << "RadioButton2";
    QTest::newRow("Niveaux aléatoires") << "RadioButton3";
}

}  // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

  private slots:
    // QAccessible::setActive does not reach the offscreen platform, and
    // events only flow once the platform's accessibility is on, as a screen
    // reader turns it on: that takes Qt's platform interface.
    void initTestCase() {
        QPlatformAccessibility* platform =
            QGuiApplicationPrivate::platformIntegration()->accessibility();
        QVERIFY(platform);
        platform->setActive(true);
        QVERIFY(QAccessible::isActive());
        QAccessible::installUpdateHandler(Hear);
    }
    void cleanupTestCase() { QAccessible::installUpdateHandler(nullptr); }
    void init() { heard.clear(); }

    // Before an exercise, with each row open in turn, and solved: a screen
    // reader finds a name for everything it reaches on the window, and
    // announces each control as what it is.
    void levelWindowNamesEveryControlItShows_data() { EveryWindow(); }
    void levelWindowNamesEveryControlItShows() {
        Window program;
        QVERIFY(program.OpenInChoiceMode(program.w.level));
        QCOMPARE(Nameless(program.screen), QStringList{});
        QCOMPARE(MisannouncedRoles(program.screen).join(" | "), QString());
        QVERIFY(program.NewExercise(program.screen, program.w.draws));
        program.SolveRowByRow([&] {
            QCOMPARE(Nameless(program.screen), QStringList{});
            QCOMPARE(MisannouncedRoles(program.screen).join(" | "), QString());
            CompareNamesWithTexts(program.screen);
        });
    }

    // Every box, reached with every row on screen, is named by its row and
    // its place, and read out with its hint; no two boxes share a name.
    void boxesAreNamedByRowAndPlace_data() { EveryWindow(); }
    void boxesAreNamedByRowAndPlace() {
        Window program;
        QVERIFY(program.OpenWithExample());
        const std::size_t rows = program.screen.Rows().size();
        const testing::Answers answers = testing::AnswersOf(program.screen);
        for (std::size_t row = 0; row + 1 < rows; ++row) {
            QVERIFY(testing::SolveRow(program.screen, row, answers));
        }
        QStringList tableBoxes;
        QStringList names;
        for (const Box& box : program.w.boxes) {
            const Found found = Reached(program.screen, box.box);
            QCOMPARE(found.role, QAccessible::EditableText);
            QCOMPARE(found.name, box.name);
            QCOMPARE(found.description, box.description);
            tableBoxes << box.box;
            names << found.name;
        }
        QStringList windowBoxes;
        for (std::size_t row = 0; row < rows; ++row) {
            windowBoxes << testing::BoxesOf(program.screen, row);
        }
        QCOMPARE(tableBoxes, windowBoxes);
        QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
    }

    // The statement label is read as "Consigne", then with the statement once
    // one is drawn, announced as it changes; its visible text stays the
    // statement alone.
    void statementIsReadWithWhatItIs_data() { EveryWindow(); }
    void statementIsReadWithWhatItIs() {
        Window program;
        auto& consigne = *testing::Find<QLabel>(program.screen, "consigne");
        QCOMPARE(NameOf(consigne), QStringLiteral("Consigne"));
        QVERIFY(program.OpenInChoiceMode(program.w.level));
        QCOMPARE(Reached(program.screen, "consigne").name, QStringLiteral("Consigne"));

        heard.clear();
        QVERIFY(program.NewExercise(program.screen, program.w.draws));
        const QString read = "Consigne : " + program.w.statement;
        QCOMPARE(consigne.text(), program.w.statement);
        QCOMPARE(Reached(program.screen, "consigne").name, read);
        QCOMPARE(LastNameAnnounced(&consigne), read);

        // "Retour à l'accueil" clears the statement, and its name with it.
        QVERIFY(testing::Click(program.screen, "Button2"));
        QCOMPARE(consigne.text(), QString());
        QCOMPARE(NameOf(consigne), QStringLiteral("Consigne"));
        QCOMPARE(LastNameAnnounced(&consigne), QStringLiteral("Consigne"));
    }

    // In every mode the home window names all it shows and announces each
    // control as what it is; the level box, whose label shows in one mode
    // only, is named "Niveau", and so is the line edit inside it, which Qt on
    // Linux shows a screen reader as a child.
    void homeWindowNamesEveryControlInEachMode_data() { EveryHomeMode(); }
    void homeWindowNamesEveryControlInEachMode() {
        QFETCH(QString, radio);
        Program program;
        if (radio == "RadioButton3") {
            // "Niveaux aléatoires" launches level 1 with its worked example.
            toolkit::ScriptDraws({1, 3, 2, 5, 1, 1});
        }
        if (!radio.isEmpty()) {
            QVERIFY(testing::Click(program.fm, qPrintable(radio)));
        }
        QCOMPARE(Nameless(program.fm), QStringList{});
        QCOMPARE(MisannouncedRoles(program.fm).join(" | "), QString());
        CompareNamesWithTexts(program.fm);
        auto& combo = *testing::Find<QComboBox>(program.fm, "ComboBox1");
        QCOMPARE(combo.accessibleName(), QStringLiteral("Niveau"));
        QCOMPARE(NameOf(*combo.lineEdit()), QStringLiteral("Niveau"));
        if (radio == "RadioButton3") {
            QCOMPARE(toolkit::ScriptedDrawsLeft(), 0u);
            QVERIFY(program.fm1.isVisible());
            QCOMPARE(Nameless(program.fm1), QStringList{});
            QCOMPARE(MisannouncedRoles(program.fm1).join(" | "), QString());
        }
    }

    // The modes are radio buttons to a screen reader: checkable, the chosen
    // one checked, and each change of that announced, for the mode chosen and
    // the one it replaces. Choosing the chosen mode again, by a click or by
    // the screen reader's own action, changes nothing and announces nothing.
    void modesAreAnnouncedAsRadioButtons() {
        testing::StubbedHome home;
        const QStringList modes = {"RadioButton1", "RadioButton2", "RadioButton3"};
        const auto checkedOnly = [&](const QString& chosen) {
            for (const QString& mode : modes) {
                QRadioButton& radio = *testing::Find<QRadioButton>(home.fm, qPrintable(mode));
                QAccessibleInterface& control = *QAccessible::queryAccessibleInterface(&radio);
                QCOMPARE(control.role(), QAccessible::RadioButton);
                QVERIFY(control.state().checkable);
                QCOMPARE(bool(control.state().checked), mode == chosen);
            }
        };
        // checkedOnly's failures end the lambda, not the test: each call is followed by a check.
        checkedOnly(QString());
        QVERIFY(!QTest::currentTestFailed());
        QString before;
        for (const QString& mode : modes + QStringList{"RadioButton1"}) {
            heard.clear();
            QVERIFY(testing::Click(home.fm, qPrintable(mode)));
            checkedOnly(mode);
            QVERIFY(!QTest::currentTestFailed());
            QSet<const QObject*> changed = {testing::Find(home.fm, qPrintable(mode))};
            if (!before.isEmpty()) {
                changed << testing::Find(home.fm, qPrintable(before));
            }
            QCOMPARE(CheckedChanges(), changed);
            before = mode;

            heard.clear();
            QVERIFY(testing::Click(home.fm, qPrintable(mode)));
            QAccessibleInterface& chosen =
                *QAccessible::queryAccessibleInterface(testing::Find(home.fm, qPrintable(mode)));
            QAccessibleActionInterface& actions = *chosen.actionInterface();
            QVERIFY(actions.actionNames().contains(QAccessibleActionInterface::toggleAction()));
            actions.doAction(QAccessibleActionInterface::toggleAction());
            checkedOnly(mode);
            QVERIFY(!QTest::currentTestFailed());
            QCOMPARE(CheckedChanges(), QSet<const QObject*>{});
        }

        // The screen reader's action chooses a mode as a click does.
        heard.clear();
        QAccessibleInterface& increasing =
            *QAccessible::queryAccessibleInterface(testing::Find(home.fm, "RadioButton2"));
        increasing.actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        checkedOnly("RadioButton2");
        QVERIFY(!QTest::currentTestFailed());
        QCOMPARE(CheckedChanges(), (QSet<const QObject*>{testing::Find(home.fm, "RadioButton1"),
                                                         testing::Find(home.fm, "RadioButton2")}));
    }

    // The worksheet dialog, opened by Ctrl+P, announces each control as what
    // it is.
    void worksheetDialogAnnouncesEachControl() {
        testing::Program home;
        home.fm.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&home.fm));
        QTest::keyClick(&home.fm, Qt::Key_P, Qt::ControlModifier);
        fiche::WorksheetDialog* dialog = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* found = dynamic_cast<fiche::WorksheetDialog*>(window)) {
                dialog = found;
            }
        }
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(MisannouncedRoles(*dialog).join(" | "), QString());
        // Each box by the label in front of it.
        QCOMPARE(Nameless(*dialog).join(" | "), QString());
        QCOMPARE(NameOf(*testing::Find(*dialog, "Edit2")),
                 QStringLiteral("Nombre d'exercices (1 à 60) :"));
    }

    // The boxes the program shows, as it shows them, are alerts: a screen
    // reader announces them and reads their text.
    void messageBoxesAreAnnouncedAsAlerts_data() {
        QTest::addColumn<bool>("error");
        QTest::addColumn<QString>("text");
        QTest::newRow("message") << false << "Bravo !";
        QTest::newRow("error") << true << "'abc' is not a valid integer value.";
    }
    void messageBoxesAreAnnouncedAsAlerts() {
        QFETCH(bool, error);
        QFETCH(QString, text);
        ui::Form owner("fm", {200, 169, 634, 310}, "ZORBELIN Accueil");
        owner.Show();
        QAccessible::Role role = QAccessible::NoRole;
        QStringList alerts;
        QStringList names;
        QTimer::singleShot(0, this, [&] {
            QWidget* box = QApplication::activeModalWidget();
            QVERIFY(box);
            role = QAccessible::queryAccessibleInterface(box)->role();
            alerts = Announced(QAccessible::Alert, box);
            for (const Found& control : Reachable(*box)) {
                names << control.name;
            }
            // Closed as any dialog, so that a box of another kind fails the
            // test instead of waiting for its pupil.
            if (auto* dialog = qobject_cast<QDialog*>(box)) {
                dialog->done(0);
            }
        });
        (error ? ui::ShowError : ui::ShowMessage)(owner, text.toStdString());
        QCOMPARE(role, QAccessible::AlertMessage);
        QCOMPARE(alerts.size(), 1);
        QVERIFY2(names.contains(text), qPrintable(names.join(" | ")));
        QVERIFY2(names.contains("OK"), qPrintable(names.join(" | ")));
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
