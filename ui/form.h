#pragma once
// A top-level window of the program, placed and captioned as designed.

#include <QString>
#include <QWidget>
#include <map>
#include <vector>

namespace ui {

// Left, top, width and height in pixels.
struct Bounds {
    int left;
    int top;
    int width;
    int height;
};

class Form : public QWidget {
  public:
    enum class OnClose { Hide, EndProgram };

    // outer: the window's position and size with its frame, as designed.
    Form(const char* name, Bounds outer, const QString& caption, OnClose onClose = OnClose::Hide);

    // Makes a hidden window visible and runs OnShowing on the way; a window
    // already open is only raised and activated.
    void Show();

    // Puts a control at the given place of the keyboard order of the window,
    // leaving the place it held before, if any.
    void SetTabOrder(int order, QWidget* control);
    // Of the controls given, the one that comes first in the keyboard order;
    // null when none has a place in it.
    QWidget* FirstInTabOrder(const std::vector<QWidget*>& controls) const;

  protected:
    // Runs each time the window goes from hidden to visible, before it appears.
    virtual void OnShowing() {}

    void closeEvent(QCloseEvent* event) override;

  private:
    OnClose onClose_;
    std::map<int, QWidget*> tabOrder_;
};

}  // namespace ui
