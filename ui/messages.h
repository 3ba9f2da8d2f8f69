#pragma once
// The modal boxes that name a wrong answer, praise a right one, or report an error.

#include <QStringList>
#include <string_view>

#include "toolkit/verdict.h"

namespace ui {

// A modal box captioned "ZORBELIN" with one line of text and OK; returns when
// the pupil closes it.
void ShowMessage(std::string_view text);
// The same with an error icon.
void ShowError(std::string_view text);
// True when a row was accepted; otherwise shows the message that says why not.
bool Accepted(const toolkit::Verdict& verdict);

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

  private:
    friend void ShowMessage(std::string_view text);
    friend void ShowError(std::string_view text);
    void Record(bool error, std::string_view text);

    QStringList messages_;
    QStringList errors_;
    MessageRecorder* previous_;
};

}  // namespace ui
