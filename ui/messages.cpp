#include "ui/messages.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QGridLayout>
#include <QIcon>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <optional>
#include <utility>

#include "ui/fonts.h"
#include "ui/text.h"

namespace ui {
namespace {

// Wide enough that a title bar shows "ZORBELIN" whole beside its buttons,
// however short the text of the box.
constexpr int MinimumBoxWidth = 280;

MessageRecorder* recorder = nullptr;

std::optional<QIcon>& OkIcon() {
    static std::optional<QIcon> icon;
    return icon;
}

void ForgetOkIcon() {
    OkIcon().reset();
}

// Qt gives the OK button of every new box an icon of its own, whose pixmaps
// its pixmap cache then keeps under keys of their own, up to the cache's 10 MB
// limit: about a kilobyte left behind by every message. Every box shows the
// first box's icon instead, the same picture.
void ShareOkIcon(QMessageBox& box) {
    QAbstractButton* ok = box.button(QMessageBox::Ok);
    if (!ok) {
        return;
    }
    if (!OkIcon()) {
        OkIcon() = ok->icon();
        // Pixmaps go before the application that made them.
        qAddPostRoutine(ForgetOkIcon);
    }
    ok->setIcon(*OkIcon());
}

// Shows a box and waits for the pupil; true when the button offered beside OK
// was pressed.
bool ShowBox(QWidget& owner, QMessageBox::Icon icon, std::string_view text,
             std::string_view offered = {}) {
    // With the window that asks as its parent, the box is centred on it and
    // the window manager keeps it above that window.
    QMessageBox box(icon, QStringLiteral("ZORBELIN"), FromUtf8(text), QMessageBox::Ok, &owner);
    // OK stays the default: Entrée closes the box as before, and Tab reaches
    // the button offered.
    QPushButton* offer =
        offered.empty() ? nullptr : box.addButton(FromUtf8(offered), QMessageBox::ActionRole);
    box.setDefaultButton(QMessageBox::Ok);
    // The text may hold what the pupil typed: never read it as markup.
    box.setTextFormat(Qt::PlainText);
    box.setFont(FormFont());
    ShareOkIcon(box);
    // A message box sizes itself to its layout, so the width goes in there.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        grid->addItem(new QSpacerItem(MinimumBoxWidth, 0, QSizePolicy::Minimum), grid->rowCount(),
                      0, 1, grid->columnCount());
    }
    box.exec();
    return offer && box.clickedButton() == offer;
}

}  // namespace

void MessageRecorder::Record(const QWidget& owner, bool error, std::string_view text) {
    (error ? errors_ : messages_).append(FromUtf8(text));
    lastOwner_ = owner.objectName();
}

void ShowMessage(QWidget& owner, std::string_view text) {
    if (recorder) {
        recorder->Record(owner, false, text);
        return;
    }
    ShowBox(owner, QMessageBox::NoIcon, text);
}

void ShowError(QWidget& owner, std::string_view text) {
    if (recorder) {
        recorder->Record(owner, true, text);
        return;
    }
    ShowBox(owner, QMessageBox::Critical, text);
}

bool ShowRefusal(QWidget& owner, std::string_view sentence, std::string_view why,
                 std::string_view offered) {
    if (recorder) {
        recorder->Record(owner, false, sentence);
        recorder->explanations_.append(FromUtf8(why));
        recorder->offers_.append(FromUtf8(offered));
        return !offered.empty() && recorder->answerWithOffer_;
    }
    std::string text(sentence);
    if (!why.empty()) {
        text += '\n';
        text += why;
    }
    return ShowBox(owner, QMessageBox::NoIcon, text, offered);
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

QStringList MessageRecorder::TakeExplanations() {
    return std::exchange(explanations_, {});
}

QStringList MessageRecorder::TakeOffers() {
    return std::exchange(offers_, {});
}

}  // namespace ui
