#include "record/dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QShortcut>
#include <QStandardPaths>
#include <variant>

#include "record/class_report.h"
#include "record/report_files.h"
#include "ui/controls.h"
#include "ui/messages.h"
#include "ui/text.h"

namespace record {
namespace {

// As the worksheet's title: long enough for any name, short enough for a line.
constexpr qsizetype LongestName = 80;

QString ChooseFolderWithQt(QWidget& parent, const QString& current) {
    return QFileDialog::getExistingDirectory(&parent, QStringLiteral("Dossier de la classe"),
                                             current);
}

QString ChooseReportWithQt(QWidget& parent, const QString& current) {
    QString chosen =
        QFileDialog::getSaveFileName(&parent, QStringLiteral("Enregistrer le bilan"), current,
                                     QStringLiteral("Documents PDF (*.pdf);;Tableaux CSV (*.csv)"));
    if (!chosen.isEmpty() && QFileInfo(chosen).suffix().isEmpty()) {
        chosen += QStringLiteral(".pdf");
    }
    return chosen;
}

QString DefaultReportPath() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QDir folder(QDir(documents).exists() ? documents : QDir::homePath());
    return folder.filePath(QStringLiteral("bilan.pdf"));
}

// Asks with one of Qt's dialogs, starting from the path in the box; a dialog
// cancelled leaves the box as it was.
void Choose(QWidget& parent, QString (*chooser)(QWidget&, const QString&), QLineEdit& box) {
    const QString chosen = chooser(parent, box.text());
    if (!chosen.isEmpty()) {
        box.setText(chosen);
    }
}

}  // namespace

QLabel* BoxesDialog::AddProblemLabel(ui::Bounds at) {
    problem_ = ui::AddLabel(*this, {.name = "Problem", .at = at});
    problem_->setWordWrap(true);
    QPalette alarm = problem_->palette();
    alarm.setColor(QPalette::WindowText, Qt::darkRed);
    problem_->setPalette(alarm);
    return problem_;
}

void BoxesDialog::Refuse(std::string_view message) {
    Refuse(ui::FromUtf8(message));
}

void BoxesDialog::Refuse(const QString& message) {
    problem_->setText(message);
}

void BoxesDialog::FinishBoxes(std::initializer_list<QLineEdit*> boxes, QWidget* submit) {
    setWindowModality(Qt::ApplicationModal);
    for (QLineEdit* box : boxes) {
        ui::SubmitOnEnter(*box, *static_cast<QPushButton*>(submit));
    }
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, [this] { close(); });
}

PupilDialog::PupilDialog(std::function<void(const QString&)> changed)
    : BoxesDialog("fmEleve", {272, 200, 440, 220}, QStringLiteral("ZORBELIN Changer d'élève")),
      changed_(std::move(changed)) {
    ui::AddLabel(*this, {.name = "Label1",
                         .at = {16, 16, 390, 18},
                         .text = QStringLiteral("Le nom de l'élève qui s'entraîne :")});
    name_ = ui::AddEdit(*this, {.name = "Edit1",
                                .at = {16, 40, 390, 26},
                                .hint = QStringLiteral("Son travail est enregistré sous ce nom"),
                                .accessibleName = QStringLiteral("Nom de l'élève"),
                                .tabOrder = 0});
    AddProblemLabel({16, 72, 390, 36});
    QPushButton* change = ui::AddButton(*this,
                                        {.name = "Button1",
                                         .at = {216, 128, 97, 33},
                                         .text = QStringLiteral("Changer"),
                                         .tabOrder = 1},
                                        [this] { Change(); });
    ui::AddButton(*this,
                  {.name = "Button2",
                   .at = {320, 128, 89, 33},
                   .text = QStringLiteral("Annuler"),
                   .tabOrder = 2},
                  [this] { close(); });
    FinishBoxes({name_}, change);
}

void PupilDialog::SetName(const QString& name) {
    name_->setText(name);
    name_->selectAll();
    name_->setFocus();
    Refuse(QString());
}

void PupilDialog::Change() {
    const QString name = name_->text().trimmed();
    if (name.isEmpty()) {
        Refuse(QStringLiteral("Écrivez le nom de l'élève."));
        return;
    }
    if (name.size() > LongestName) {
        Refuse(QStringLiteral("Le nom tient en %1 caractères au plus.").arg(LongestName));
        return;
    }
    Refuse(QString());
    changed_(name);
    close();
}

ClassFolderDialog::ClassFolderDialog(std::function<void(const QString&)> changed)
    : BoxesDialog("fmClasse", {272, 200, 490, 250},
                  QStringLiteral("ZORBELIN Dossier de la classe")),
      changed_(std::move(changed)) {
    QLabel* about = ui::AddLabel(
        *this, {.name = "Label1",
                .at = {16, 12, 441, 40},
                .text = QStringLiteral("Le dossier où ZORBELIN enregistre le travail de chaque "
                                       "élève (vide : le dossier personnel de l'élève) :")});
    about->setWordWrap(true);
    folder_ = ui::AddEdit(*this, {.name = "Edit1",
                                  .at = {16, 58, 345, 26},
                                  .hint = QStringLiteral("Un dossier partagé de la classe, où "
                                                         "chaque élève a son fichier"),
                                  .accessibleName = QStringLiteral("Dossier de la classe"),
                                  .tabOrder = 0});
    ui::AddButton(*this,
                  {.name = "Button1",
                   .at = {368, 56, 89, 30},
                   .text = QStringLiteral("Choisir…"),
                   .tabOrder = 1},
                  [this] { Choose(*this, ChooseFolderWithQt, *folder_); });
    AddProblemLabel({16, 92, 441, 40});
    QPushButton* save = ui::AddButton(*this,
                                      {.name = "Button2",
                                       .at = {264, 160, 97, 33},
                                       .text = QStringLiteral("Enregistrer"),
                                       .tabOrder = 2},
                                      [this] { Save(); });
    ui::AddButton(*this,
                  {.name = "Button3",
                   .at = {368, 160, 89, 33},
                   .text = QStringLiteral("Annuler"),
                   .tabOrder = 3},
                  [this] { close(); });
    FinishBoxes({folder_}, save);
}

void ClassFolderDialog::SetFolder(const QString& folder) {
    folder_->setText(folder);
    folder_->setFocus();
    Refuse(QString());
}

void ClassFolderDialog::Save() {
    const QString folder = folder_->text().trimmed();
    if (!folder.isEmpty() && !QFileInfo(folder).isDir()) {
        Refuse(QStringLiteral("Le dossier « %1 » n'existe pas.").arg(folder));
        return;
    }
    Refuse(QString());
    changed_(folder.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(folder).absoluteFilePath()));
    close();
}

ClassReportDialog::ClassReportDialog()
    : BoxesDialog("fmBilanClasse", {272, 180, 490, 330},
                  QStringLiteral("ZORBELIN Bilan de la classe")),
      classRead_([this](const ClassRead& read) { Write(read); }) {
    ui::AddLabel(*this, {.name = "Label1",
                         .at = {16, 16, 441, 18},
                         .text = QStringLiteral("Dossier de la classe :")});
    folder_ =
        ui::AddEdit(*this, {.name = "Edit1",
                            .at = {16, 38, 345, 26},
                            .hint = QStringLiteral("Le dossier où sont les bilans des élèves"),
                            .accessibleName = QStringLiteral("Dossier de la classe"),
                            .tabOrder = 0});
    ui::AddButton(*this,
                  {.name = "Button1",
                   .at = {368, 36, 89, 30},
                   .text = QStringLiteral("Choisir…"),
                   .tabOrder = 1},
                  [this] { Choose(*this, ChooseFolderWithQt, *folder_); });
    ui::AddLabel(*this, {.name = "Label2",
                         .at = {16, 80, 200, 18},
                         .text = QStringLiteral("Depuis le (AAAA-MM-JJ) :")});
    since_ = ui::AddEdit(*this, {.name = "Edit2",
                                 .at = {224, 76, 137, 26},
                                 .hint = QStringLiteral("Vide : tout le travail enregistré"),
                                 .accessibleName = QStringLiteral("Depuis le"),
                                 .tabOrder = 2});
    ui::AddLabel(*this, {.name = "Label3",
                         .at = {16, 116, 441, 18},
                         .text = QStringLiteral("Fichier du bilan (.pdf ou .csv) :")});
    file_ =
        ui::AddEdit(*this, {.name = "Edit3",
                            .at = {16, 138, 345, 26},
                            .text = DefaultReportPath(),
                            .hint = QStringLiteral("Un PDF à imprimer, ou un CSV pour un tableur"),
                            .accessibleName = QStringLiteral("Fichier du bilan"),
                            .tabOrder = 3});
    ui::AddButton(*this,
                  {.name = "Button2",
                   .at = {368, 136, 89, 30},
                   .text = QStringLiteral("Choisir…"),
                   .tabOrder = 4},
                  [this] { Choose(*this, ChooseReportWithQt, *file_); });
    AddProblemLabel({16, 172, 441, 56});
    reading_ = ui::AddLabel(*this, {.name = "Label4", .at = {16, 247, 240, 20}});
    save_ = ui::AddButton(*this,
                          {.name = "Button3",
                           .at = {264, 240, 97, 33},
                           .text = QStringLiteral("Enregistrer"),
                           .tabOrder = 5},
                          [this] { Save(); });
    ui::AddButton(*this,
                  {.name = "Button4",
                   .at = {368, 240, 89, 33},
                   .text = QStringLiteral("Annuler"),
                   .tabOrder = 6},
                  [this] { close(); });
    FinishBoxes({folder_, since_, file_}, save_);
}

void ClassReportDialog::SetFolder(const QString& folder) {
    if (folder_->text().isEmpty()) {
        folder_->setText(folder);
    }
    folder_->setFocus();
}

void ClassReportDialog::closeEvent(QCloseEvent* event) {
    classRead_.Drop();
    ShowReading(false);
    BoxesDialog::closeEvent(event);
}

void ClassReportDialog::ShowReading(bool reading) {
    save_->setEnabled(!reading);
    reading_->setText(reading ? QStringLiteral("Lecture des bilans…") : QString());
}

// Reads the folder, or says in the dialog what is wrong with the boxes and
// reads nothing, as "zorbelin bilan" would.
void ClassReportDialog::Save() {
    const std::string folder = ui::TextOf(*folder_);
    if (folder.empty()) {
        Refuse(QStringLiteral("Donnez le dossier de la classe."));
        return;
    }
    const std::string sinceText = since_->text().trimmed().toStdString();
    Time since = 0;
    if (!sinceText.empty()) {
        const std::optional<Time> day = ReadDay(sinceText);
        if (!day) {
            Refuse(BadDayMessage(sinceText));
            return;
        }
        since = *day;
    }
    const std::string output = ui::TextOf(*file_);
    const std::optional<ReportFormat> format = FormatOf(output);
    if (!format) {
        Refuse(BadOutputMessage(output));
        return;
    }
    Refuse(QString());
    ShowReading(true);
    // The file named now is the one written, whatever the boxes say by then.
    classRead_.Start([folder, since, sinceText, output = file_->text(), format = *format] {
        return ClassRead{ReadClass(folder, since, sinceText), output, format};
    });
}

// Writes the report and closes, naming the files left out, or says in the
// dialog why nothing was written.
void ClassReportDialog::Write(const ClassRead& read) {
    ShowReading(false);
    if (const auto* message = std::get_if<std::string>(&read.report)) {
        Refuse(*message);
        return;
    }
    const ClassReport& report = std::get<ClassReport>(read.report);
    if (const std::optional<QString> problem = WriteReport(report, read.format, read.output)) {
        Refuse(*problem);
        return;
    }
    std::string said =
        "Bilan enregistré : " + WrittenFiles(read.output.toStdString(), read.format) + " (" +
        CountText(report) + ").";
    for (const LeftOut& file : report.leftOut) {
        said += '\n';
        said += LeftOutSentence(file);
    }
    ui::ShowMessage(*this, said);
    close();
}

}  // namespace record
