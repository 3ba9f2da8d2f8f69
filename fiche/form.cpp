#include "fiche/form.h"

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

TfmFiche::TfmFiche()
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

    Label1 = label("Label1", {16, 20, 200, 18}, QStringLiteral("Niveaux (5 ; 1,4,9 ; 2-6) :"));
    Edit1 =
        edit("Edit1", {224, 16, 233, 26}, ui::FromUtf8(DefaultLevels),
             QStringLiteral("Un niveau (5), une liste (1,4,9) ou une suite (2-6), de 1 à 9"), 0);
    Label2 = label("Label2", {16, 56, 200, 18}, QStringLiteral("Nombre d'exercices (1 à 60) :"));
    Edit2 = edit("Edit2", {224, 52, 57, 26}, ui::FromUtf8(DefaultCount),
                 QStringLiteral("Le nombre d'exercices de la fiche, de 1 à 60"), 1);
    Label3 = label("Label3", {16, 92, 200, 18}, QStringLiteral("Titre :"));
    Edit3 = edit("Edit3", {224, 88, 233, 26}, ui::FromUtf8(DefaultTitle),
                 QStringLiteral("Le titre en tête de la fiche, 80 caractères au plus"), 2);
    Label4 = label("Label4", {16, 128, 200, 18}, QStringLiteral("Graine (vide : au hasard) :"));
    Edit4 = edit("Edit4", {224, 124, 113, 26}, QString(),
                 QStringLiteral("La graine imprimée sur une fiche la refait à l'identique ; "
                                "laissez vide pour une fiche nouvelle"),
                 3);
    Label5 = label("Label5", {16, 164, 200, 18}, QStringLiteral("Fichier PDF :"));
    Edit5 = edit("Edit5", {16, 186, 345, 26}, DefaultPath(),
                 QStringLiteral("Le fichier où enregistrer la fiche"), 4);
    Button1 = ui::AddButton(*this,
                            {.name = "Button1",
                             .at = {368, 184, 89, 30},
                             .text = QStringLiteral("Choisir…"),
                             .tabOrder = 5},
                            [this] { Button1Click(); });
    Label6 = label("Label6", {16, 218, 441, 40}, QString());
    Label6->setWordWrap(true);
    QPalette alarm = Label6->palette();
    alarm.setColor(QPalette::WindowText, Qt::darkRed);
    Label6->setPalette(alarm);
    Button2 = ui::AddButton(*this,
                            {.name = "Button2",
                             .at = {264, 266, 97, 33},
                             .text = QStringLiteral("Enregistrer"),
                             .tabOrder = 6},
                            [this] { Button2Click(); });
    Button3 = ui::AddButton(*this,
                            {.name = "Button3",
                             .at = {368, 266, 89, 33},
                             .text = QStringLiteral("Annuler"),
                             .tabOrder = 7},
                            [this] { close(); });

    for (QLineEdit* box : {Edit1, Edit2, Edit3, Edit4, Edit5}) {
        ui::SubmitOnEnter(*box, *Button2);
    }
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, [this] { close(); });
    Edit1->setFocus();
}

void TfmFiche::Button1Click() {
    const QString chosen = chooseFile_(*this, Edit5->text());
    if (!chosen.isEmpty()) {
        Edit5->setText(chosen);
    }
}

// Writes the sheet and closes, or says in the dialog what is wrong and writes nothing.
void TfmFiche::Button2Click() {
    const RequestTexts typed = {.levels = ui::TextOf(*Edit1),
                                .count = ui::TextOf(*Edit2),
                                .seed = ui::TextOf(*Edit4),
                                .title = ui::TextOf(*Edit3)};
    const std::variant<Request, std::string_view> read = ReadRequest(typed, NewSeed());
    if (const auto* message = std::get_if<std::string_view>(&read)) {
        Refuse(*message);
        return;
    }
    const Request& request = std::get<Request>(read);
    const QString path = Edit5->text();
    if (const std::optional<QString> problem = WritePdf(MakeWorksheet(request), path)) {
        Refuse(problem->toStdString());
        return;
    }
    Label6->clear();
    ui::ShowMessage(*this, "Fiche enregistrée : " + path.toStdString() + " (graine " +
                               std::to_string(request.seed) + ").");
    close();
}

void TfmFiche::Refuse(std::string_view message) {
    Label6->setText(ui::FromUtf8(message));
}

}  // namespace fiche
