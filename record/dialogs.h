#pragma once
// The small windows of the record: "Changer d'élève…" for rooms where
// pupils share one account, "Dossier de la classe…" where the teacher sets
// the folder the records go to, and "Bilan de la classe…", which writes the
// class report as "zorbelin bilan" does, the folder read on a thread of its
// own so that a busy record never freezes the dialog.

#include <QString>
#include <functional>
#include <string>
#include <string_view>
#include <variant>

#include "record/background_read.h"
#include "record/class_report.h"
#include "ui/form.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace record {

// A dialog of boxes that says in itself what is wrong with them.
class BoxesDialog : public ui::Form {
  public:
    using ui::Form::Form;

  protected:
    QLabel* AddProblemLabel(ui::Bounds at);
    void Refuse(std::string_view message);
    void Refuse(const QString& message);
    // Escape closes, Return in any of the boxes presses the button.
    void FinishBoxes(std::initializer_list<QLineEdit*> boxes, QWidget* submit);

  private:
    QLabel* problem_ = nullptr;
};

class PupilDialog : public BoxesDialog {
  public:
    // changed: the new name, once accepted; the dialog closes after it.
    explicit PupilDialog(std::function<void(const QString&)> changed);

    // The name in the box when the dialog opens.
    void SetName(const QString& name);

  private:
    void Change();

    std::function<void(const QString&)> changed_;
    QLineEdit* name_;
};

class ClassFolderDialog : public BoxesDialog {
  public:
    // changed: the folder, empty for none, once accepted.
    explicit ClassFolderDialog(std::function<void(const QString&)> changed);

    void SetFolder(const QString& folder);

  private:
    void Save();

    std::function<void(const QString&)> changed_;
    QLineEdit* folder_;
};

// The class folder read for a report, and the file the report goes to.
struct ClassRead {
    std::variant<ClassReport, std::string> report;
    QString output;
    ReportFormat format;
};

class ClassReportDialog : public BoxesDialog {
  public:
    ClassReportDialog();

    void SetFolder(const QString& folder);

    // A read of the class folder has not come back yet, the latest or an
    // older one; for whoever waits for the dialog to settle.
    bool Reading() const { return classRead_.Running(); }

  protected:
    // Closed while the folder is read: nothing is written.
    void closeEvent(QCloseEvent* event) override;

  private:
    void Save();
    void Write(const ClassRead& read);
    void ShowReading(bool reading);

    QLineEdit* folder_;
    QLineEdit* since_;
    QLineEdit* file_;
    QPushButton* save_;
    QLabel* reading_;
    // Last: its reads end before anything they show into goes.
    BackgroundRead<ClassRead> classRead_;
};

}  // namespace record
