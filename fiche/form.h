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

class TfmFiche : public ui::Form {
  public:
    TfmFiche();

    // Qt's save dialog unless replaced, as tests do.
    void SetFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }

  private:
    void Button1Click();
    void Button2Click();
    void Refuse(std::string_view message);

    FileChooser chooseFile_;

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;  // what is wrong, in the dialog itself
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    QLineEdit* Edit5;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
};

}  // namespace fiche
