#pragma once
// Driving the real windows in tests as a pupil would: by the designer names
// of their controls, and only through what is visible.

#include <QLineEdit>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "ui/form.h"

namespace testing {

// Stands in for a level window: counts the times it appears.
class StubScreen : public ui::Form {
  public:
    explicit StubScreen(const char* name) : ui::Form(name, {192, 114, 696, 480}, name) {}
    int shows = 0;

  protected:
    void OnShowing() override { ++shows; }
};

// The control of that designer name; the test aborts when the form has none.
template <typename Control = QWidget>
Control* Find(const QWidget& form, const char* name) {
    auto* control = form.findChild<Control*>(QString::fromLatin1(name));
    if (!control) {
        qFatal("no control named %s in %s", name, qPrintable(form.objectName()));
    }
    return control;
}

// Clicks the button, or selects the radio button, with the mouse; false, with
// a warning, when it is not visible, since a pupil could not click it.
[[nodiscard]] bool Click(const QWidget& form, const char* name);
// Replaces the text of a visible box by typing; false when it is hidden.
[[nodiscard]] bool Type(const QWidget& form, const char* name, const QString& text);
// Replaces the text of a visible box by pasting it with Ctrl+V, as a pupil
// brings in what no key types; false when the box is hidden.
[[nodiscard]] bool Paste(const QWidget& form, const char* name, const QString& text);
// Types each text into the box of the same place in names.
[[nodiscard]] bool TypeRow(const QWidget& form, const QStringList& names, const QStringList& texts);

// A table of where a window's controls stand and how they are written: call
// LayoutColumns in the _data function and LayoutRow for each control, then
// CompareLayout in the test, which compares the row's control with it.
void LayoutColumns();
void LayoutRow(const char* name, QRect bounds, const QString& hint, int pixelSize, bool italic);
void CompareLayout(const QWidget& form);

// The designer names of the visible controls among those given.
QStringList VisibleAmong(const QWidget& form, const QStringList& names);
QString TextOf(const QWidget& form, const char* name);
// The designer names met by pressing Tab from the control, which comes first,
// up to count names; parts of a control, which have no name, are passed over.
QStringList TabCycle(const QWidget& form, const char* from, int count);
// The name of the control that has the keyboard focus, as a pupil's next key
// finds it; empty when none has it.
QString FocusName();
// Presses a key, or types a text, where the keyboard focus is.
void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void TypeKeys(const QString& text);
// The controls the focus lands on, pressing Tab that many times from the
// control that has it.
QStringList TabWalk(const QWidget& form, int presses);

}  // namespace testing
