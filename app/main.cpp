// ZORBELIN: trains pupils to factorise literal expressions by a common factor.

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QResource>

#include "accueil/form.h"
#include "fiche/command.h"
#include "niv1/form.h"
#include "niv2/form.h"
#include "niv3/form.h"
#include "niv4/form.h"
#include "ui/fonts.h"
#include "ui/icon.h"
#include "ui/language.h"

int main(int argc, char* argv[]) {
    // "zorbelin fiche …" writes a worksheet for teachers and opens no window.
    if (fiche::IsWorksheetCommand(argc, argv)) {
        return fiche::RunWorksheetCommand(argc, argv);
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZORBELIN"));
    QApplication::setDesktopFileName(QStringLiteral("fr.zorbelin.Zorbelin"));
    // Raw pixels made by the build: read from the PNG, the icon cost a few
    // milliseconds before the home window could show, for the image-format
    // plugins a reader loads or reads and for the PNG's decoding.
    const QResource icon(QStringLiteral(":/zorbelin.argb"));
    QApplication::setWindowIcon(
        QIcon(QPixmap::fromImage(ui::ImageFromPixels(icon.uncompressedData()))));
    ui::InstallFrench(application);
    ui::InstallProgramFonts();

    accueil::Tfm fm;
    niv1::Tfm1 fm1(fm);
    niv2::Tfm2 fm2(fm);
    niv3::Tfm3 fm3(fm);
    niv4::Tfm4 fm4(fm);
    fm.SetLevelScreens(&fm1, &fm2, &fm3, &fm4);

    fm.Show();
    return QApplication::exec();
}
