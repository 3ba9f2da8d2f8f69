#include "accueil/training.h"

#include <optional>

#include "toolkit/draw.h"
#include "toolkit/number_text.h"

namespace accueil {

bool ChooseLevel(TrainingState& state, std::string_view levelText) {
    const bool movesOn = state.IncreasingMode && state.SuccessCount == SuccessesPerLevel;
    if (movesOn && state.Level != 0) {
        ++state.Level;
        state.SuccessCount = 0;
        return true;
    }
    if (!movesOn && state.RandomMode) {
        state.Level = toolkit::DrawNumber(levels::LevelCount, levels::FirstLevel);
        return true;
    }
    const std::optional<std::int32_t> typed = toolkit::StrToInt(levelText);
    if (!typed) {
        return false;
    }
    // Only the low byte is kept: 257 and -255 give 1, 256 gives 0.
    state.Level = static_cast<std::uint8_t>(*typed);
    if (movesOn) {
        state.SuccessCount = 0;
    }
    return true;
}

std::string InvalidIntegerMessage(std::string_view text) {
    std::string message = "'";
    message += text;
    message += "' is not a valid integer value.";
    return message;
}

AfterSuccess Succeed(TrainingState& state, LastOfThree lastOfThree, Help help) {
    const bool increasing = state.IncreasingMode;
    if (help == Help::RowShown) {
        const bool completed = increasing && state.SuccessCount == SuccessesPerLevel;
        return {.drawAgain = increasing && !completed, .handBack = state.RandomMode || completed};
    }
    const bool counted = increasing && state.SuccessCount < SuccessesPerLevel;
    if (counted) {
        ++state.SuccessCount;
    }
    const bool completed = state.IncreasingMode && state.SuccessCount == SuccessesPerLevel;
    return {.drawAgain = counted && (!completed || lastOfThree == LastOfThree::DrawThenHandBack),
            .handBack = state.RandomMode || completed};
}

}  // namespace accueil
