// Resident memory over a long lesson: the program's windows, created as
// app/main.cpp creates them on a real X server, play exercise after exercise
// as a pupil does. Each exercise: "Niveau au choix", a level typed in the
// level box and "Lancer", "Nouvelle consigne", then every row refused a few
// times (each refusal in its message box) before it is typed right, up to
// "Bravo !", and "Retour à l'accueil"; one exercise in ten first launches a
// word, which the level box refuses in its error box. Every box is the
// program's own, shown modal on the real display and closed, once the server
// has shown it, by Return on its OK button.
//   bench_lesson_memory [exercises] [report every]   (10000 and 1000 when not given)
// Prints the resident memory (VmRSS, with its anonymous, file and shared
// parts, and what the C library's allocator holds) once every window has been
// shown, at every report, and at the end, with the growth per exercise.

#include <malloc.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QIcon>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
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

#include "app/program.h"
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
            .heapMapped = heap.hblkhd};
}

void Print(const char* when, int exercises, const Memory& m) {
    std::printf(
        "%-22s %6d exercises  VmRSS %7.2f MiB  (anon %6.2f, file %6.2f, shared %5.2f)"
        "  heap in use %6.2f MiB, free in heap %6.2f MiB, mapped %5.2f MiB\n",
        when, exercises, m.rss / 1024.0, m.anon / 1024.0, m.file / 1024.0, m.shmem / 1024.0,
        m.heapInUse / 1048576.0, m.heapFree / 1048576.0, m.heapMapped / 1048576.0);
    std::fflush(stdout);
}

// Closes each message box as a pupil does: once the X server has shown it,
// Return on the button that has the keyboard.
class Pupil : public QObject {
  public:
    Pupil() {
        QObject::connect(&look_, &QTimer::timeout, this, [this] { CloseShownBox(); });
        look_.start(1);
    }
    int boxes = 0;
    int bravos = 0;

  private:
    void CloseShownBox() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->windowHandle() || !box->windowHandle()->isExposed()) {
            return;
        }
        if (box->windowTitle() != QLatin1String("ZORBELIN")) {
            qFatal("a box captioned %s", qPrintable(box->windowTitle()));
        }
        ++boxes;
        bravos += box->text() == QLatin1String("Bravo !");
        QWidget* focused = box->focusWidget();
        QTest::keyClick(focused ? focused : box, Qt::Key_Return);
    }

    QTimer look_;
};

// Texts that each row check refuses, whatever the row.
const QStringList Refused = {QStringLiteral("?"), QStringLiteral("2x+"), QStringLiteral("(")};

class Lesson : public QObject {
  public:
    Lesson(app::Program& program, int exercises, int every)
        : program_(program), fm_(program.Home()), exercises_(exercises), every_(every) {}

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
                    if (!testing::Type(screen, qPrintable(box), answers.value(box))) {
                        Fail("a box refused typing");
                    }
                }
                if (!testing::Type(screen, qPrintable(boxes.first()), wrong) ||
                    !testing::Click(screen,
                                    qPrintable(screen.Rows()[row].validate->objectName()))) {
                    Fail("a row could not be refused");
                }
                if (pupil_.boxes != before + 1) {
                    Fail("a wrong row showed no message");
                }
            }
            if (!testing::SolveRow(screen, row, answers)) {
                Fail("a right row could not be typed");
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
            "%+.2f KiB per exercise (heap in use %+.2f KiB per exercise); "
            "%d boxes shown and closed\n",
            (end.rss - start_.rss) / 1024.0, counted, double(end.rss - start_.rss) / counted,
            (double(end.heapInUse) - double(start_.heapInUse)) / 1024.0 / counted, pupil_.boxes);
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
    const int exercises = argc > 1 ? std::max(10, std::atoi(argv[1])) : 10000;
    const int every = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1000;

    // As app/main.cpp sets the program up.
    QApplication application(argc, argv);
    app::SetUpApplication(application);
    app::Program program;
    program.Home().Show();
    // The same exercises on every run.
    toolkit::Seed(20261217);

    Print("home window shown", 0, Measure());
    Lesson lesson(program, exercises, every);
    lesson.Start();
    return QApplication::exec();
}
