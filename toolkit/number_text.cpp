#include "toolkit/number_text.h"

#include <charconv>
#include <system_error>

namespace toolkit {

std::optional<std::int32_t> StrToInt(std::string_view text) {
    // from_chars takes a "-" but no "+", and nothing may follow the sign but a digit.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        if (text.starts_with('-')) {
            return std::nullopt;
        }
    }
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, 10);
    if (error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return value;
}

}  // namespace toolkit
