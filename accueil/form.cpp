#include "accueil/form.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "fiche/form.h"
#include "toolkit/draw.h"
#include "ui/controls.h"
#include "ui/messages.h"

namespace accueil {

Tfm::Tfm()
    : ui::Form("fm", {200, 169, 634, 310}, QStringLiteral("ZORBELIN Accueil"),
               OnClose::EndProgram) {
    Label1 = ui::AddLabel(*this, {.name = "Label1",
                                  .at = {32, 40, 570, 18},
                                  .text = QStringLiteral("Vous allez devoir factoriser des "
                                                         "expressions littérales. Choisissez "
                                                         "votre mode d'entraînement :")});
    // Just above the level box where "Niveaux croissants" moves it, clear of
    // the box and of "Lancer".
    Label2 = ui::AddLabel(*this, {.name = "Label2",
                                  .at = {320, 148, 104, 18},
                                  .text = QStringLiteral("Niveau de départ"),
                                  .visible = false});
    ComboBox1 = ui::AddComboBox(*this,
                                {.name = "ComboBox1",
                                 .at = {320, 64, 49, 26},
                                 .text = QStringLiteral("1"),
                                 // Its label shows in one mode only.
                                 .accessibleName = QStringLiteral("Niveau"),
                                 .visible = false,
                                 .tabOrder = 0},
                                {"1", "2", "3", "4", "5", "6", "7", "8", "9"});
    RadioButton1 = ui::AddRadioButton(*this,
                                      {.name = "RadioButton1",
                                       .at = {152, 72, 121, 17},
                                       .text = QStringLiteral("Niveau au choix"),
                                       .tabOrder = 1},
                                      [this] { RadioButton1Click(); });
    RadioButton2 = ui::AddRadioButton(*this,
                                      {.name = "RadioButton2",
                                       .at = {152, 152, 145, 17},
                                       .text = QStringLiteral("Niveaux croissants"),
                                       .tabOrder = 2},
                                      [this] { RadioButton2Click(); });
    RadioButton3 = ui::AddRadioButton(*this,
                                      {.name = "RadioButton3",
                                       .at = {152, 112, 137, 17},
                                       .text = QStringLiteral("Niveaux aléatoires"),
                                       .tabOrder = 3},
                                      [this] { RadioButton3Click(); });
    Button1 = ui::AddButton(*this,
                            {.name = "Button1",
                             .at = {392, 64, 89, 33},
                             .text = QStringLiteral("Lancer"),
                             .visible = false,
                             .tabOrder = 4},
                            [this] { Button1Click(); });
    Button2 = ui::AddButton(*this,
                            {.name = "Button2",
                             .at = {528, 232, 89, 33},
                             .text = QStringLiteral("Quitter"),
                             .tabOrder = 5},
                            [this] { Button2Click(); });
    // Return in the level box launches, and the first key a pupil presses
    // chooses a mode rather than quitting.
    ui::SubmitOnEnter(*ComboBox1->lineEdit(), *Button1);
    RadioButton1->setFocus();

    // For teachers: Ctrl+P, or the menu of a right click on the window, opens
    // the worksheet dialog; the designed controls stay as they are.
    auto* printSheet = new QAction(QStringLiteral("Imprimer une fiche d'exercices…"), this);
    printSheet->setObjectName(QStringLiteral("PrintSheet"));
    printSheet->setShortcut(QKeySequence::Print);
    connect(printSheet, &QAction::triggered, this, [this] { PrintSheetClick(); });
    addAction(printSheet);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    FormCreate();
}

Tfm::~Tfm() = default;

void Tfm::SetLevelScreens(ui::Form* fm1, ui::Form* fm2, ui::Form* fm3, ui::Form* fm4) {
    fm1_ = fm1;
    fm2_ = fm2;
    fm3_ = fm3;
    fm4_ = fm4;
}

ui::Form* Tfm::ScreenFor(Destination destination) const {
    switch (destination) {
        case Destination::Level1:
            return fm1_;
        case Destination::Levels2To6:
            return fm2_;
        case Destination::Levels7And8:
            return fm3_;
        case Destination::Level9:
            return fm4_;
        default:
            return nullptr;
    }
}

void Tfm::FormCreate() {
    toolkit::SeedFromClock();
}

void Tfm::RadioButton1Click() {
    state_.RandomMode = false;
    state_.IncreasingMode = false;
    ui::SetTop(*ComboBox1, 96);
    ui::SetTop(*Button1, 96);
    Label2->hide();
    ComboBox1->show();
    Button1->show();
}

void Tfm::RadioButton2Click() {
    state_.RandomMode = false;
    state_.IncreasingMode = true;
    state_.SuccessCount = SuccessesPerLevel;
    ui::SetTop(*ComboBox1, 176);
    ui::SetTop(*Button1, 168);
    Label2->show();
    ComboBox1->show();
    Button1->show();
    state_.Level = 0;
}

void Tfm::RadioButton3Click() {
    Label2->hide();
    ComboBox1->hide();
    Button1->hide();
    state_.RandomMode = true;
    state_.IncreasingMode = false;
    Button1Click();
}

void Tfm::Button1Click() {
    const std::string levelText = ComboBox1->currentText().toStdString();
    if (!ChooseLevel(state_, levelText)) {
        ui::ShowError(*this, InvalidIntegerMessage(levelText));
        return;
    }
    const Destination destination = DestinationOf(state_.Level);
    if (destination == Destination::Congratulation) {
        ui::ShowMessage(*this, FinalCongratulation);
    } else if (ui::Form* screen = ScreenFor(destination)) {
        screen->Show();
    }
}

void Tfm::Button2Click() {
    close();
}

void Tfm::PrintSheetClick() {
    if (!fmFiche_) {
        fmFiche_ = std::make_unique<fiche::TfmFiche>();
    }
    fmFiche_->Show();
}

}  // namespace accueil
