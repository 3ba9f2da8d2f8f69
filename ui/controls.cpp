#include "ui/controls.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

#include "ui/fonts.h"
#include "ui/text.h"

namespace ui {
namespace {

template <typename Widget>
Widget* Place(Form& form, const Control& control) {
    auto* widget = new Widget(&form);
    widget->setObjectName(QString::fromLatin1(control.name));
    widget->setGeometry(control.at.left, control.at.top, control.at.width, control.at.height);
    if (control.font) {
        widget->setFont(*control.font);
    }
    if (!control.hint.isEmpty()) {
        widget->setToolTip(control.hint);
        widget->setAccessibleDescription(control.hint);
    }
    if (!control.accessibleName.isEmpty()) {
        widget->setAccessibleName(control.accessibleName);
    }
    if (control.tabOrder >= 0) {
        form.SetTabOrder(control.tabOrder, widget);
    }
    widget->setVisible(control.visible);
    return widget;
}

// One of a set of radio buttons of which one at most is selected, each a Tab
// stop of its own. Qt lets Tab reach only the selected button of a set it
// keeps exclusive, so the buttons of a form keep their exclusivity here.
class ExclusiveRadioButton final : public QRadioButton {
    Q_OBJECT

  public:
    explicit ExclusiveRadioButton(QWidget* parent);

  protected:
    // A click on the selected button leaves it selected and changes nothing.
    void nextCheckState() override { setChecked(true); }

  private:
    void ClearOthers() {
        for (auto* other :
             parentWidget()->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (other != this) {
                other->setChecked(false);
            }
        }
    }
};

// What a screen reader is told of an ExclusiveRadioButton. Qt's own takes a
// checkable button for a check box unless Qt keeps it exclusive, so a pupil
// would hear "case à cocher" and expect to tick several modes. Qt announces
// the change of its checked state itself.
class ExclusiveRadioButtonAccessible final : public QAccessibleWidget {
  public:
    explicit ExclusiveRadioButtonAccessible(ExclusiveRadioButton* button)
        : QAccessibleWidget(button, QAccessible::RadioButton) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = Button().isChecked();
        state.pressed = Button().isDown();
        return state;
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name && Button().accessibleName().isEmpty()) {
            // The caption as shown: a lone "&" marks a keyboard shortcut.
            static const QRegularExpression shortcutMark(QStringLiteral("&(.)"));
            return QString(Button().text()).replace(shortcutMark, QStringLiteral("\\1"));
        }
        return QAccessibleWidget::text(kind);
    }

    QStringList actionNames() const override {
        QStringList names;
        if (Button().isEnabled()) {
            names << toggleAction();
        }
        return names << QAccessibleWidget::actionNames();
    }

    // Selects as a click does, so a screen reader cannot clear the selected
    // mode either.
    void doAction(const QString& action) override {
        if (action == toggleAction() || action == pressAction()) {
            if (Button().isEnabled()) {
                Button().click();
            }
            return;
        }
        QAccessibleWidget::doAction(action);
    }

  private:
    QAbstractButton& Button() const { return *static_cast<QAbstractButton*>(widget()); }
};

QAccessibleInterface* AccessibleRadioButton(const QString& className, QObject* object) {
    if (className == QLatin1String(ExclusiveRadioButton::staticMetaObject.className())) {
        // Owned by Qt's accessibility cache, which drops it with the button.
        return new ExclusiveRadioButtonAccessible(static_cast<ExclusiveRadioButton*>(object));
    }
    return nullptr;
}

ExclusiveRadioButton::ExclusiveRadioButton(QWidget* parent) : QRadioButton(parent) {
    // Asked for this class's own name, before Qt's factory is asked for
    // QRadioButton's.
    [[maybe_unused]] static const bool accessible =
        (QAccessible::installFactory(AccessibleRadioButton), true);
    setAutoExclusive(false);
    // Connected first, so the others are cleared before any handler runs.
    connect(this, &QRadioButton::toggled, this, [this](bool selected) {
        if (selected) {
            ClearOthers();
        }
    });
}

}  // namespace

QLabel* AddLabel(Form& form, const Control& control) {
    auto* label = Place<QLabel>(form, control);
    label->setTextFormat(Qt::PlainText);
    label->setText(control.text);
    return label;
}

QLineEdit* AddEdit(Form& form, const Control& control) {
    auto* edit = Place<QLineEdit>(form, control);
    edit->setText(control.text);
    return edit;
}

QPushButton* AddButton(Form& form, const Control& control, std::function<void()> onClick) {
    auto* button = Place<QPushButton>(form, control);
    button->setText(control.text);
    // Return presses the focused button, as Space does.
    button->setAutoDefault(true);
    if (onClick) {
        QObject::connect(button, &QPushButton::clicked, &form, std::move(onClick));
    }
    return button;
}

QRadioButton* AddRadioButton(Form& form, const Control& control, std::function<void()> onSelected) {
    QRadioButton* radio = Place<ExclusiveRadioButton>(form, control);
    radio->setText(control.text);
    QObject::connect(radio, &QRadioButton::toggled, &form,
                     [onSelected = std::move(onSelected)](bool selected) {
                         if (selected) {
                             onSelected();
                         }
                     });
    return radio;
}

QComboBox* AddComboBox(Form& form, const Control& control, const QStringList& items) {
    auto* combo = Place<QComboBox>(form, control);
    // Editable through its own line edit: setEditable(true) would also make
    // the drop-down list now, with its view and scroll bars, which Qt
    // otherwise makes the first time the list opens.
    combo->setLineEdit(new QLineEdit(combo));
    // What is typed is read as it stands: never completed, never added to the list.
    combo->setCompleter(nullptr);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(items);
    combo->setEditText(control.text);
    // On Linux Qt names an editable combo box by the text it holds, and shows
    // a screen reader the line edit inside, which has the focus, unnamed: the
    // line edit answers to the combo box's name.
    combo->lineEdit()->setAccessibleName(combo->accessibleName());
    return combo;
}

QLineEdit* AddAnswerBox(Form& form, const char* name, Bounds at, int tabOrder) {
    return AddEdit(
        form,
        {.name = name, .at = at, .font = AnswerFont(), .visible = false, .tabOrder = tabOrder});
}

QLabel* AddRowLabel(Form& form, const char* name, Bounds at, const QString& text,
                    const QFont& font) {
    return AddLabel(form, {.name = name, .at = at, .text = text, .font = font, .visible = false});
}

QPushButton* AddValidateButton(Form& form, const char* name, Bounds at, int tabOrder) {
    return AddButton(form,
                     {.name = name,
                      .at = at,
                      .text = QStringLiteral("Valider"),
                      .visible = false,
                      .tabOrder = tabOrder},
                     {});
}

void SetAutoSizedText(QLabel& label, std::string_view text) {
    label.setText(FromUtf8(text));
    label.adjustSize();
}

std::string TextOf(const QLineEdit& edit) {
    return edit.text().toStdString();
}

void SetTop(QWidget& control, int top) {
    control.move(control.x(), top);
}

void SetLeft(QWidget& control, int left) {
    control.move(left, control.y());
}

void SubmitOnEnter(QLineEdit& edit, QPushButton& button) {
    QObject::connect(&edit, &QLineEdit::returnPressed, &button, [&button] {
        if (button.isVisible()) {
            button.click();
        }
    });
}

}  // namespace ui

#include "controls.moc"
