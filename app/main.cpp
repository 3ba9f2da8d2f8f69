// ZORBELIN: trains pupils to factorise literal expressions by a common factor.

#include <QApplication>
#include <QTimer>

#include "app/program.h"
#include "fiche/command.h"
#include "record/report_command.h"

int main(int argc, char* argv[]) {
    // "zorbelin fiche …" writes a worksheet for teachers and opens no window.
    if (fiche::IsWorksheetCommand(argc, argv)) {
        return fiche::RunWorksheetCommand(argc, argv);
    }
    // "zorbelin bilan …" writes a class report, and opens no window either.
    if (record::IsReportCommand(argc, argv)) {
        return record::RunReportCommand(argc, argv);
    }
    QApplication application(argc, argv);
    app::SetUpApplication(application);
    app::Program program(
        {.classFolder = app::ClassFolderArgument(QCoreApplication::arguments())});
    program.Home().Show();
    // The record opens once the home window is on its way to the screen.
    QTimer::singleShot(0, &application, [&program] { program.StartRecord(); });
    return QApplication::exec();
}
