// ZORBELIN: trains pupils to factorise literal expressions by a common factor.

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>

#include "accueil/form.h"
#include "fiche/command.h"
#include "niv1/form.h"
#include "niv2/form.h"
#include "niv3/form.h"
#include "niv4/form.h"
#include "ui/language.h"

namespace {

// Read as the PNG it is: a reader that guesses the format, as QIcon's own
// does, first loads every image-format plugin (GIF, ICO, JPEG with libjpeg),
// which costs more than decoding the icon, and all before the home window
// can show. The pixels and the one 128-pixel size are the same.
QIcon ProgramIcon() {
    QImageReader reader(QStringLiteral(":/zorbelin.png"), "png");
    reader.setAutoDetectImageFormat(false);
    return QIcon(QPixmap::fromImage(reader.read()));
}

}  // namespace

int main(int argc, char* argv[]) {
    // "zorbelin fiche …" writes a worksheet for teachers and opens no window.
    if (fiche::IsWorksheetCommand(argc, argv)) {
        return fiche::RunWorksheetCommand(argc, argv);
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZORBELIN"));
    QApplication::setDesktopFileName(QStringLiteral("fr.zorbelin.Zorbelin"));
    QApplication::setWindowIcon(ProgramIcon());
    ui::InstallFrench(application);

    accueil::Tfm fm;
    niv1::Tfm1 fm1(fm);
    niv2::Tfm2 fm2(fm);
    niv3::Tfm3 fm3(fm);
    niv4::Tfm4 fm4(fm);
    fm.SetLevelScreens(&fm1, &fm2, &fm3, &fm4);

    fm.Show();
    return QApplication::exec();
}
