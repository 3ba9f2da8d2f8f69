// A seeded random walk through the whole program, its five windows created as
// app/main.cpp creates them: modes chosen, the level box typed into with
// anything, "Lancer", "Nouvelle consigne", rows filled with right answers,
// near misses, nothing, a megabyte, control characters, emoji and
// right-to-left text, "Valider" or Enter, "Retour à l'accueil", "Quitter" and
// the title-bar close of any window. After every action the program must
// still make sense (see Walk::CheckInvariants).
//
// ctest runs a short walk from a fixed seed. A longer one, with Qt Test's
// five-minute limit on a test function lifted:
//   ZORBELIN_MONKEY_SEED=1 ZORBELIN_MONKEY_ACTIONS=1000000 QTEST_FUNCTION_TIMEOUT=86400000
//   QT_QPA_PLATFORM=offscreen build/debug/tests/tst_monkey

#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QTest>
#include <deque>
#include <functional>
#include <memory>
#include <random>

#include "help/explain.h"
#include "tests/support/examples.h"
#include "tests/support/program.h"
#include "toolkit/draw.h"

using testing::Program;
using testing::Q;

namespace {

// A fixed seed makes the default walk repeatable, so a failure can be replayed.
constexpr std::uint32_t DefaultSeed = 20261217;
constexpr long DefaultActions = 3000;
// What a failure prints of the actions that led to it.
constexpr std::size_t ActionsRemembered = 30;
// 1,048,576 UTF-16 units, well past the 32767 characters that a box keeps.
constexpr qsizetype Megabyte = 1 << 20;

// An unset variable reads as an empty string, which fails to parse just as a word does, so both
// give the fallback. A negative number parses: as an action count it means no actions at all.
long FromEnvironment(const char* name, long fallback) {
    bool ok = false;
    const long value = qEnvironmentVariable(name).toLong(&ok);
    return ok ? value : fallback;
}

// Qt's own warnings during the walk, but for those of the offscreen platform,
// which cannot raise a window or resize it as a window manager would.
QStringList qtWarnings;
// At file scope because a Qt message handler is a plain function and cannot carry captured state.
QtMessageHandler previousHandler = nullptr;

// Warnings and critical messages are held back instead of printed; CheckInvariants then turns the
// first one kept into a failure. Other kinds go on to the handler that was installed before.
void KeepWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg || type == QtCriticalMsg) {
        if (!text.startsWith(QStringLiteral("This plugin does not support"))) {
            qtWarnings << text;
        }
        return;
    }
    previousHandler(type, context, text);
}

// Each step lists the possible actions, draws one, runs it and checks the result. All choices come
// from the one generator, so a seed fixes the walk; adding, removing or reordering a call to Pick
// or Chance changes the walk that a given seed produces.
class Walk {
  public:
    // The texts gathered here are the only ones a message box may show; a new message of the
    // program has to be added or the walk fails on it.
    explicit Walk(std::uint32_t seed) : random_(seed) {
        for (const std::string_view message : levels::AllMessages()) {
            ownMessages_.insert(Q(message));
        }
        ownMessages_ << Q(accueil::ExerciseSolved) << Q(accueil::FinalCongratulation)
                     << Q(help::SolvedWithHelp);
        Start();
    }

    // Takes one action; the failure, if any, of the invariants after it.
    std::optional<QString> Step() {
        const std::vector<Action> actions = Available();
        // The list is never empty, since the three radio buttons are always in it, so Pick gets a
        // count of at least one.
        const Action& action = actions[Pick(actions.size())];
        Remember(action.name);
        action.run();
        // The new program waits until run() has returned, because the action is still working on
        // the old windows. The check below then looks at the new program; Qt warnings from the old
        // one are still seen, as they are kept outside it.
        if (ended_) {
            Start();
        }
        return CheckInvariants();
    }

    QString History() const {
        QStringList lines;
        for (const QString& line : history_) {
            lines << line;
        }
        return lines.join('\n');
    }

    // Tallies for the whole walk, kept here because the programs come and go; no check depends on
    // them.
    long programs = 0;
    long solved = 0;
    long helped = 0;
    long messages = 0;
    long errors = 0;

  private:
    // The name is recorded before run is called, so the history includes the action that failed.
    // The closures hold pointers and references into the current program, so an Action must not be
    // kept once Start has replaced it.
    struct Action {
        QString name;
        std::function<void()> run;
    };

    void Start() {
        // Without this reset the new program would be built while the old one still exists, since
        // the assignment destroys the old one only afterwards.
        program_.reset();
        program_ = std::make_unique<Program>();
        // The home window seeds the draws from the clock; the walk replays.
        toolkit::Seed(static_cast<std::uint32_t>(random_()));
        ended_ = false;
        ++programs;
    }

    // Both bounds are included, so Pick(8) gives 0 to 7. The count must not be 0: the subtraction
    // would wrap to the largest size_t. The standard leaves the distribution's algorithm open, so
    // another standard library may turn the same seed into another walk.
    std::size_t Pick(std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(random_);
    }
    bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }

    // Details such as the text of each box are lines of their own, so the thirty lines kept can
    // cover fewer than thirty actions.
    void Remember(const QString& name) {
        history_.push_back(name);
        if (history_.size() > ActionsRemembered) {
            history_.pop_front();
        }
    }

    std::vector<levels::LevelScreen*> Screens() {
        return {&program_->fm1, &program_->fm2, &program_->fm3, &program_->fm4};
    }

    // What a pupil could do now: only visible controls are touched.
    std::vector<Action> Available() {
        std::vector<Action> actions;
        accueil::HomeWindow& fm = program_->fm;
        for (const char* radio : {"RadioButton1", "RadioButton2", "RadioButton3"}) {
            actions.push_back({QStringLiteral("home: %1").arg(radio),
                               [this, radio] { (void)testing::Click(program_->fm, radio); }});
        }
        auto* level = testing::Find<QComboBox>(fm, "ComboBox1");
        if (level->isVisible()) {
            // The text is drawn when the action runs, not when it is listed, so an action that is
            // not chosen uses up nothing from the generator.
            actions.push_back({"home: type into the level box", [this, level] {
                                   const QString text = LevelText();
                                   Remember(QStringLiteral("  level box: %1").arg(Shown(text)));
                                   TypeInto(*level->lineEdit(), text);
                                   if (Chance(0.3)) {
                                       Remember("  Enter");
                                       QTest::keyClick(level->lineEdit(), Qt::Key_Return);
                                   }
                               }});
            actions.push_back(
                {"home: Lancer", [this] { (void)testing::Click(program_->fm, "Button1"); }});
        }
        // Ending a program is kept rare so that walks get deep. With five other actions listed,
        // the two endings are drawn in about one step in 175: 0.02 × 2/7.
        if (Chance(0.02)) {
            actions.push_back({"home: Quitter", [this] {
                                   (void)testing::Click(program_->fm, "Button2");
                                   ended_ = true;
                               }});
            actions.push_back({"home: title-bar close", [this] {
                                   program_->fm.close();
                                   ended_ = true;
                               }});
        }
        for (levels::LevelScreen* screen : Screens()) {
            if (screen->isVisible()) {
                AddLevelActions(*screen, actions);
            }
        }
        return actions;
    }

    // The closures capture screen by reference; that refers to the window itself, not to this
    // call's parameter, so they stay valid after the return for as long as the program lives.
    void AddLevelActions(levels::LevelScreen& screen, std::vector<Action>& actions) {
        const QString name = screen.objectName();
        if (testing::Find(screen, "Button1")->isVisible()) {
            actions.push_back({name + ": Nouvelle consigne",
                               [&screen] { (void)testing::Click(screen, "Button1"); }});
        }
        actions.push_back({name + ": Retour à l'accueil",
                           [&screen] { (void)testing::Click(screen, "Button2"); }});
        actions.push_back({name + ": title-bar close", [&screen] { screen.close(); }});
        // Rows are counted from zero in the code and from one in the names; a negative value means
        // that no row is open, so there is nothing to type.
        const int open = testing::OpenRow(screen);
        if (open < 0) {
            return;
        }
        // Right answers are the likeliest, so that walks get past the first rows.
        for (int i = 0; i < 3; ++i) {
            actions.push_back({name + QStringLiteral(": row %1 typed right").arg(open + 1),
                               [this, &screen, open] { FillRow(screen, open, true); }});
        }
        actions.push_back({name + QStringLiteral(": row %1 typed anyhow").arg(open + 1),
                           [this, &screen, open] { FillRow(screen, open, false); }});
    }

    // Call it only while an exercise is on screen and open is one of its rows: the rows are read
    // without a check for their absence.
    void FillRow(levels::LevelScreen& screen, int open, bool right) {
        const std::optional<std::vector<levels::Row>> rows = testing::RowsOnScreen(screen);
        const levels::Row& row = rows->at(static_cast<std::size_t>(open));
        // A single accepted form is drawn for the whole row, so that the boxes agree with one
        // another; mixing boxes from two forms could make a wrong row out of right pieces.
        const levels::Typed& form = row.accepted[Pick(row.accepted.size())];
        for (std::size_t box = 0; box < row.boxes.size(); ++box) {
            const QString expected = Q(form[box]);
            // BoxText sometimes returns the expected text unchanged, so a row typed anyhow can
            // still be right, or right in some boxes only.
            const QString text = right ? expected : BoxText(expected);
            const std::string name(row.boxes[box].name);
            Remember(QStringLiteral("  %1: %2").arg(Q(name), Shown(text)));
            auto* edit = testing::Find<QLineEdit>(screen, name.c_str());
            TypeInto(*edit, text);
        }
        // A box that offers "Voir la ligne" is answered with it now and then.
        const bool seeTheRow = Chance(0.3);
        // Set before validating, which is when a box can come up, and set even when false, so that
        // an earlier yes does not carry over.
        program_->boxes.AnswerWithOffer(seeTheRow);
        if (seeTheRow) {
            Remember("  (answers \"Voir la ligne\" if offered)");
        }
        if (Chance(0.3)) {
            Remember("  Enter");
            auto* last =
                testing::Find<QLineEdit>(screen, std::string(row.boxes.back().name).c_str());
            QTest::keyClick(last, Qt::Key_Return);
        } else {
            // Two kinds of row share the index: levels::Row holds the answers, while the screen's
            // own Row holds the widgets, and the button's name comes from the latter.
            const QString validate =
                screen.Rows()[static_cast<std::size_t>(open)].validate->objectName();
            Remember("  " + validate);
            (void)testing::Click(screen, qPrintable(validate));
        }
    }

    // Short texts are typed key by key, long ones pasted, as a pupil would.
    static void TypeInto(QLineEdit& edit, const QString& text) {
        // With everything selected, the paste or the Delete key replaces the old content; an empty
        // text thus just clears the box.
        edit.selectAll();
        // Key by key, the longest texts would take about a million events; a paste takes one.
        if (text.size() > 64) {
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
            return;
        }
        QTest::keyClick(&edit, Qt::Key_Delete);
        // This goes by UTF-16 unit, so an emoji arrives as two events, one for each surrogate.
        // Key_unknown leaves it to the text alone to say what was typed.
        for (const QChar c : text) {
            QTest::sendKeyEvent(QTest::Click, &edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }

    // Nine of the 34 texts are the plain levels 1 to 9. The others probe the parser: both ends of
    // a 32-bit int and one step beyond, numbers that wrap in eight bits, doubled signs, spaces, a
    // decimal and a hexadecimal form, an Arabic-Indic digit three, an emoji, and a 9 behind a
    // right-to-left override.
    QString LevelText() {
        static const QStringList texts = {"1",
                                          "2",
                                          "3",
                                          "4",
                                          "5",
                                          "6",
                                          "7",
                                          "8",
                                          "9",
                                          "0",
                                          "10",
                                          "12",
                                          "-1",
                                          "+3",
                                          "-255",
                                          "257",
                                          "256",
                                          "+-5",
                                          "--5",
                                          "trois",
                                          "abc",
                                          "",
                                          " 5",
                                          "5 ",
                                          "2147483647",
                                          "2147483648",
                                          "-2147483648",
                                          "-2147483649",
                                          "99999999999999999999999",
                                          "4.0",
                                          "0x9",
                                          QString::fromUtf8("\u0663"),
                                          QString::fromUtf8("\U0001F600"),
                                          QString::fromUtf8("\u202E9")};
        return texts[qsizetype(Pick(std::size_t(texts.size())))];
    }

    // Anything but the expected text, most often nearly it; now and then a
    // megabyte, which the box cuts to its 32767 characters.
    QString BoxText(const QString& expected) {
        // The + 1 prevents a division by zero when the expected text is empty. A text of 3
        // characters is repeated 1048576 / 4 = 262144 times, giving 786432 characters.
        if (Chance(1.0 / 64)) {
            return Chance(0.5) ? QString(Megabyte, 'x')
                               : expected.repeated(Megabyte / qsizetype(expected.size() + 1));
        }
        switch (Pick(8)) {
            case 0:
                return {};
            case 1:
                return expected + QChar(char16_t(0x7f));
            case 2:
                // Gives codes 1 to 31, the control characters without the null one.
                return expected + QChar(char16_t(1 + Pick(31)));
            case 3:
                return QString::fromUtf8("\U0001F600") + expected;
            case 4:
                return QString::fromUtf8("\u05D0\u05D1\u202E") + expected;
            case 5: {
                QString changed = expected;
                // Pick must not be given 0, so an empty text is returned as it is.
                if (!changed.isEmpty()) {
                    changed.remove(qsizetype(Pick(std::size_t(changed.size()))), 1);
                }
                return changed;
            }
            case 6: {
                QString changed = expected;
                // The + 1 allows insertion after the last character and also makes an empty text
                // work, where the only position is 0. The literal below has 18 characters, and
                // Pick(18) has to follow if it changes.
                changed.insert(qsizetype(Pick(std::size_t(changed.size()) + 1)),
                               QChar(char16_t(u"0123456789x+-()[]²"[Pick(18)])));
                return changed;
            }
            default:
                return expected;
        }
    }

    // Above 40 characters only the first 20 and the length are given, so that a megabyte does not
    // drown the history.
    static QString Shown(const QString& text) {
        if (text.size() > 40) {
            return QStringLiteral("\"%1…\" (%2 characters)").arg(text.left(20)).arg(text.size());
        }
        return '"' + text + '"';
    }

    // The program's state after an action must be one it could be in.
    std::optional<QString> CheckInvariants() {
        // The first failure found is returned and the later checks are skipped.
        if (!qtWarnings.isEmpty()) {
            return "Qt warned: " + qtWarnings.takeFirst();
        }
        for (const QString& message : program_->boxes.Take()) {
            ++messages;
            // The comparison counts as 1 or 0, so solved and helped are tallied beside the total
            // of messages.
            solved += message == Q(accueil::ExerciseSolved);
            helped += message == Q(help::SolvedWithHelp);
            if (!ownMessages_.contains(message)) {
                return "a message that is not the program's: " + Shown(message);
            }
        }
        for (const QString& offer : program_->boxes.TakeOffers()) {
            // An empty offer passes, as does the one known offer text.
            if (!offer.isEmpty() && offer != Q(help::SeeTheRow)) {
                return "an offer that is not the program's: " + Shown(offer);
            }
        }
        // Explanations are taken and dropped: no rule is checked on them.
        program_->boxes.TakeExplanations();
        // The error must quote what the level box holds now. This works because the check follows
        // each single action, before another one can change the text.
        const QString levelText =
            testing::Find<QComboBox>(program_->fm, "ComboBox1")->currentText();
        for (const QString& error : program_->boxes.TakeErrors()) {
            ++errors;
            if (error != Q(accueil::InvalidIntegerMessage(levelText.toStdString()))) {
                return "an error that is not the level box's: " + Shown(error);
            }
        }
        if (program_->fm.State().SuccessCount > accueil::SuccessesPerLevel) {
            return QStringLiteral("SuccessCount is %1").arg(program_->fm.State().SuccessCount);
        }
        // Hidden windows are checked as well, so a screen left in a bad state is caught before it
        // is shown again.
        for (levels::LevelScreen* screen : Screens()) {
            if (std::optional<QString> failure = CheckScreen(*screen)) {
                return screen->objectName() + ": " + *failure;
            }
        }
        return std::nullopt;
    }

    // Whether the window is shown or not, its rows are as it left them: the
    // rows up to the open one and its "Valider"; every row once solved; none
    // before the first exercise or after "Retour à l'accueil".
    static std::optional<QString> CheckRowsShown(const levels::LevelScreen& screen) {
        // The first pass finds the open row, the second gathers the controls that ought to be
        // shown, and the third compares each control with that set. isVisibleTo asks whether a
        // control would show if its window did, so the answer also holds for a closed window,
        // where isVisible would be false throughout.
        const std::vector<levels::LevelScreen::Row>& rows = screen.Rows();
        int open = -1;
        bool anyShown = false;
        for (std::size_t row = 0; row < rows.size(); ++row) {
            if (rows[row].validate->isVisibleTo(&screen)) {
                if (open >= 0) {
                    return QStringLiteral("\"Valider\" of rows %1 and %2 both shown")
                        .arg(open + 1)
                        .arg(row + 1);
                }
                open = static_cast<int>(row);
            }
            for (const QWidget* control : rows[row].shows) {
                anyShown = anyShown || control->isVisibleTo(&screen);
            }
        }
        QSet<const QWidget*> expected;
        // Row index 2 open means that rows 0 to 2 are expected. With no row open, any control
        // shown means a solved exercise and so all the rows; nothing shown means none.
        const std::size_t upTo = open >= 0 ? std::size_t(open) + 1 : anyShown ? rows.size() : 0;
        for (std::size_t row = 0; row < upTo; ++row) {
            // A control listed by several rows is expected as soon as one row up to the open one
            // lists it.
            expected.unite(QSet<const QWidget*>(rows[row].shows.begin(), rows[row].shows.end()));
        }
        if (open >= 0) {
            expected.insert(rows[std::size_t(open)].validate);
        }
        for (const levels::LevelScreen::Row& row : rows) {
            std::vector<const QWidget*> controls(row.shows.begin(), row.shows.end());
            controls.push_back(row.validate);
            for (const QWidget* control : controls) {
                // Tested both ways: a control missing from a reached row fails, and so does one
                // shown too early. In the message, row 0 stands for no open row.
                if (control->isVisibleTo(&screen) != expected.contains(control)) {
                    return QStringLiteral("rows shown out of order: %1 %2, row %3 open")
                        .arg(control->objectName(),
                             control->isVisibleTo(&screen) ? "shown" : "hidden")
                        .arg(open + 1);
                }
            }
        }
        return std::nullopt;
    }

    // The rows are checked first because that rule holds even without an exercise; the rest needs
    // one to compare with.
    static std::optional<QString> CheckScreen(const levels::LevelScreen& screen) {
        if (std::optional<QString> failure = CheckRowsShown(screen)) {
            return failure;
        }
        const std::optional<levels::Exercise>& exercise = screen.CurrentExercise();
        if (!exercise) {
            return std::nullopt;
        }
        const std::vector<levels::Row> rows = levels::Rows(*exercise);
        const QString statement = testing::TextOf(screen, "consigne");
        // An empty statement passes; only a text that differs from the exercise's own fails.
        if (!statement.isEmpty() && statement != Q(levels::Statement(*exercise))) {
            return "the statement shown is not the exercise's: " + statement;
        }
        for (std::size_t row = 0; row < rows.size(); ++row) {
            for (const levels::Typed& form : rows[row].accepted) {
                // A verdict holds the refusal text, and an empty one means accepted. All rows are
                // tried, even those not reached yet, since FillRow relies on these forms as right
                // answers.
                if (const toolkit::Verdict verdict = levels::Check(*exercise, row, form)) {
                    return QStringLiteral("row %1 refuses its own answer: %2")
                        .arg(row + 1)
                        .arg(Q(*verdict));
                }
            }
        }
        return std::nullopt;
    }

    std::mt19937 random_;
    std::unique_ptr<Program> program_;
    bool ended_ = false;
    QSet<QString> ownMessages_;
    std::deque<QString> history_;
};

}  // namespace

class TestMonkey : public QObject {
    Q_OBJECT

  private slots:
    void walk() {
        const auto seed =
            static_cast<std::uint32_t>(FromEnvironment("ZORBELIN_MONKEY_SEED", DefaultSeed));
        const long actions = FromEnvironment("ZORBELIN_MONKEY_ACTIONS", DefaultActions);
        QElapsedTimer clock;
        clock.start();
        qtWarnings.clear();
        // Installed before the walk is built, so that warnings from creating the first program are
        // caught too.
        previousHandler = qInstallMessageHandler(KeepWarnings);
        // A failure leaves the function early, so the handler is put back by a guard. Being
        // declared before walk, the guard runs after walk is destroyed, and the last program is
        // still torn down under KeepWarnings.
        const auto restore = qScopeGuard([] { qInstallMessageHandler(previousHandler); });
        Walk walk(seed);
        // Counted from 1, so the number in a failure is also the action count that, with the same
        // seed, replays the walk just up to it.
        for (long action = 1; action <= actions; ++action) {
            if (const std::optional<QString> failure = walk.Step()) {
                QFAIL(qPrintable(QStringLiteral("seed %1, action %2: %3\nlast actions:\n%4")
                                     .arg(seed)
                                     .arg(action)
                                     .arg(*failure, walk.History())));
            }
        }
        // For whoever runs a long walk; nothing here depends on the time.
        qInfo(
            "walk of seed %u: %ld actions, %ld programs, %ld exercises solved, %ld messages, "
            "%ld level-box errors, no invariant failed, %.1f s",
            seed, actions, walk.programs, walk.solved, walk.messages, walk.errors,
            double(clock.elapsed()) / 1000);
    }
};

// Unlike a test without widgets, this one needs the application object that the macro creates
// before any window.
QTEST_MAIN(TestMonkey)
#include "tst_monkey.moc"
