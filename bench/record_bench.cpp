// Benchmarks of the pupil's record: what a "Valider" costs the window that
// tells it, how long until it is committed, a right row's "Valider" in the
// real level window until the next row shows, "Mon bilan" opened on a record
// of 100,000 exercises, and the class report of 30 such pupils.
//   bench_record [benchmark options]   (bench/record.sh builds and runs it;
//   bench/valider.sh runs the level window's alone)

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <vector>

#include "help/mistakes.h"
#include "levels/catalogue.h"
#include "levels/level_screen.h"
#include "record/class_report.h"
#include "record/own_report_window.h"
#include "record/place.h"
#include "record/recorder.h"
#include "record/report_files.h"
#include "tests/support/program.h"
#include "tests/support/widgets.h"
#include "ui/fonts.h"

namespace {

constexpr int LargeRecord = 100000;
constexpr int ClassSize = 30;

// The folders of the benchmarks, made once for the run.
struct Data {
    QTemporaryDir folder;
    QString large;        // one pupil's record of LargeRecord exercises
    QString classFolder;  // ClassSize such records
};

bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// A record of many sittings, as years of a pupil's work would leave: levels
// and modes at random, three rows out of four right at the first try, a
// refusal with one of the program's messages otherwise, two refusals in three
// with a kind of mistake the help names, at random from the catalogue. Written in one
// transaction, which the program never does, so that making it takes seconds.
bool WriteLargeRecord(const QString& path, int exercises, const std::string& pupil) {
    record::Opened opened = record::OpenForWriting(path.toStdString());
    if (opened.opening != record::Opening::Ready) {
        return false;
    }
    sqlite3* db = opened.connection->handle;
    std::mt19937 random(20261217);
    const std::vector<std::string_view> messages = levels::AllMessages();
    sqlite3_stmt* sitting = nullptr;
    sqlite3_stmt* exercise = nullptr;
    sqlite3_stmt* validation = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO sitting(pupil, machine, started, ended, last_at) "
                       "VALUES (?1, 'salle-12', ?2, ?3, ?3)",
                       -1, &sitting, nullptr);
    sqlite3_prepare_v2(db,
                       "INSERT INTO exercise(sitting, level, mode, statement, started, ended, "
                       "ending, last_at, rows_tried, rows_first_right) "
                       "VALUES (?1, ?2, ?3, '(2x+3)(x-4)+(5+x)(2x+3)', ?4, ?5, ?6, ?5, ?7, ?8)",
                       -1, &exercise, nullptr);
    sqlite3_prepare_v2(
        db,
        "INSERT INTO validation(exercise, row, attempt, typed, message, at, mistake) "
        "VALUES (?1, ?2, ?3, '[\"(2x+3)\",\"(x-4)\",\"+\",\"(5+x)\"]', ?4, ?5, ?6)",
        -1, &validation, nullptr);
    Exec(db, "BEGIN");
    std::int64_t time = 1756800000000;  // 2025-09-02
    std::int64_t sittingId = 0;
    for (int i = 0; i < exercises; ++i) {
        if (i % 20 == 0) {
            time += 86400000;
            sqlite3_reset(sitting);
            sqlite3_bind_text(sitting, 1, pupil.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(sitting, 2, time);
            sqlite3_bind_int64(sitting, 3, time + 20 * 90000);
            sqlite3_step(sitting);
            sittingId = sqlite3_last_insert_rowid(db);
        }
        const int level = int(random() % 9) + 1;
        const int rows = int(levels::RowCount(*levels::WindowOf(std::uint8_t(level))));
        const std::int64_t started = time + (i % 20) * 90000;
        unsigned firstRight = 0;
        sqlite3_reset(exercise);
        sqlite3_bind_int64(exercise, 1, sittingId);
        sqlite3_bind_int(exercise, 2, level);
        sqlite3_bind_text(exercise, 3, i % 3 ? "increasing" : "random", -1, SQLITE_STATIC);
        sqlite3_bind_int64(exercise, 4, started);
        sqlite3_bind_int64(exercise, 5, started + 80000);
        sqlite3_bind_text(exercise, 6, random() % 10 < 8 ? "solved" : "replaced", -1,
                          SQLITE_STATIC);
        sqlite3_bind_int(exercise, 7, (1 << rows) - 1);
        sqlite3_bind_int(exercise, 8, 0);
        sqlite3_step(exercise);
        const std::int64_t exerciseId = sqlite3_last_insert_rowid(db);
        for (int row = 0; row < rows; ++row) {
            for (int attempt = 1;; ++attempt) {
                const bool right = random() % 4 != 0;
                sqlite3_reset(validation);
                sqlite3_bind_int64(validation, 1, exerciseId);
                sqlite3_bind_int(validation, 2, row);
                sqlite3_bind_int(validation, 3, attempt);
                sqlite3_bind_null(validation, 4);
                sqlite3_bind_null(validation, 6);
                if (!right) {
                    const std::string_view message = messages[random() % messages.size()];
                    sqlite3_bind_text(validation, 4, message.data(), int(message.size()),
                                      SQLITE_STATIC);
                    if (random() % 3 != 0) {
                        const std::string_view kind =
                            help::Mistakes()[random() % help::Mistakes().size()].id;
                        sqlite3_bind_text(validation, 6, kind.data(), int(kind.size()),
                                          SQLITE_STATIC);
                    }
                }
                sqlite3_bind_int64(validation, 5, started + 20000 * (row + 1));
                sqlite3_step(validation);
                if (right) {
                    firstRight |= attempt == 1 ? 1U << row : 0U;
                    break;
                }
            }
        }
        sqlite3_exec(db,
                     ("UPDATE exercise SET rows_first_right = " + std::to_string(firstRight) +
                      " WHERE id = " + std::to_string(exerciseId))
                         .c_str(),
                     nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(sitting);
    sqlite3_finalize(exercise);
    sqlite3_finalize(validation);
    return Exec(db, "COMMIT") && record::SummariseByDay(*opened.connection);
}

Data& TheData() {
    static Data data = [] {
        Data made;
        // ZORBELIN_BENCH_KEEP=1 leaves the records behind, to look into them.
        made.folder.setAutoRemove(qEnvironmentVariableIsEmpty("ZORBELIN_BENCH_KEEP"));
        made.large = made.folder.filePath(QStringLiteral("Léa-Dupont.zorbelin"));
        made.classFolder = made.folder.filePath(QStringLiteral("classe"));
        QDir().mkpath(made.classFolder);
        if (!WriteLargeRecord(made.large, LargeRecord, "Léa Dupont")) {
            qFatal("the large record could not be written");
        }
        for (int pupil = 1; pupil <= ClassSize; ++pupil) {
            const QString copy =
                QDir(made.classFolder).filePath(QStringLiteral("Élève-%1.zorbelin").arg(pupil));
            QFile::copy(made.large, copy);
            sqlite3* db = nullptr;
            sqlite3_open(QFile::encodeName(copy).constData(), &db);
            Exec(db, ("UPDATE sitting SET pupil = 'Élève " + std::to_string(pupil) + "'").c_str());
            sqlite3_close(db);
        }
        return made;
    }();
    return data;
}

std::string Size(const QString& path) {
    return std::to_string(QFileInfo(path).size() / 1000000) + " MB";
}

// Léa's recorder, writing in folder, retrying a folder that cannot be
// written after the time given.
std::unique_ptr<record::Recorder> StartRecorder(const QString& folder,
                                                std::chrono::milliseconds retryAfter) {
    auto recorder = std::make_unique<record::Recorder>(
        record::Recorder::Options{.place =
                                      [folder] {
                                          return record::Place{folder, "Léa"};
                                      },
                                  .tell = {},
                                  .retryAfter = retryAfter,
                                  .machine = "salle-12"});
    recorder->Start();
    return recorder;
}

// What the level window pays for a "Valider": the event made and queued. The
// writer is left to empty the queue between two, as between two clicks.
void BM_ValidatedOnTheWindowsSide(benchmark::State& state) {
    const QTemporaryDir folder;
    const auto recorder = StartRecorder(folder.path(), std::chrono::seconds(30));
    recorder->Started(levels::Window::TwoProducts, 2, levels::Mode::Increasing,
                      "(2x+3)(x-4)+(5+x)(2x+3)");
    const levels::Typed typed = {"(2x+3)", "(x-4)", "+", "(5+x)"};
    for (auto _ : state) {
        recorder->Validated(levels::Window::TwoProducts, 0, typed, "Les signes sont absents");
        state.PauseTiming();
        recorder->Flush();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ValidatedOnTheWindowsSide)->Iterations(500)->Unit(benchmark::kMicrosecond);

// The same while the writer waits for a folder that cannot be written: the
// queue alone, without the writer's thread taking turns on the processors.
void BM_ValidatedWhileTheWriterWaits(benchmark::State& state) {
    const QTemporaryDir folder;
    // Where the folder should be, a file: no record can be made there.
    QFile(folder.filePath(QStringLiteral("classe"))).open(QIODevice::WriteOnly);
    const QString gone = folder.filePath(QStringLiteral("classe/3eB"));
    const auto recorder = StartRecorder(gone, std::chrono::hours(1));
    recorder->Flush();
    const levels::Typed typed = {"(2x+3)", "(x-4)", "+", "(5+x)"};
    for (auto _ : state) {
        recorder->Validated(levels::Window::TwoProducts, 0, typed, "Les signes sont absents");
    }
}
BENCHMARK(BM_ValidatedWhileTheWriterWaits)->Iterations(20000)->Unit(benchmark::kMicrosecond);

// From the "Valider" to its commit on disk (synchronous = FULL): how long a
// row waits before nothing, not even a power cut, can lose it.
void BM_ValidatedUntilCommitted(benchmark::State& state) {
    const QTemporaryDir folder;
    const auto recorder = StartRecorder(folder.path(), std::chrono::seconds(30));
    recorder->Started(levels::Window::TwoProducts, 2, levels::Mode::Increasing,
                      "(2x+3)(x-4)+(5+x)(2x+3)");
    const levels::Typed typed = {"(2x+3)", "(x-4)", "+", "(5+x)"};
    for (auto _ : state) {
        recorder->Validated(levels::Window::TwoProducts, 0, typed, "Les signes sont absents");
        recorder->Flush();
    }
}
BENCHMARK(BM_ValidatedUntilCommitted)
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// From a right row's "Valider" to the next row on screen, in the level-1
// window of the whole program as a pupil runs it, its record kept in a class
// folder of this disk. Each click is timed alone, from the mouse press to the
// moment the second row's first box is visible, however long the window waits
// for the record meanwhile; drawing the exercise, typing the row and letting
// the writer and the window catch up are not timed. The reported time is the
// mean click of a repetition; median_us and slowest_us are its median and
// slowest clicks, drawn_us its median click until the box is painted. The
// screen shows the statistics of the repetitions, --benchmark_out each of
// them. ZORBELIN_VALIDER_ITERATIONS sets the clicks of a repetition (200),
// fewer for a disk slowed on purpose.
constexpr auto GiveUpAfter = std::chrono::seconds(30);

int ValiderIterations() {
    const int asked = qEnvironmentVariableIntValue("ZORBELIN_VALIDER_ITERATIONS");
    return asked > 0 ? asked : 200;
}

// Notes when a widget paints itself.
class PaintWatch : public QObject {
  public:
    explicit PaintWatch(QWidget& watched) { watched.installEventFilter(this); }
    bool painted = false;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        painted = painted || event->type() == QEvent::Paint;
        return false;
    }
};

// Runs the window's events until done() or GiveUpAfter from start.
template <typename Done>
bool ProcessUntil(std::chrono::steady_clock::time_point start, const Done& done) {
    while (!done() && std::chrono::steady_clock::now() - start < GiveUpAfter) {
        QCoreApplication::processEvents();
    }
    return done();
}

double Median(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

void BM_ValiderToNextRow(benchmark::State& state) {
    // 6x+15, and its first row typed right: = 3 × 2x + 3 × 5.
    const std::vector<int> sixXPlusFifteen = {3, 2, 5, 1, 1};
    const QStringList firstRow = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5"};
    const QStringList right = {"3", "2x", "+", "3", "5"};

    const QTemporaryDir classFolder;
    record::RememberPupil(QStringLiteral("Léa Dupont"));
    testing::Program program({.keep = true, .classFolder = classFolder.path()});
    program.program.StartRecord();
    record::Recorder& recorder = *program.program.Recorder();
    levels::LevelScreen& window = program.fm1;
    if (!program.OpenInChoiceMode(1)) {
        state.SkipWithError("the level-1 window did not open");
        return;
    }
    auto* validate = testing::Find<QPushButton>(window, "val1");
    QLineEdit* next = window.Rows()[1].boxes.front();
    PaintWatch nextPainted(*next);

    // The exercise drawn and its first row typed. A pupil takes seconds over
    // a row: by the click, the writer has long written the exercise drawn,
    // and the window has painted the row typed.
    const auto typeFirstRow = [&] {
        if (!program.NewExercise(window, sixXPlusFifteen) ||
            !testing::TypeRow(window, firstRow, right) || next->isVisible()) {
            return false;
        }
        recorder.Flush();
        QCoreApplication::processEvents();
        return true;
    };
    // The click, until the next row shows, then until its first box is drawn.
    using Clock = std::chrono::steady_clock;
    Clock::time_point clicked;
    std::chrono::duration<double> shown{};
    const auto clickUntilShown = [&] {
        nextPainted.painted = false;
        clicked = Clock::now();
        QTest::mouseClick(validate, Qt::LeftButton, Qt::NoModifier, validate->rect().center());
        const bool ok = ProcessUntil(clicked, [next] { return next->isVisible(); });
        shown = Clock::now() - clicked;
        return ok;
    };
    const auto untilDrawn = [&] {
        return ProcessUntil(clicked, [&nextPainted] { return nextPainted.painted; });
    };

    // Once untimed: the first show of the row's controls polishes them.
    if (!typeFirstRow() || !clickUntilShown() || !untilDrawn()) {
        state.SkipWithError("the first row could not be typed, or the second did not show");
        return;
    }
    program.boxes.Take();
    std::vector<double> shownTimes;
    std::vector<double> drawnTimes;
    for (auto _ : state) {
        // Paused but for the click, so that the processor time reported is
        // the click's too, the writer's thread's included.
        state.PauseTiming();
        const bool typed = typeFirstRow();
        state.ResumeTiming();
        const bool ok = typed && clickUntilShown();
        state.PauseTiming();
        if (!ok || !untilDrawn()) {
            state.SkipWithError("the first row could not be typed, or the second did not show");
            break;
        }
        drawnTimes.push_back(std::chrono::duration<double>(Clock::now() - clicked).count() * 1e6);
        state.ResumeTiming();
        state.SetIterationTime(shown.count());
        shownTimes.push_back(shown.count() * 1e6);
    }
    if (state.error_occurred()) {
        return;
    }
    // Timed as it should be: every row accepted and the record written,
    // without a word to the pupil.
    recorder.Flush();
    if (const QStringList said = program.boxes.Take(); !said.isEmpty()) {
        const std::string error = "the program said: " + said.front().toStdString();
        state.SkipWithError(error.c_str());
        return;
    }
    if (!QFileInfo::exists(program.program.RecordPath())) {
        state.SkipWithError("no record was written");
        return;
    }
    state.counters["median_us"] = Median(shownTimes);
    state.counters["slowest_us"] = *std::ranges::max_element(shownTimes);
    state.counters["drawn_us"] = Median(drawnTimes);
    state.SetLabel("record on " + QStorageInfo(classFolder.path()).fileSystemType().toStdString());
}
BENCHMARK(BM_ValiderToNextRow)
    ->Iterations(ValiderIterations())
    ->Repetitions(10)
    ->DisplayAggregatesOnly(true)
    ->ComputeStatistics("min",
                        [](const std::vector<double>& v) { return *std::ranges::min_element(v); })
    ->ComputeStatistics("max",
                        [](const std::vector<double>& v) { return *std::ranges::max_element(v); })
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// "Mon bilan" opened on the record: read, filled and shown.
void BM_OwnReportOpens(benchmark::State& state) {
    const QString path = TheData().large;
    for (auto _ : state) {
        record::OwnReportWindow window([&path] { return path; });
        window.Show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.grab());
    }
    state.SetLabel(std::to_string(LargeRecord) + " exercises, " + Size(path));
}
BENCHMARK(BM_OwnReportOpens)->Unit(benchmark::kMillisecond)->UseRealTime();

// The class report of the folder: every record read, and the file written.
void BM_ClassReport(benchmark::State& state) {
    const auto format = static_cast<record::ReportFormat>(state.range(0));
    const QTemporaryDir out;
    const QString path =
        out.filePath(format == record::ReportFormat::Pdf ? "bilan.pdf" : "bilan.csv");
    for (auto _ : state) {
        const auto read = record::ReadClass(TheData().classFolder.toStdString(), 0);
        if (!std::holds_alternative<record::ClassReport>(read) ||
            record::WriteReport(std::get<record::ClassReport>(read), format, path)) {
            state.SkipWithError("the report could not be made");
            break;
        }
    }
    state.SetLabel(std::to_string(ClassSize) + " pupils of " + std::to_string(LargeRecord) +
                   " exercises, " + (format == record::ReportFormat::Pdf ? "PDF" : "CSV"));
}
BENCHMARK(BM_ClassReport)
    ->Arg(int(record::ReportFormat::Pdf))
    ->Arg(int(record::ReportFormat::Csv))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char* argv[]) {
    // The program's settings, data and state go to a folder of the run, never
    // to those of whoever runs the benchmarks.
    const QTemporaryDir home;
    for (const char* variable :
         {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"}) {
        const QString folder = home.filePath(QString::fromLatin1(variable));
        QDir().mkpath(folder);
        qputenv(variable, QFile::encodeName(folder));
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    ui::InstallProgramFonts();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
