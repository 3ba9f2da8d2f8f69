#pragma once
// The modal boxes that name a wrong answer, praise a right one, or report an error.

#include <QStringList>
#include <string_view>

class QWidget;

namespace ui {

// A modal box captioned "ZORBELIN" with one line of text and OK, in the
// program's font, centred on the window that asks; returns when the pupil
// closes it.
void ShowMessage(QWidget& owner, std::string_view text);
// The same with an error icon.
void ShowError(QWidget& owner, std::string_view text);
// A refused row: the program's sentence, then on a line of its own why the
// row is wrong, when that is known (empty otherwise); with a second button
// beside OK when one is offered (its text, or empty for none). True when the
// pupil pressed that button.
bool ShowRefusal(QWidget& owner, std::string_view sentence, std::string_view why,
                 std::string_view offered);

// While one lives, boxes are recorded instead of shown, and each returns at
// once, as if the pupil had pressed OK.
class MessageRecorder {
  public:
    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    // The texts of the messages, or of the errors, shown since the last call.
    // A refused row's message counts its sentence alone.
    QStringList Take();
    QStringList TakeErrors();
    // The second lines of refused rows, empty where there was none, and the
    // buttons offered beside OK, empty where none was, since the last call.
    QStringList TakeExplanations();
    QStringList TakeOffers();
    // The next boxes that offer a button answer with it, as a pupil pressing
    // it would, rather than with OK.
    void AnswerWithOffer(bool answer) { answerWithOffer_ = answer; }
    // The name of the window that asked for the last box, message or error.
    QString LastOwner() const { return lastOwner_; }

  private:
    friend void ShowMessage(QWidget& owner, std::string_view text);
    friend void ShowError(QWidget& owner, std::string_view text);
    friend bool ShowRefusal(QWidget& owner, std::string_view sentence, std::string_view why,
                            std::string_view offered);
    void Record(const QWidget& owner, bool error, std::string_view text);

    QStringList messages_;
    QStringList errors_;
    QStringList explanations_;
    QStringList offers_;
    bool answerWithOffer_ = false;
    QString lastOwner_;
    MessageRecorder* previous_;
};

}  // namespace ui
