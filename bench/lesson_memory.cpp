// Resident memory over a long lesson: the program's windows, created as
// app/main.cpp creates them on a real X server, play exercise after exercise
// as a pupil does. Each exercise: "Niveau au choix", a level typed in the
// level box and "Lancer", "Nouvelle consigne", then every row refused a few
// times (each refusal in its message box) before it is typed right, up to
// "Bravo !", and "Retour à l'accueil"; one exercise in ten first launches a
// word, which the level box refuses in its error box. Every box is the
// program's own, shown modal on the real display and closed, once the server
// has shown it, by Return on its OK button.
//   bench_lesson_memory [--screen-reader] [--without-record] [exercises] [report every]
//   (10000 and 1000 when not given)
// The pupil's record is kept as the program keeps it, by its own thread, in
// the user's data folder (bench/lesson_memory.sh gives it a folder of its
// own); --without-record keeps none, which leaves the windows alone.
// With the accessibility bus on (bench/lesson_memory_a11y.sh), Qt hands every
// key to the bus's registry, as it does for a screen reader, and types it only
// once the registry answers: each key typed here is waited for. With
// --screen-reader, the screen reader on the bus (bench/screen_reader.py)
// closes each box once it has read it, and the lesson waits for that.
// Prints the resident memory (VmRSS, with its anonymous, file and shared
// parts, what the C library's allocator holds, and what SQLite holds of it)
// once every window has been shown, at every report, and at the end, with
// the growth per exercise.

#include <malloc.h>
#include <sqlite3.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QIcon>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QResource>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "app/program.h"
#include "record/recorder.h"
#include "tests/support/program.h"
#include "tests/support/widgets.h"
#include "toolkit/draw.h"

namespace {

// What the process holds, in KiB, and what the allocator holds, in bytes.
struct Memory {
    long rss = 0;
    long anon = 0;
    long file = 0;
    long shmem = 0;
    std::size_t heapInUse = 0;   // allocated and not freed
    std::size_t heapFree = 0;    // freed, kept by the allocator
    std::size_t heapMapped = 0;  // large blocks, mapped apart
    std::int64_t sqlite = 0;     // of the heap in use, SQLite's: the record's page caches
};

long StatusField(const QByteArray& status, const char* field) {
    const int at = status.indexOf(field);
    if (at < 0) {
        return 0;
    }
    return std::strtol(status.constData() + at + std::strlen(field), nullptr, 10);
}

Memory Measure() {
    QFile file(QStringLiteral("/proc/self/status"));
    QByteArray status;
    if (file.open(QIODevice::ReadOnly)) {
        status = file.readAll();
    }
    const struct mallinfo2 heap = mallinfo2();
    return {.rss = StatusField(status, "VmRSS:"),
            .anon = StatusField(status, "RssAnon:"),
            .file = StatusField(status, "RssFile:"),
            .shmem = StatusField(status, "RssShmem:"),
            .heapInUse = heap.uordblks,
            .heapFree = heap.fordblks,
            .heapMapped = heap.hblkhd,
            .sqlite = sqlite3_memory_used()};
}

void Print(const char* when, int exercises, const Memory& m) {
    std::printf(
        "%-22s %6d exercises  VmRSS %7.2f MiB  (anon %6.2f, file %6.2f, shared %5.2f)"
        "  heap in use %6.2f MiB (SQLite %5.2f), free in heap %6.2f MiB, mapped %5.2f MiB\n",
        when, exercises, m.rss / 1024.0, m.anon / 1024.0, m.file / 1024.0, m.shmem / 1024.0,
        m.heapInUse / 1048576.0, m.sqlite / 1048576.0, m.heapFree / 1048576.0,
        m.heapMapped / 1048576.0);
    std::fflush(stdout);
}

// Runs the event loop until the condition holds: a key sent through the
// accessibility bus reaches its box only once the registry has answered.
void WaitUntil(const std::function<bool()>& done, const char* what) {
    const QDeadlineTimer deadline(10000);
    while (!done()) {
        if (deadline.hasExpired()) {
            qFatal("waited 10 s for %s", what);
        }
        // The pupil's timer wakes this every millisecond.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

// Replaces the text of a visible box by typing, as testing::Type does, and
// waits until the box has received every key.
bool Type(const QWidget& form, const char* name, const QString& text) {
    auto* edit = testing::Find<QLineEdit>(form, name);
    if (!edit->isVisible()) {
        return false;
    }
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    WaitUntil([edit] { return edit->text().isEmpty(); }, "a box to empty");
    for (const QChar c : text) {
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    WaitUntil([edit, &text] { return edit->text().size() >= text.size(); }, "a typed text");
    return edit->text() == text;
}

// Closes each message box as a pupil does: once the X server has shown it,
// Return on the button that has the keyboard, once. Or, with a screen reader
// on the bus that closes each box once it has read it, as the pupil who heard
// it would, waits for that.
class Pupil : public QObject {
  public:
    explicit Pupil(bool readerCloses) : readerCloses_(readerCloses) {
        QObject::connect(&look_, &QTimer::timeout, this, [this] { LookAtBox(); });
        look_.start(1);
    }
    int boxes = 0;
    int bravos = 0;

  private:
    void LookAtBox() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->windowHandle() || !box->windowHandle()->isExposed()) {
            return;
        }
        if (box == seen_) {
            if (readerCloses_ && shown_.hasExpired(20000)) {
                qFatal("the screen reader left \"%s\" open for 20 s", qPrintable(box->text()));
            }
            return;
        }
        seen_ = box;
        shown_.start();
        if (box->windowTitle() != QLatin1String("ZORBELIN")) {
            qFatal("a box captioned %s", qPrintable(box->windowTitle()));
        }
        ++boxes;
        bravos += box->text() == QLatin1String("Bravo !");
        if (!readerCloses_) {
            QWidget* focused = box->focusWidget();
            QTest::keyClick(focused ? focused : box, Qt::Key_Return);
        }
    }

    bool readerCloses_;
    QTimer look_;
    // The box shown last, and since when: Return, like a screen reader's
    // press, may reach it only later.
    QPointer<QMessageBox> seen_;
    QElapsedTimer shown_;
};

// Texts that each row check refuses, whatever the row.
const QStringList Refused = {QStringLiteral("?"), QStringLiteral("2x+"), QStringLiteral("(")};

class Lesson : public QObject {
  public:
    Lesson(app::Program& program, int exercises, int every, bool readerCloses)
        : program_(program),
          fm_(program.Home()),
          exercises_(exercises),
          every_(every),
          pupil_(readerCloses) {}

    void Start() {
        QTimer::singleShot(0, this, [this] { Next(); });
    }

  private:
    levels::LevelScreen& ScreenOf(int level) const {
        return program_.WindowOf(*levels::WindowOf(std::uint8_t(level)));
    }

    void Fail(const char* what) const { qFatal("exercise %d: %s", played_ + 1, what); }

    void Launch(const QString& text) {
        testing::Find<QComboBox>(fm_, "ComboBox1")->setEditText(text);
        if (!testing::Click(fm_, "Button1")) {
            Fail("no Lancer");
        }
    }

    void Play() {
        const int level = played_ % 9 + 1;
        if (!testing::Click(fm_, "RadioButton1")) {
            Fail("no Niveau au choix");
        }
        if (played_ % 10 == 9) {
            Launch(QStringLiteral("neuf"));
        }
        Launch(QString::number(level));
        levels::LevelScreen& screen = ScreenOf(level);
        if (!screen.isVisible() || !testing::Click(screen, "Button1")) {
            Fail("no level window");
        }
        const testing::Answers answers = testing::AnswersOf(screen);
        const int bravos = pupil_.bravos;
        for (std::size_t row = 0; row < screen.Rows().size(); ++row) {
            const QStringList boxes = testing::BoxesOf(screen, row);
            for (const QString& wrong : Refused) {
                const int before = pupil_.boxes;
                for (const QString& box : boxes) {
                    if (!Type(screen, qPrintable(box), answers.value(box))) {
                        Fail("a box refused typing");
                    }
                }
                if (!Type(screen, qPrintable(boxes.first()), wrong) ||
                    !testing::Click(screen,
                                    qPrintable(screen.Rows()[row].validate->objectName()))) {
                    Fail("a row could not be refused");
                }
                if (pupil_.boxes != before + 1) {
                    Fail("a wrong row showed no message");
                }
            }
            for (const QString& box : boxes) {
                if (!Type(screen, qPrintable(box), answers.value(box))) {
                    Fail("a right row could not be typed");
                }
            }
            if (!testing::Click(screen, qPrintable(screen.Rows()[row].validate->objectName()))) {
                Fail("a right row could not be validated");
            }
        }
        if (pupil_.bravos != bravos + 1) {
            Fail("no Bravo !");
        }
        if (!testing::Click(screen, "Button2") || !fm_.isVisible()) {
            Fail("no way back home");
        }
    }

    void Next() {
        Play();
        // A pupil takes seconds over a row, and the record's thread keeps up;
        // this lesson, without the bus, validates about a hundred rows a
        // second, faster than the disk takes them one transaction each.
        // Waiting here for the record keeps the changes still on their way
        // out of what is measured.
        if (record::Recorder* recorder = program_.Recorder()) {
            recorder->Flush();
        }
        ++played_;
        if (played_ == 9) {
            start_ = Measure();
            Print("every window shown", played_, start_);
        } else if (played_ % every_ == 0 && played_ < exercises_) {
            Print("", played_, Measure());
        }
        if (played_ < exercises_) {
            // Back to the event loop between exercises, as between a pupil's
            // clicks, so that what Qt leaves for later is done.
            QTimer::singleShot(0, this, [this] { Next(); });
            return;
        }
        const Memory end = Measure();
        Print("end", played_, end);
        const int counted = played_ - 9;
        std::printf(
            "growth after every window was shown: %+.2f MiB over %d exercises, "
            "%+.2f KiB per exercise (heap in use %+.2f KiB per exercise, of which SQLite %+.2f); "
            "%d boxes shown and closed\n",
            (end.rss - start_.rss) / 1024.0, counted, double(end.rss - start_.rss) / counted,
            (double(end.heapInUse) - double(start_.heapInUse)) / 1024.0 / counted,
            double(end.sqlite - start_.sqlite) / 1024.0 / counted, pupil_.boxes);
        std::printf("accessibility: %s\n",
                    QAccessible::isActive() ? "on, the windows served to a screen reader" : "off");
        QApplication::quit();
    }

    app::Program& program_;
    accueil::HomeWindow& fm_;
    int exercises_;
    int every_;
    int played_ = 0;
    Memory start_;
    Pupil pupil_;
};

}  // namespace

int main(int argc, char* argv[]) {
    QStringList numbers;
    bool readerCloses = false;
    bool keepRecord = true;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--screen-reader") == 0) {
            readerCloses = true;
        } else if (std::strcmp(argv[i], "--without-record") == 0) {
            keepRecord = false;
        } else {
            numbers << QString::fromLocal8Bit(argv[i]);
        }
    }
    const int exercises = numbers.size() > 0 ? std::max(10, numbers[0].toInt()) : 10000;
    const int every = numbers.size() > 1 ? std::max(1, numbers[1].toInt()) : 1000;

    // As app/main.cpp sets the program up.
    QApplication application(argc, argv);
    app::SetUpApplication(application);
    app::Program program({.keep = keepRecord});
    program.Home().Show();
    // app/main.cpp starts the record a moment after the home window shows;
    // never started, it would keep every change of the lesson in its queue.
    if (keepRecord) {
        program.StartRecord();
    }
    // The same exercises on every run.
    toolkit::Seed(20261217);

    Print("home window shown", 0, Measure());
    Lesson lesson(program, exercises, every, readerCloses);
    lesson.Start();
    return QApplication::exec();
}
