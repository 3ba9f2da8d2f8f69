#pragma once
// Controls placed on a form at designed positions, under their designer names.

#include <QFont>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <string_view>

#include "ui/form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {

struct Control {
    const char* name;  // the designer name, kept as the object name
    Bounds at;
    QString text = {};               // caption or text
    QString hint = {};               // shown while the mouse rests on the control, and read out
    QString accessibleName = {};     // read out for a control whose text does not name it
    std::optional<QFont> font = {};  // the form's font when none is given
    bool visible = true;
    int tabOrder = -1;  // none for controls that take no focus
};

QLabel* AddLabel(Form& form, const Control& control);
QLineEdit* AddEdit(Form& form, const Control& control);
// onClick may be empty, for a button wired later.
QPushButton* AddButton(Form& form, const Control& control, std::function<void()> onClick);
// One of the form's radio buttons, of which one at most is selected; Tab
// stops at each. onSelected runs when the button becomes selected, and only
// then.
QRadioButton* AddRadioButton(Form& form, const Control& control, std::function<void()> onSelected);
// A drop-down list whose text can also be typed.
QComboBox* AddComboBox(Form& form, const Control& control, const QStringList& items);

// The parts of an exercise row, hidden until the row opens: an answer box in
// the answer font, a label ("=", "[", "x"…), and a "Valider" button.
QLineEdit* AddAnswerBox(Form& form, const char* name, Bounds at, int tabOrder);
QLabel* AddRowLabel(Form& form, const char* name, Bounds at, const QString& text,
                    const QFont& font);
// The button is wired by the row it closes.
QPushButton* AddValidateButton(Form& form, const char* name, Bounds at, int tabOrder);

// Sets a label's text and fits the label to it.
void SetAutoSizedText(QLabel& label, std::string_view text);
// The text of a box, as UTF-8.
std::string TextOf(const QLineEdit& edit);
void SetTop(QWidget& control, int top);
void SetLeft(QWidget& control, int left);
// Pressing Enter in the box clicks the button, while it is visible.
void SubmitOnEnter(QLineEdit& edit, QPushButton& button);

}  // namespace ui
