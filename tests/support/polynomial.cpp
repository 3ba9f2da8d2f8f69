#include "tests/support/polynomial.h"

#include <cctype>
#include <utility>

namespace testing {
namespace {

constexpr std::string_view Squared = "\u00b2";

// Recursive descent over: expression = ["-"] term {sign term};
// term = power {["*"] power}; power = primary ["²"];
// primary = number | "x" | "(" expression ")" | "[" expression "]".
class Parser {
  public:
    Parser(std::string_view text, long long x) : text_(text), x_(x) {}

    std::optional<long long> Whole() {
        const std::optional<long long> value = Expression();
        if (!value || pos_ != text_.size()) {
            return std::nullopt;
        }
        return value;
    }

  private:
    bool Peek(char c) const { return pos_ < text_.size() && text_[pos_] == c; }
    bool Take(char c) {
        if (!Peek(c)) {
            return false;
        }
        ++pos_;
        return true;
    }
    bool StartsPrimary() const {
        return pos_ < text_.size() && (std::isdigit(static_cast<unsigned char>(text_[pos_])) ||
                                       Peek('x') || Peek('(') || Peek('['));
    }

    std::optional<long long> Expression() {
        int sign = Take('-') ? -1 : 1;
        std::optional<long long> sum = 0;
        while (true) {
            const std::optional<long long> term = Term();
            if (!term) {
                return std::nullopt;
            }
            *sum += sign * *term;
            if (Take('+')) {
                sign = 1;
            } else if (Take('-')) {
                sign = -1;
            } else {
                return sum;
            }
        }
    }

    std::optional<long long> Term() {
        std::optional<long long> product = Power();
        while (product && (Take('*') || StartsPrimary())) {
            const std::optional<long long> factor = Power();
            if (!factor) {
                return std::nullopt;
            }
            *product *= *factor;
        }
        return product;
    }

    std::optional<long long> Power() {
        const std::optional<long long> base = Primary();
        if (base && text_.substr(pos_).starts_with(Squared)) {
            pos_ += Squared.size();
            return *base * *base;
        }
        return base;
    }

    std::optional<long long> Primary() {
        if (Take('x')) {
            return x_;
        }
        for (const auto& [open, close] : {std::pair{'(', ')'}, std::pair{'[', ']'}}) {
            if (Take(open)) {
                const std::optional<long long> inner = Expression();
                return inner && Take(close) ? inner : std::nullopt;
            }
        }
        if (!StartsPrimary()) {
            return std::nullopt;
        }
        long long number = 0;
        while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
            number = number * 10 + (text_[pos_++] - '0');
        }
        return number;
    }

    std::string_view text_;
    long long x_;
    std::size_t pos_ = 0;
};

}  // namespace

std::optional<long long> Evaluate(std::string_view expression, long long x) {
    return Parser(expression, x).Whole();
}

bool SamePolynomial(std::string_view left, std::string_view right) {
    for (long long x = -3; x <= 3; ++x) {
        const std::optional<long long> a = Evaluate(left, x);
        const std::optional<long long> b = Evaluate(right, x);
        if (!a || !b || *a != *b) {
            return false;
        }
    }
    return true;
}

}  // namespace testing
