#pragma once
// Whole numbers read from what the pupil types.

#include <cstdint>
#include <optional>
#include <string_view>

namespace toolkit {

// Decimal digits with an optional sign in front, as a signed 32-bit number;
// nothing for any other text, including blanks and numbers out of range.
std::optional<std::int32_t> StrToInt(std::string_view text);

}  // namespace toolkit
