#include "app/program.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QResource>

#include "fiche/dialog.h"
#include "ui/fonts.h"
#include "ui/icon.h"
#include "ui/language.h"

namespace app {

void SetUpApplication(QCoreApplication& application) {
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
}

Program::Program()
    : home_({.showLevelWindow = [this](levels::Window window) { WindowOf(window).Show(); },
             .printWorksheet = [this] { Worksheet().Show(); }}),
      binomial_(home_.State(), HandOff()),
      twoProducts_(home_.State(), HandOff()),
      productAndTerms_(home_.State(), HandOff()),
      differenceOfSquares_(home_.State(), HandOff()) {}

Program::~Program() = default;

levels::LevelScreen::HandOff Program::HandOff() {
    return {.launch = [this] { home_.Launch(); }, .goHome = [this] { home_.Show(); }};
}

levels::LevelScreen& Program::WindowOf(levels::Window window) {
    switch (window) {
        case levels::Window::Binomial:
            return binomial_;
        case levels::Window::TwoProducts:
            return twoProducts_;
        case levels::Window::ProductAndTerms:
            return productAndTerms_;
        case levels::Window::DifferenceOfSquares:
            break;
    }
    return differenceOfSquares_;
}

fiche::WorksheetDialog& Program::Worksheet() {
    if (!worksheet_) {
        worksheet_ = std::make_unique<fiche::WorksheetDialog>();
    }
    return *worksheet_;
}

}  // namespace app
