// ZORBELIN: trains pupils to factorise literal expressions by a common factor.

#include <QApplication>

#include "app/program.h"
#include "fiche/command.h"

int main(int argc, char* argv[]) {
    // "zorbelin fiche …" writes a worksheet for teachers and opens no window.
    if (fiche::IsWorksheetCommand(argc, argv)) {
        return fiche::RunWorksheetCommand(argc, argv);
    }
    QApplication application(argc, argv);
    app::SetUpApplication(application);
    app::Program program;
    program.Home().Show();
    return QApplication::exec();
}
