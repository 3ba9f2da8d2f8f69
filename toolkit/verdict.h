#pragma once
// What a row check answers: the message of the first check that fails, or
// nothing when the row is accepted.

#include <optional>
#include <string_view>

namespace toolkit {

using Verdict = std::optional<std::string_view>;
inline constexpr Verdict Accepted = std::nullopt;

}  // namespace toolkit
