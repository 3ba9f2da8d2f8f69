#pragma once
// How a page and a module of the logic exchange values. Numbers cross as a
// call's arguments; texts from the page are written into the request buffer
// (a count, then each text's length and UTF-8 bytes); every answer goes back
// in the reply buffer, which the page reads once: JSON text, or the bytes of
// a file.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace web {

// JSON being written. Every Write overload takes it first, so that the ones a
// module adds for its own types are found wherever JSON is written, arrays
// and objects included.
class Json : public std::string {};

void Write(Json& out, std::string_view text);
void Write(Json& out, int number);
void Write(Json& out, bool truth);
// JSON's null.
struct Null {};
void Write(Json& out, Null);

template <typename T>
void Write(Json& out, const std::vector<T>& items) {
    out += '[';
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) {
            out += ',';
        }
        Write(out, items[i]);
    }
    out += ']';
}

// {"key":value,…}, one field after another; closed when it goes.
class ObjectWriter {
  public:
    explicit ObjectWriter(Json& out) : out_(out) { out_ += '{'; }
    ~ObjectWriter() { out_ += '}'; }
    ObjectWriter(const ObjectWriter&) = delete;
    ObjectWriter& operator=(const ObjectWriter&) = delete;

    template <typename T>
    ObjectWriter& Field(std::string_view key, const T& value) {
        Key(key);
        Write(out_, value);
        return *this;
    }

  private:
    void Key(std::string_view key);

    Json& out_;
    bool first_ = true;
};

// The reply: what fill writes, which the page reads before its next call.
Json& NewReply();
template <typename Fill>
const char* Reply(Fill fill) {
    Json& reply = NewReply();
    fill(reply);
    return reply.c_str();
}

// The texts of the request; none when it does not read as texts.
std::vector<std::string> RequestTexts();
// The first text of the request, "" when there is none.
std::string RequestText();
// The numbers of the request: a count, then each number; those present.
std::vector<int> RequestNumbers();

}  // namespace web
