#include "web/exchange.h"

#include <emscripten/emscripten.h>

#include <cstdio>
#include <cstring>

namespace web {
namespace {

Json reply;
std::vector<char> request;

// Reads the request from its start, each read within its bounds.
class RequestReader {
  public:
    template <typename T>
    bool Read(T& value) {
        if (request.size() - at_ < sizeof value) {
            return false;
        }
        std::memcpy(&value, request.data() + at_, sizeof value);
        at_ += sizeof value;
        return true;
    }

    bool Read(std::string& text, std::size_t length) {
        if (request.size() - at_ < length) {
            return false;
        }
        text.assign(request.data() + at_, length);
        at_ += length;
        return true;
    }

  private:
    std::size_t at_ = 0;
};

}  // namespace

// Texts go as they are, UTF-8, less what JSON must escape: a NUL typed in a
// box stays in it.
void Write(Json& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[7];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
}

void Write(Json& out, int number) {
    out += std::to_string(number);
}

void Write(Json& out, bool truth) {
    out += truth ? "true" : "false";
}

void Write(Json& out, Null) {
    out += "null";
}

void ObjectWriter::Key(std::string_view key) {
    if (!first_) {
        out_ += ',';
    }
    first_ = false;
    Write(out_, key);
    out_ += ':';
}

Json& NewReply() {
    reply.clear();
    return reply;
}

std::vector<std::string> RequestTexts() {
    RequestReader reader;
    std::uint32_t count = 0;
    if (!reader.Read(count)) {
        return {};
    }
    std::vector<std::string> texts;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t length = 0;
        std::string text;
        if (!reader.Read(length) || !reader.Read(text, length)) {
            return {};
        }
        texts.push_back(std::move(text));
    }
    return texts;
}

std::string RequestText() {
    std::vector<std::string> texts = RequestTexts();
    return texts.empty() ? std::string() : std::move(texts.front());
}

std::vector<int> RequestNumbers() {
    RequestReader reader;
    std::uint32_t count = 0;
    std::vector<int> numbers;
    int number = 0;
    if (reader.Read(count)) {
        while (numbers.size() < count && reader.Read(number)) {
            numbers.push_back(number);
        }
    }
    return numbers;
}

}  // namespace web

extern "C" {

// Room for a request of the size given, which the page then writes.
EMSCRIPTEN_KEEPALIVE char* zorbelin_request(std::uint32_t size) {
    web::request.assign(size, '\0');
    return web::request.data();
}

EMSCRIPTEN_KEEPALIVE std::uint32_t zorbelin_reply_size() {
    return static_cast<std::uint32_t>(web::reply.size());
}

}  // extern "C"
