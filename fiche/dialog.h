#pragma once
// The worksheet dialog the home window opens for teachers: levels, number,
// title, seed and file, then the PDF written there.

#include <QString>
#include <functional>
#include <string_view>
#include <utility>

#include "ui/form.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace fiche {

// Asks the teacher for the file to write, starting from the one in the box;
// an empty answer leaves the box as it was.
using FileChooser = std::function<QString(QWidget& parent, const QString& current)>;

class WorksheetDialog : public ui::Form {
  public:
    WorksheetDialog();

    // Qt's save dialog unless replaced, as tests do.
    void SetFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }

  private:
    void ChooseFile();
    // Writes the sheet and closes, or says in the dialog what is wrong and
    // writes nothing.
    void Save();
    void Refuse(std::string_view message);

    FileChooser chooseFile_;

    QLineEdit* levels_;
    QLineEdit* count_;
    QLineEdit* title_;
    QLineEdit* seed_;
    QLineEdit* file_;
    QLabel* problem_;  // what is wrong, in the dialog itself
    QPushButton* save_;
};

}  // namespace fiche
