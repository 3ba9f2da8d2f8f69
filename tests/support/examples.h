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

#include "levels/catalogue.h"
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

// The worked examples every suite replays, named by their statements. A
// factor is drawn as k, a, b, sign, side of x.
inline const std::map<QString, Example> WorkedExamples = {
    // Level 1: k, a, b, then the sign and the side of x.
    {"6x+15", {1, {3, 2, 5, 1, 1}}},
    {"4x-12", {1, {4, 1, 3, 0, 1}}},
    {"15+5x", {1, {5, 3, 1, 1, 0}}},
    {"14-24x", {1, {2, 7, 12, 0, 0}}},
    {"9-6x", {1, {3, 3, 2, 0, 0}}},
    {"7x+7", {1, {7, 1, 1, 1, 1}}},
    {"2x+4", {1, {2, 1, 2, 1, 1}}},
    // Levels 2 to 6.
    {"(2x+3)(x-4)+(5+x)(2x+3)",
     {2,
      {/* case */ 0, /* P */ 2, 1, 4, 0, 1, /* Q */ 2, 5, 1, 1, 0, /* C */ 2, 2, 3, 1, 1,
       /* coins */ 1, 0}}},
    {"(2x+3)(1-2x)+(2x+3)(x-3)",
     {2, {0, 2, 1, 2, 0, 0, 2, 1, 3, 0, 1, 2, 2, 3, 1, 1, /* coins */ 1, 1}}},
    {"7x(x+5)-(x+5)(3-2x)",
     {3,
      {/* case */ 17, /* P */ 7, /* Q */ 2, 3, 2, 0, 0, /* C */ 2, 1, 5, 1, 1,
       /* coins */ 0, 1}}},
    {"(3x+1)²+(3x+1)(2-x)", {4, {/* P */ 2, 3, 1, 1, 1, /* Q */ 2, 2, 1, 0, 0, /* square */ 1}}},
    {"(x+2)(4x-3)-(4x-3)²", {5, {/* P */ 2, 1, 2, 1, 1, /* Q */ 2, 4, 3, 0, 1, /* square */ 0}}},
    {"(x+6)(2x-1)-(2x-1)",
     {6,
      {/* C */ 2, 2, 1, 0, 1, /* Q is 1 */ 1, /* plus */ 0, /* P */ 2, 1, 6, 1, 1,
       /* coin */ 0}}},
    {"(3+x)+(3+x)(2x-5)",
     {6,
      {/* C */ 2, 3, 1, 1, 0, /* Q is 1 */ 0, /* plus */ 1, /* Q */ 2, 2, 5, 0, 1,
       /* coin */ 1}}},
    // Levels 7 and 8.
    {"(3x+2)(5x+1)+6x+4",
     {7,
      {/* C */ 2, 3, 2, 1, 1, /* product first */ 1, /* n */ 2, /* B */ 2, 5, 1, 1, 1,
       /* C first */ 1}}},
    {"(5x+1)(3x+2)-6x-4", {8, {2, 3, 2, 1, 1, 1, 2, 2, 5, 1, 1, 1, /* B first */ 0}}},
    {"6x+4-(3x+2)(5x+1)", {8, {2, 3, 2, 1, 1, /* isolated terms first */ 0, 2, 2, 5, 1, 1, 1, 1}}},
    {"3x-12+(2-7x)(x-4)", {7, {2, 1, 4, 0, 1, 0, 3, 2, 2, 7, 0, 0, 0}}},
    {"(2-5x)(x+3)-8+20x", {8, {2, 2, 5, 0, 0, 1, 4, 2, 1, 3, 1, 1, 1}}},
    // Level 9: the kind, then the single term's n or A, then B.
    {"25-(3x+2)²", {9, {/* kind */ 1, /* n */ 5, /* B */ 2, 3, 2, 1, 1}}},
    {"25x²-(2+x)²", {9, {2, 5, 2, 2, 1, 1, 0}}},
    {"(7-2x)²-9x²", {9, {4, /* n */ 3, /* A */ 2, 7, 2, 0, 0}}},
    {"(3x+2)²-(x-5)²", {9, {5, /* A */ 2, 3, 2, 1, 1, /* B */ 2, 1, 5, 0, 1}}},
};

// The worked example of that statement; the test stops when there is none.
inline const Example& ExampleOf(const QString& statement) {
    const auto found = WorkedExamples.find(statement);
    if (found == WorkedExamples.end()) {
        qFatal("no worked example %s", qPrintable(statement));
    }
    return found->second;
}
inline const std::vector<int>& DrawsOf(const QString& statement) {
    return ExampleOf(statement).draws;
}

// Draws again the example that the statement names, with its draws scripted;
// the test stops when they are not all used.
inline levels::Exercise Replay(const QString& statement) {
    const Example& example = ExampleOf(statement);
    toolkit::ScriptDraws(example.draws);
    levels::Exercise exercise = levels::Draw(static_cast<std::uint8_t>(example.level));
    if (toolkit::ScriptedDrawsLeft() != 0) {
        qFatal("the draws of %s were not all used", qPrintable(statement));
    }
    return exercise;
}
template <typename Exercise>
Exercise Replay(const QString& statement) {
    return std::get<Exercise>(Replay(statement));
}

}  // namespace testing
