#include "levels/exercise_events.h"

#include <array>
#include <utility>

namespace levels {
namespace {

constexpr std::array<std::pair<Mode, std::string_view>, 3> ModeCodes = {{
    {Mode::Choice, "choice"},
    {Mode::Random, "random"},
    {Mode::Increasing, "increasing"},
}};

constexpr std::array<std::pair<Ending, std::string_view>, 4> EndingCodes = {{
    {Ending::Solved, "solved"},
    {Ending::Replaced, "replaced"},
    {Ending::LeftForHome, "home"},
    {Ending::Closed, "closed"},
}};

template <typename T, std::size_t N>
std::string_view CodeIn(const std::array<std::pair<T, std::string_view>, N>& codes, T value) {
    for (const auto& [known, code] : codes) {
        if (known == value) {
            return code;
        }
    }
    return codes.back().second;
}

template <typename T, std::size_t N>
std::optional<T> ValueIn(const std::array<std::pair<T, std::string_view>, N>& codes,
                         std::string_view code) {
    for (const auto& [value, known] : codes) {
        if (known == code) {
            return value;
        }
    }
    return std::nullopt;
}

}  // namespace

std::string_view CodeOf(Mode mode) {
    return CodeIn(ModeCodes, mode);
}

std::string_view CodeOf(Ending ending) {
    return CodeIn(EndingCodes, ending);
}

std::optional<Mode> ModeOfCode(std::string_view code) {
    return ValueIn(ModeCodes, code);
}

std::optional<Ending> EndingOfCode(std::string_view code) {
    return ValueIn(EndingCodes, code);
}

}  // namespace levels
