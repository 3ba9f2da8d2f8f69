#pragma once
// The program as it runs: the application set up, then its windows created in
// order and handed what each reaches of the others. main.cpp, the tests and
// the captures all make it here, so that what they drive is what pupils get.

#include <memory>

#include "accueil/home_window.h"
#include "levels/catalogue.h"
#include "niv1/window.h"
#include "niv2/window.h"
#include "niv3/window.h"
#include "niv4/window.h"

class QCoreApplication;

namespace fiche {
class WorksheetDialog;
}

namespace app {

// Names the application, gives it its icon, French for Qt's own texts and the
// program's fonts. Once per run, before the first window.
void SetUpApplication(QCoreApplication& application);

class Program {
  public:
    // The home window first, which seeds the random source; then the level
    // windows, hidden, in the order of their levels.
    Program();
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    accueil::HomeWindow& Home() { return home_; }
    levels::LevelScreen& WindowOf(levels::Window window);
    // Made on its first use: pupils who never print pay nothing for it at start.
    fiche::WorksheetDialog& Worksheet();

  private:
    levels::LevelScreen::HandOff HandOff();

    accueil::HomeWindow home_;
    niv1::BinomialWindow binomial_;
    niv2::TwoProductsWindow twoProducts_;
    niv3::ProductAndTermsWindow productAndTerms_;
    niv4::DifferenceOfSquaresWindow differenceOfSquares_;
    std::unique_ptr<fiche::WorksheetDialog> worksheet_;
};

}  // namespace app
