// Every row check of every level, fed what no pupil should type and what a
// pupil nearly types: an exercise is drawn at a level from a seed, then one of
// its rows gets either arbitrary bytes in every box or one of its accepted
// forms with one byte replaced, inserted or removed. The check must accept the
// row exactly when it is one of the row's accepted forms, and otherwise answer
// one of the row's own messages; a row accepted gets no explanation. The
// sanitizers watch for the rest.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "help/explain.h"
#include "levels/catalogue.h"
#include "toolkit/draw.h"

namespace {

using levels::Typed;

enum class Change { Replace, Insert, Remove, Arbitrary };

void ChangeOneByte(FuzzedDataProvider& input, Change change, std::string& box) {
    const std::size_t at = input.ConsumeIntegralInRange<std::size_t>(0, box.size());
    switch (change) {
        case Change::Replace:
            if (at < box.size()) {
                box[at] = input.ConsumeIntegral<char>();
            }
            break;
        case Change::Insert:
            box.insert(box.begin() + static_cast<std::ptrdiff_t>(at),
                       input.ConsumeIntegral<char>());
            break;
        case Change::Remove:
            if (at < box.size()) {
                box.erase(at, 1);
            }
            break;
        case Change::Arbitrary:
            break;
    }
}

void Report(const char* what, std::uint8_t level, std::size_t row, const Typed& typed) {
    std::fprintf(stderr, "level %d, row %zu: %s\n", level, row + 1, what);
    for (const std::string& box : typed) {
        std::fprintf(stderr, "  box: \"%s\"\n", box.c_str());
    }
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const auto level = input.ConsumeIntegralInRange<std::uint8_t>(1, 9);
    toolkit::Seed(input.ConsumeIntegral<std::uint32_t>());
    const levels::Exercise exercise = levels::Draw(level);
    const std::vector<levels::Row> rows = levels::Rows(exercise);
    const std::size_t rowIndex = input.ConsumeIntegralInRange<std::size_t>(0, rows.size() - 1);
    const levels::Row& row = rows[rowIndex];

    Typed typed =
        row.accepted[input.ConsumeIntegralInRange<std::size_t>(0, row.accepted.size() - 1)];
    const auto change = static_cast<Change>(input.ConsumeIntegralInRange<int>(0, 3));
    if (change == Change::Arbitrary) {
        for (std::string& box : typed) {
            box = input.ConsumeRandomLengthString(64);
        }
    } else {
        std::string& box = typed[input.ConsumeIntegralInRange<std::size_t>(0, typed.size() - 1)];
        ChangeOneByte(input, change, box);
    }

    const toolkit::Verdict verdict = levels::Check(exercise, rowIndex, typed);
    const bool oneOfTheForms =
        std::find(row.accepted.begin(), row.accepted.end(), typed) != row.accepted.end();
    if (!verdict && !oneOfTheForms) {
        Report("accepted, though none of its forms", level, rowIndex, typed);
    }
    if (verdict && oneOfTheForms) {
        Report("refused, though one of its forms", level, rowIndex, typed);
    }
    if (verdict &&
        std::find(row.messages.begin(), row.messages.end(), *verdict) == row.messages.end()) {
        Report("answered a message that is not the row's", level, rowIndex, typed);
    }
    // The help that goes with a refusal: never a crash, whatever was typed,
    // and a kind of mistake the catalogue places on the row.
    const std::optional<help::Explanation> why =
        verdict ? help::Explain(exercise, rowIndex, row, typed) : std::nullopt;
    if (why && !why->mistake->CanOccur(level, rowIndex)) {
        Report("explained by a kind of mistake the catalogue does not place on this row", level,
               rowIndex, typed);
    }
    return 0;
}
