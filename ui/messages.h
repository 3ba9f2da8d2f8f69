#pragma once
// The modal boxes that name a wrong answer, praise a right one, or report an error.

#include <QStringList>
#include <string_view>

#include "toolkit/verdict.h"

class QWidget;

namespace ui {

// A modal box captioned "ZORBELIN" with one line of text and OK, in the
// program's font, centred on the window that asks; returns when the pupil
// closes it.
void ShowMessage(QWidget& owner, std::string_view text);
// The same with an error icon.
void ShowError(QWidget& owner, std::string_view text);
// True when a row was accepted; otherwise shows the message that says why not.
bool Accepted(QWidget& owner, const toolkit::Verdict& verdict);

// While one lives, boxes are recorded instead of shown, and each returns at
// once, as if the pupil had pressed OK.
class MessageRecorder {
  public:
    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    // The texts of the messages, or of the errors, shown since the last call.
    QStringList Take();
    QStringList TakeErrors();
    // The name of the window that asked for the last box, message or error.
    QString LastOwner() const { return lastOwner_; }

  private:
    friend void ShowMessage(QWidget& owner, std::string_view text);
    friend void ShowError(QWidget& owner, std::string_view text);
    void Record(const QWidget& owner, bool error, std::string_view text);

    QStringList messages_;
    QStringList errors_;
    QString lastOwner_;
    MessageRecorder* previous_;
};

}  // namespace ui
