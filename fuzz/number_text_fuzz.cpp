// The level box's integer conversion, StrToInt, against a reference written
// the plain way: an optional sign, then one or more decimal digits, within the
// signed 32-bit range; anything else is no number.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "toolkit/number_text.h"

namespace {

std::optional<std::int32_t> Reference(std::string_view text) {
    std::size_t next = 0;
    bool negative = false;
    if (next < text.size() && (text[next] == '+' || text[next] == '-')) {
        negative = text[next] == '-';
        ++next;
    }
    if (next == text.size()) {
        return std::nullopt;
    }
    std::int64_t magnitude = 0;
    for (; next < text.size(); ++next) {
        const char c = text[next];
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        magnitude = magnitude * 10 + (c - '0');
        // Past the magnitude of the smallest number, no sign brings it back.
        if (magnitude > std::int64_t{INT32_MAX} + 1) {
            return std::nullopt;
        }
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > INT32_MAX) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

void Print(const char* what, const std::optional<std::int32_t>& value) {
    if (value) {
        std::fprintf(stderr, "%s: %d\n", what, static_cast<int>(*value));
    } else {
        std::fprintf(stderr, "%s: no number\n", what);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<std::int32_t> read = toolkit::StrToInt(text);
    const std::optional<std::int32_t> expected = Reference(text);
    if (read != expected) {
        std::fprintf(stderr, "StrToInt(\"%.*s\") disagrees with the reference\n",
                     static_cast<int>(size), text.data());
        Print("StrToInt", read);
        Print("reference", expected);
        std::abort();
    }
    return 0;
}
