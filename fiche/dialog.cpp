#include "fiche/dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QShortcut>
#include <QStandardPaths>
#include <optional>
#include <string>
#include <variant>

#include "fiche/pdf.h"
#include "fiche/worksheet.h"
#include "ui/controls.h"
#include "ui/messages.h"
#include "ui/text.h"

namespace fiche {
namespace {

// In the teacher's documents, or at home where there is no such folder.
QString DefaultPath() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QDir folder(QDir(documents).exists() ? documents : QDir::homePath());
    return folder.filePath(QStringLiteral("fiche.pdf"));
}

QString ChooseWithQt(QWidget& parent, const QString& current) {
    QString chosen = QFileDialog::getSaveFileName(&parent, QStringLiteral("Enregistrer la fiche"),
                                                  current, QStringLiteral("Documents PDF (*.pdf)"));
    // Qt's own dialog adds no suffix to a bare name.
    if (!chosen.isEmpty() && QFileInfo(chosen).suffix().isEmpty()) {
        chosen += QStringLiteral(".pdf");
    }
    return chosen;
}

}  // namespace

WorksheetDialog::WorksheetDialog()
    : ui::Form("fmFiche", {272, 180, 490, 350}, QStringLiteral("ZORBELIN Fiche d'exercices")),
      chooseFile_(ChooseWithQt) {
    // The home window and the level windows wait while the sheet is asked for.
    setWindowModality(Qt::ApplicationModal);

    const auto label = [this](const char* name, ui::Bounds at, const QString& text) {
        return ui::AddLabel(*this, {.name = name, .at = at, .text = text});
    };
    const auto edit = [this](const char* name, ui::Bounds at, const QString& text,
                             const QString& hint, int tabOrder) {
        return ui::AddEdit(
            *this, {.name = name, .at = at, .text = text, .hint = hint, .tabOrder = tabOrder});
    };

    QLabel* levelsLabel =
        label("Label1", {16, 20, 200, 18}, QStringLiteral("Niveaux (5 ; 1,4,9 ; 2-6) :"));
    levels_ =
        edit("Edit1", {224, 16, 233, 26}, ui::FromUtf8(DefaultLevels),
             QStringLiteral("Un niveau (5), une liste (1,4,9) ou une suite (2-6), de 1 à 9"), 0);
    QLabel* countLabel =
        label("Label2", {16, 56, 200, 18}, QStringLiteral("Nombre d'exercices (1 à 60) :"));
    count_ = edit("Edit2", {224, 52, 57, 26}, ui::FromUtf8(DefaultCount),
                  QStringLiteral("Le nombre d'exercices de la fiche, de 1 à 60"), 1);
    QLabel* titleLabel = label("Label3", {16, 92, 200, 18}, QStringLiteral("Titre :"));
    title_ = edit("Edit3", {224, 88, 233, 26}, ui::FromUtf8(DefaultTitle),
                  QStringLiteral("Le titre en tête de la fiche, 80 caractères au plus"), 2);
    QLabel* seedLabel =
        label("Label4", {16, 128, 200, 18}, QStringLiteral("Graine (vide : au hasard) :"));
    seed_ = edit("Edit4", {224, 124, 113, 26}, QString(),
                 QStringLiteral("La graine imprimée sur une fiche la refait à l'identique ; "
                                "laissez vide pour une fiche nouvelle"),
                 3);
    QLabel* fileLabel = label("Label5", {16, 164, 200, 18}, QStringLiteral("Fichier PDF :"));
    file_ = edit("Edit5", {16, 186, 345, 26}, DefaultPath(),
                 QStringLiteral("Le fichier où enregistrer la fiche"), 4);
    ui::AddButton(*this,
                  {.name = "Button1",
                   .at = {368, 184, 89, 30},
                   .text = QStringLiteral("Choisir…"),
                   .tabOrder = 5},
                  [this] { ChooseFile(); });
    problem_ = label("Label6", {16, 218, 441, 40}, QString());
    problem_->setWordWrap(true);
    // Shown with something to say: an empty label would be read out as nothing.
    problem_->hide();
    QPalette alarm = problem_->palette();
    alarm.setColor(QPalette::WindowText, Qt::darkRed);
    problem_->setPalette(alarm);
    save_ = ui::AddButton(*this,
                          {.name = "Button2",
                           .at = {264, 266, 97, 33},
                           .text = QStringLiteral("Enregistrer"),
                           .tabOrder = 6},
                          [this] { Save(); });
    ui::AddButton(*this,
                  {.name = "Button3",
                   .at = {368, 266, 89, 33},
                   .text = QStringLiteral("Annuler"),
                   .tabOrder = 7},
                  [this] { close(); });

    // A screen reader names each box by the label in front of it.
    for (const auto& [named, box] : {std::pair{levelsLabel, levels_},
                                     {countLabel, count_},
                                     {titleLabel, title_},
                                     {seedLabel, seed_},
                                     {fileLabel, file_}}) {
        named->setBuddy(box);
    }
    for (QLineEdit* box : {levels_, count_, title_, seed_, file_}) {
        ui::SubmitOnEnter(*box, *save_);
    }
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, [this] { close(); });
    levels_->setFocus();
}

void WorksheetDialog::ChooseFile() {
    const QString chosen = chooseFile_(*this, file_->text());
    if (!chosen.isEmpty()) {
        file_->setText(chosen);
    }
}

// Writes the sheet and closes, or says in the dialog what is wrong and writes nothing.
void WorksheetDialog::Save() {
    const RequestTexts typed = {.levels = ui::TextOf(*levels_),
                                .count = ui::TextOf(*count_),
                                .seed = ui::TextOf(*seed_),
                                .title = ui::TextOf(*title_)};
    const std::variant<Request, std::string_view> read = ReadRequest(typed, NewSeed());
    if (const auto* message = std::get_if<std::string_view>(&read)) {
        Refuse(*message);
        return;
    }
    const Request& request = std::get<Request>(read);
    const QString path = file_->text();
    if (const std::optional<QString> problem = WritePdf(MakeWorksheet(request), path)) {
        Refuse(problem->toStdString());
        return;
    }
    problem_->clear();
    problem_->hide();
    ui::ShowMessage(*this, "Fiche enregistrée : " + path.toStdString() + " (graine " +
                               std::to_string(request.seed) + ").");
    close();
}

void WorksheetDialog::Refuse(std::string_view message) {
    problem_->setText(ui::FromUtf8(message));
    problem_->show();
}

}  // namespace fiche
