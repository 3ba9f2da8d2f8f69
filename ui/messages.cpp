#include "ui/messages.h"

#include <QMessageBox>
#include <utility>

namespace ui {
namespace {

MessageRecorder* recorder = nullptr;

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void ShowBox(QMessageBox::Icon icon, std::string_view text) {
    QMessageBox box(icon, QStringLiteral("ZORBELIN"), FromUtf8(text), QMessageBox::Ok);
    // The text may hold what the pupil typed: never read it as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace

void MessageRecorder::Record(bool error, std::string_view text) {
    (error ? errors_ : messages_).append(FromUtf8(text));
}

void ShowMessage(std::string_view text) {
    if (recorder) {
        recorder->Record(false, text);
        return;
    }
    ShowBox(QMessageBox::NoIcon, text);
}

void ShowError(std::string_view text) {
    if (recorder) {
        recorder->Record(true, text);
        return;
    }
    ShowBox(QMessageBox::Critical, text);
}

bool Accepted(const toolkit::Verdict& verdict) {
    if (verdict) {
        ShowMessage(*verdict);
    }
    return !verdict;
}

MessageRecorder::MessageRecorder() : previous_(std::exchange(recorder, this)) {}

MessageRecorder::~MessageRecorder() {
    recorder = previous_;
}

QStringList MessageRecorder::Take() {
    return std::exchange(messages_, {});
}

QStringList MessageRecorder::TakeErrors() {
    return std::exchange(errors_, {});
}

}  // namespace ui
