// ZORBELIN: trains pupils to factorise literal expressions by a common factor.

#include <QApplication>
#include <QTimer>
#include <chrono>

#include "app/program.h"
#include "devoir/command.h"
#include "fiche/command.h"
#include "record/report_command.h"
#include "ui/language.h"

namespace {

// What the home window does not need waits until it is on the screen. Started
// with its first events, the record's opening (the settings, the account's
// name, a thread, a file checked) came before the window was mapped and held
// start-up back.
constexpr std::chrono::milliseconds OnceTheHomeWindowShows(300);

}  // namespace

int main(int argc, char* argv[]) {
    // A teacher's command is the first argument. The pupils' program starts
    // with none, or with options only (--classe, Qt's own), and then does not
    // ask the commands: their code lies apart from the windows', and each
    // page of it touched costs memory before the home window shows.
    const bool command = argc > 1 && argv[1][0] != '-';
    // "zorbelin fiche …" writes a worksheet for teachers and opens no window.
    if (command && fiche::IsWorksheetCommand(argc, argv)) {
        return fiche::RunWorksheetCommand(argc, argv);
    }
    // "zorbelin devoir …" writes an assignment's package for a school's Moodle.
    if (command && devoir::IsAssignmentCommand(argc, argv)) {
        return devoir::RunAssignmentCommand(argc, argv);
    }
    // "zorbelin bilan …" writes a class report, and opens no window either.
    if (command && record::IsReportCommand(argc, argv)) {
        return record::RunReportCommand(argc, argv);
    }
    QApplication application(argc, argv);
    app::SetUpApplication(application, app::QtFrench::Later);
    app::Program program({.classFolder = app::ClassFolderArgument(QCoreApplication::arguments())});
    program.Home().Show();
    // While the pupil looks at the home window: Qt's own French texts, which
    // only its dialogs and context menus show; then the record: who and where
    // are read, the thread starts and the file is checked. Nothing done
    // meanwhile is lost: it waits in the recorder's queue.
    QTimer::singleShot(OnceTheHomeWindowShows, &application, [&application, &program] {
        ui::InstallQtFrench(application);
        program.StartRecord();
    });
    return QApplication::exec();
}
