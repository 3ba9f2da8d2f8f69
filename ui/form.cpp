#include "ui/form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPalette>
#include <algorithm>
#include <ranges>

#include "ui/fonts.h"

namespace ui {
namespace {

// The designed sizes include the frame of the window the program was drawn
// for: 8 pixels on each side and a 31-pixel title bar.
constexpr int FrameWidth = 2 * 8;
constexpr int FrameHeight = 31 + 8;

}  // namespace

Form::Form(const char* name, Bounds outer, const QString& caption, OnClose onClose)
    : onClose_(onClose) {
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(caption);
    setFont(FormFont());
    QPalette buttonFace = palette();
    buttonFace.setColor(QPalette::Window, buttonFace.color(QPalette::Button));
    setPalette(buttonFace);
    setAutoFillBackground(true);
    move(outer.left, outer.top);
    resize(outer.width - FrameWidth, outer.height - FrameHeight);
}

void Form::Show() {
    if (isVisible()) {
        raise();
    } else {
        OnShowing();
        show();
    }
    activateWindow();
}

void Form::SetTabOrder(int order, QWidget* control) {
    std::erase_if(tabOrder_, [control](const auto& entry) { return entry.second == control; });
    tabOrder_[order] = control;
    QWidget* previous = nullptr;
    for (QWidget* next : tabOrder_ | std::views::values) {
        if (previous) {
            QWidget::setTabOrder(previous, next);
        }
        previous = next;
    }
}

QWidget* Form::FirstInTabOrder(const std::vector<QWidget*>& controls) const {
    for (QWidget* control : tabOrder_ | std::views::values) {
        if (std::ranges::find(controls, control) != controls.end()) {
            return control;
        }
    }
    return nullptr;
}

void Form::closeEvent(QCloseEvent* event) {
    if (onClose_ == OnClose::EndProgram) {
        // The other windows go with the main one, so the program ends with it.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window != this) {
                window->hide();
            }
        }
    }
    event->accept();
}

}  // namespace ui
