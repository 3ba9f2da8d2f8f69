#include "accueil/home_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "accueil/screen_rules.h"
#include "toolkit/draw.h"
#include "ui/controls.h"
#include "ui/messages.h"

namespace accueil {

HomeWindow::HomeWindow(Actions actions)
    : ui::Form("fm", {200, 169, 634, 310}, QStringLiteral("ZORBELIN Accueil"), OnClose::EndProgram),
      actions_(std::move(actions)) {
    toolkit::SeedFromClock();
    ui::AddLabel(*this, {.name = "Label1",
                         .at = {32, 40, 570, 18},
                         .text = QStringLiteral("Vous allez devoir factoriser des expressions "
                                                "littérales. Choisissez votre mode "
                                                "d'entraînement :")});
    // Just above the level box where "Niveaux croissants" moves it, clear of
    // the box and of "Lancer".
    startingLevel_ = ui::AddLabel(*this, {.name = "Label2",
                                          .at = {320, 148, 104, 18},
                                          .text = QStringLiteral("Niveau de départ"),
                                          .visible = false});
    levelBox_ = ui::AddComboBox(*this,
                                {.name = "ComboBox1",
                                 .at = {320, 64, 49, 26},
                                 .text = QStringLiteral("1"),
                                 // Its label shows in one mode only.
                                 .accessibleName = QStringLiteral("Niveau"),
                                 .visible = false,
                                 .tabOrder = 0},
                                {"1", "2", "3", "4", "5", "6", "7", "8", "9"});
    QRadioButton* levelOfChoice = ui::AddRadioButton(*this,
                                                     {.name = "RadioButton1",
                                                      .at = {152, 72, 121, 17},
                                                      .text = QStringLiteral("Niveau au choix"),
                                                      .tabOrder = 1},
                                                     [this] { ChooseLevelOfChoice(); });
    ui::AddRadioButton(*this,
                       {.name = "RadioButton2",
                        .at = {152, 152, 145, 17},
                        .text = QStringLiteral("Niveaux croissants"),
                        .tabOrder = 2},
                       [this] { ChooseIncreasingLevels(); });
    ui::AddRadioButton(*this,
                       {.name = "RadioButton3",
                        .at = {152, 112, 137, 17},
                        .text = QStringLiteral("Niveaux aléatoires"),
                        .tabOrder = 3},
                       [this] { ChooseRandomLevels(); });
    launch_ = ui::AddButton(*this,
                            {.name = "Button1",
                             .at = {392, 64, 89, 33},
                             .text = QStringLiteral("Lancer"),
                             .visible = false,
                             .tabOrder = 4},
                            [this] { Launch(); });
    ui::AddButton(*this,
                  {.name = "Button2",
                   .at = {528, 232, 89, 33},
                   .text = QStringLiteral("Quitter"),
                   .tabOrder = 5},
                  [this] { close(); });
    // Return in the level box launches, and the first key a pupil presses
    // chooses a mode rather than quitting.
    ui::SubmitOnEnter(*levelBox_->lineEdit(), *launch_);
    levelOfChoice->setFocus();

    // The menu of a right click on the window, each entry with its shortcut:
    // the designed controls stay as they are. Ctrl+P opens the worksheet
    // dialog, Ctrl+B the pupil's own record.
    AddMenuEntry("PrintSheet", QStringLiteral("Imprimer une fiche d'exercices…"),
                 QKeySequence::Print, actions_.printWorksheet);
    AddMenuEntry("OwnReport", QStringLiteral("Mon bilan"), QKeySequence(Qt::CTRL | Qt::Key_B),
                 actions_.showOwnReport);
    AddMenuEntry("ChangePupil", QStringLiteral("Changer d'élève…"), {}, actions_.changePupil);
    AddMenuEntry("ClassReport", QStringLiteral("Bilan de la classe…"), {},
                 actions_.writeClassReport);
    AddMenuEntry("ClassFolder", QStringLiteral("Dossier de la classe…"), {},
                 actions_.chooseClassFolder);
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

void HomeWindow::AddMenuEntry(const char* name, const QString& text, const QKeySequence& shortcut,
                              const std::function<void()>& run) {
    auto* entry = new QAction(text, this);
    entry->setObjectName(QString::fromLatin1(name));
    entry->setShortcut(shortcut);
    connect(entry, &QAction::triggered, this, [&run] {
        if (run) {
            run();
        }
    });
    addAction(entry);
}

void HomeWindow::ChooseLevelOfChoice() {
    state_.RandomMode = false;
    state_.IncreasingMode = false;
    ui::SetTop(*levelBox_, 96);
    ui::SetTop(*launch_, 96);
    startingLevel_->hide();
    levelBox_->show();
    launch_->show();
}

void HomeWindow::ChooseIncreasingLevels() {
    state_.RandomMode = false;
    state_.IncreasingMode = true;
    state_.SuccessCount = SuccessesPerLevel;
    ui::SetTop(*levelBox_, 176);
    ui::SetTop(*launch_, 168);
    startingLevel_->show();
    levelBox_->show();
    launch_->show();
    state_.Level = 0;
}

void HomeWindow::ChooseRandomLevels() {
    startingLevel_->hide();
    levelBox_->hide();
    launch_->hide();
    state_.RandomMode = true;
    state_.IncreasingMode = false;
    Launch();
}

void HomeWindow::Launch() {
    const LaunchOutcome outcome = accueil::Launch(state_, levelBox_->currentText().toStdString());
    switch (outcome.then) {
        case LaunchOutcome::Then::Refuse:
            ui::ShowError(*this, outcome.message);
            break;
        case LaunchOutcome::Then::Congratulate:
            ui::ShowMessage(*this, outcome.message);
            break;
        case LaunchOutcome::Then::Show:
            if (actions_.showLevelWindow) {
                actions_.showLevelWindow(*outcome.screen);
            }
            break;
        case LaunchOutcome::Then::StayHome:
            break;
    }
}

void HomeWindow::closeEvent(QCloseEvent* event) {
    if (actions_.leaving) {
        actions_.leaving();
    }
    ui::Form::closeEvent(event);
}

}  // namespace accueil
