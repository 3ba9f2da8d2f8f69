#include "tests/support/widgets.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

namespace testing {

bool Click(const QWidget& form, const char* name) {
    auto* button = Find<QAbstractButton>(form, name);
    if (!button->isVisible()) {
        qWarning("%s is hidden and cannot be clicked", name);
        return false;
    }
    // A radio button answers to its indicator and caption, not to all its width.
    const QPoint at = qobject_cast<QRadioButton*>(button) ? QPoint(6, button->height() / 2)
                                                          : button->rect().center();
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, at);
    return true;
}

bool Type(const QWidget& form, const char* name, const QString& text) {
    auto* edit = Find<QLineEdit>(form, name);
    if (!edit->isVisible()) {
        qWarning("%s is hidden and cannot be typed into", name);
        return false;
    }
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    // keyClicks takes Latin-1 only; a key event carries any character.
    for (const QChar c : text) {
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    return edit->text() == text;
}

bool Paste(const QWidget& form, const char* name, const QString& text) {
    auto* edit = Find<QLineEdit>(form, name);
    if (!edit->isVisible()) {
        qWarning("%s is hidden and cannot be pasted into", name);
        return false;
    }
    QGuiApplication::clipboard()->setText(text);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    return true;
}

bool TypeRow(const QWidget& form, const QStringList& names, const QStringList& texts) {
    Q_ASSERT(names.size() == texts.size());
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (!Type(form, qPrintable(names[i]), texts[i])) {
            return false;
        }
    }
    return true;
}

void LayoutColumns() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("bounds");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("italic");
}

void LayoutRow(const char* name, QRect bounds, const QString& hint, int pixelSize, bool italic) {
    QTest::newRow(name) << QString::fromLatin1(name) << bounds << hint << pixelSize << italic;
}

void CompareLayout(const QWidget& form) {
    QFETCH(QString, name);
    QFETCH(QRect, bounds);
    QFETCH(QString, hint);
    QFETCH(int, pixelSize);
    QFETCH(bool, italic);
    const QWidget* control = Find(form, qPrintable(name));
    QCOMPARE(control->geometry(), bounds);
    QCOMPARE(control->toolTip(), hint);
    QCOMPARE(control->font().pixelSize(), pixelSize);
    QCOMPARE(control->font().italic(), italic);
}

QStringList VisibleAmong(const QWidget& form, const QStringList& names) {
    QStringList visible;
    for (const QString& name : names) {
        if (Find(form, qPrintable(name))->isVisible()) {
            visible.append(name);
        }
    }
    return visible;
}

QString TextOf(const QWidget& form, const char* name) {
    QWidget* control = Find(form, name);
    if (auto* label = qobject_cast<QLabel*>(control)) {
        return label->text();
    }
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        return edit->text();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        return button->text();
    }
    return {};
}

QStringList TabCycle(const QWidget& form, const char* from, int count) {
    QStringList names;
    for (QWidget* w = Find(form, from); names.size() < count; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && !w->objectName().isEmpty()) {
            names << w->objectName();
        }
    }
    return names;
}

QString FocusName() {
    const QWidget* focused = QApplication::focusWidget();
    return focused ? focused->objectName() : QString();
}

void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

void TypeKeys(const QString& text) {
    QTest::keyClicks(QApplication::focusWidget(), text);
}

QStringList TabWalk(const QWidget& form, int presses) {
    QStringList met;
    for (int i = 0; i < presses; ++i) {
        QTest::keyClick(form.focusWidget(), Qt::Key_Tab);
        met << form.focusWidget()->objectName();
    }
    return met;
}

}  // namespace testing
