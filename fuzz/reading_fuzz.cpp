// The reading of typed texts, fed any bytes, whole and cut into pieces as a
// row's boxes are. Beside what the sanitizers watch:
// - what is read reads back from its own text as the same polynomial;
// - blanks change nothing: a well-formed text reads as it does without its
//   blanks (the same polynomial, or the same reason), and its blanks are found;
// - a refusal names a reason with a text, and a place inside the pieces.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "reading/parser.h"

namespace {

using reading::Reading;

void Fail(const char* what, std::string_view text) {
    std::fprintf(stderr, "%s: \"%.*s\"\n", what, static_cast<int>(text.size()), text.data());
    std::abort();
}

// Well-formed UTF-8 as Unicode's table 3-7 has it, decoded the long way:
// the lead byte's length, then the value's range for that length.
bool WellFormed(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        if ((lead >= 0x80 && lead < 0xC0) || lead >= 0xF8 || i + length > text.size()) {
            return false;
        }
        std::uint32_t value = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            value = (value << 6) | (next & 0x3F);
        }
        constexpr std::uint32_t Lowest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (value < Lowest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

// The text without its spaces, tabs and no-break spaces; for well-formed text.
std::string WithoutBlanks(std::string_view text, bool& hadBlank) {
    std::string kept;
    for (std::size_t i = 0; i < text.size();) {
        const std::string_view rest = text.substr(i);
        std::size_t blank = 0;
        for (const std::string_view b : {" ", "\t", "\u00a0", "\u202f"}) {
            if (rest.starts_with(b)) {
                blank = b.size();
            }
        }
        if (blank > 0) {
            hadBlank = true;
            i += blank;
        } else {
            kept += text[i++];
        }
    }
    return kept;
}

void CheckReadsBack(const Reading& reading, std::string_view text) {
    const reading::Polynomial* value = reading.Value();
    if (value == nullptr) {
        return;
    }
    const std::string written = value->Text();
    const Reading again = reading::Read(written);
    if (again.Value() == nullptr || !(*again.Value() == *value) || again.HasBlank()) {
        Fail("its own text does not read back", text);
    }
}

void CheckRefusal(const Reading& reading, const std::vector<std::string_view>& pieces,
                  std::string_view text) {
    const reading::ReadError* error = reading.Error();
    if (error == nullptr) {
        return;
    }
    const bool noPlace = pieces.empty() && error->piece == 0 && error->offset == 0;
    if (!noPlace &&
        (error->piece >= pieces.size() || error->offset > pieces[error->piece].size())) {
        Fail("a refusal placed outside the pieces", text);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const auto cuts = input.ConsumeIntegralInRange<std::size_t>(0, 7);
    std::vector<std::size_t> at(cuts);
    for (std::size_t& cut : at) {
        cut = input.ConsumeIntegral<std::uint16_t>();
    }
    const std::string text = input.ConsumeRemainingBytesAsString();

    const Reading whole = reading::Read(text);
    CheckReadsBack(whole, text);
    CheckRefusal(whole, {text}, text);

    const bool tooLong =
        whole.Error() != nullptr && whole.Error()->reason == reading::Reason::TooLong;
    if (!tooLong && WellFormed(text)) {
        bool hadBlank = false;
        const Reading stripped = reading::Read(WithoutBlanks(text, hadBlank));
        if (whole.HasBlank() != hadBlank || stripped.HasBlank()) {
            Fail("blanks not found as they are", text);
        }
        const bool same = whole.Value() != nullptr
                              ? stripped.Value() != nullptr && *stripped.Value() == *whole.Value()
                              : stripped.Error() != nullptr &&
                                    stripped.Error()->reason == whole.Error()->reason &&
                                    stripped.Error()->character == whole.Error()->character;
        if (!same) {
            Fail("reads otherwise without its blanks", text);
        }
    }

    // The same bytes as a row's pieces, cut anywhere, even inside a character.
    for (std::size_t& cut : at) {
        cut %= text.size() + 1;
    }
    std::sort(at.begin(), at.end());
    std::vector<std::string_view> pieces;
    std::size_t from = 0;
    for (const std::size_t cut : at) {
        pieces.push_back(std::string_view(text).substr(from, cut - from));
        from = cut;
    }
    pieces.push_back(std::string_view(text).substr(from));
    const Reading joined = reading::ReadJoined(pieces);
    CheckReadsBack(joined, text);
    CheckRefusal(joined, pieces, text);
    return 0;
}
