#pragma once
// Worked examples replayed with their draws scripted, and the texts that the
// checks answer, for the suites of the exercises.

#include <QString>
#include <QTest>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/draw.h"
#include "toolkit/verdict.h"
#include "ui/text.h"

namespace testing {

inline QString Q(std::string_view text) {
    return ui::FromUtf8(text);
}
inline std::string S(const QString& text) {
    return text.toStdString();
}
// The message a check gives; empty when it accepts the row.
inline QString Message(const toolkit::Verdict& verdict) {
    return verdict ? Q(*verdict) : QString();
}

// The level an example is drawn at, and every draw it is made of, in order.
struct Example {
    int level;
    std::vector<int> draws;
};

// Draws again the example that the statement names, with its draws scripted;
// the test stops when they are not all used.
template <typename Exercise>
Exercise Replay(const std::map<QString, Example>& examples, const QString& statement,
                Exercise (*draw)(std::uint8_t)) {
    const Example& example = examples.at(statement);
    toolkit::ScriptDraws(example.draws);
    Exercise exercise = draw(static_cast<std::uint8_t>(example.level));
    if (toolkit::ScriptedDrawsLeft() != 0) {
        qFatal("the draws of %s were not all used", qPrintable(statement));
    }
    return exercise;
}

}  // namespace testing
