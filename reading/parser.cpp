// Recursive descent over the tokens of the pieces, read one at a time:
//
//   row        = expression end
//   expression = term { ("+" | "-") term }
//   term       = unary { ("×" | "*") unary | power }     side by side, a power that
//                                                        starts with x or a bracket
//   unary      = { "+" | "-" } power
//   power      = primary { "²" | "^" number }
//   primary    = number | "x" | "(" expression ")" | "[" expression "]"
//
// A product written side by side, 3x, 2(x+1), (x+1)(x-2), takes no sign in
// front of its second factor, so that 2-x stays a difference; it takes no
// number either, as "x2" or "(x+1)3" say nothing a pupil would mean. After
// "×" a sign is read, as in 3×-5. "-" is also U+2212, "×" also "*",
// "²" is U+00B2. Blanks (space, tab, no-break space U+00A0 and U+202F, which
// French typing puts in) are skipped, inside a number too: "1 000" is 1000.
//
// Every rule returns its polynomial or nothing, and the first failure is kept
// with its place; brackets are the only recursion, and their depth is capped,
// so that no text can exhaust the stack. The text is bounded first, so that
// the work is linear in at most MaxLength characters.

#include "reading/parser.h"

#include <array>
#include <optional>

namespace reading {
namespace {

// ---------------------------------------------------------------- characters

// A character and its length in bytes; a length of 0 for bytes that are no
// UTF-8 (a stray continuation byte, an overlong form, a surrogate, a code
// above U+10FFFF, or a sequence cut short).
struct Decoded {
    char32_t character = 0;
    std::size_t length = 0;
};

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

Decoded Decode(std::string_view text) {
    const auto first = static_cast<unsigned char>(text[0]);
    if (first < 0x80) {
        return {first, 1};
    }
    std::size_t length = 0;
    char32_t character = 0;
    // The second byte's range rules out the overlong forms and the surrogates.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (first >= 0xC2 && first <= 0xDF) {
        length = 2;
        character = first & 0x1F;
    } else if (first >= 0xE0 && first <= 0xEF) {
        length = 3;
        character = first & 0x0F;
        low = first == 0xE0 ? 0xA0 : 0x80;
        high = first == 0xED ? 0x9F : 0xBF;
    } else if (first >= 0xF0 && first <= 0xF4) {
        length = 4;
        character = first & 0x07;
        low = first == 0xF0 ? 0x90 : 0x80;
        high = first == 0xF4 ? 0x8F : 0xBF;
    } else {
        return {};
    }
    if (text.size() < length) {
        return {};
    }
    const auto second = static_cast<unsigned char>(text[1]);
    if (second < low || second > high) {
        return {};
    }
    character = (character << 6) | (second & 0x3F);
    for (std::size_t i = 2; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if (!IsContinuation(next)) {
            return {};
        }
        character = (character << 6) | (next & 0x3F);
    }
    return {character, length};
}

constexpr char32_t NoBreakSpace = 0x00A0;
constexpr char32_t NarrowNoBreakSpace = 0x202F;

bool IsBlank(char32_t c) {
    return c == ' ' || c == '\t' || c == NoBreakSpace || c == NarrowNoBreakSpace;
}

bool IsDigit(char32_t c) {
    return c >= '0' && c <= '9';
}

// ---------------------------------------------------------------- tokens

enum class Kind : std::uint8_t {
    End,
    Number,
    X,
    Plus,
    Minus,
    Times,
    OpenParenthesis,
    CloseParenthesis,
    OpenBracket,
    CloseBracket,
    Square,
    Caret,
    Invalid,  // the lexer's own failure, kept in reason and character
};

struct Token {
    Kind kind = Kind::End;
    std::int64_t number = 0;
    std::size_t piece = 0;
    std::size_t offset = 0;
    Reason reason = Reason::Empty;
    char32_t character = 0;
};

constexpr char32_t MinusSign = 0x2212;
constexpr char32_t MultiplicationSign = 0x00D7;
constexpr char32_t SuperscriptTwo = 0x00B2;

Kind KindOf(char32_t c) {
    switch (c) {
        case 'x':
            return Kind::X;
        case '+':
            return Kind::Plus;
        case '-':
        case MinusSign:
            return Kind::Minus;
        case '*':
        case MultiplicationSign:
            return Kind::Times;
        case '(':
            return Kind::OpenParenthesis;
        case ')':
            return Kind::CloseParenthesis;
        case '[':
            return Kind::OpenBracket;
        case ']':
            return Kind::CloseBracket;
        case SuperscriptTwo:
            return Kind::Square;
        case '^':
            return Kind::Caret;
        default:
            return Kind::Invalid;
    }
}

// The tokens of the pieces, one at a time; blanks are skipped, and the end of
// a piece ends a number.
class Lexer {
  public:
    explicit Lexer(std::span<const std::string_view> pieces) : pieces_(pieces) {}

    Token Next() {
        while (piece_ < pieces_.size()) {
            const std::string_view text = pieces_[piece_];
            if (offset_ >= text.size()) {
                ++piece_;
                offset_ = 0;
                continue;
            }
            Token token{.piece = piece_, .offset = offset_};
            const Decoded decoded = Decode(text.substr(offset_));
            if (decoded.length == 0) {
                token.kind = Kind::Invalid;
                token.reason = Reason::InvalidText;
                return token;
            }
            if (IsBlank(decoded.character)) {
                offset_ += decoded.length;
                continue;
            }
            if (IsDigit(decoded.character)) {
                return Number(token, text);
            }
            offset_ += decoded.length;
            token.kind = KindOf(decoded.character);
            if (token.kind == Kind::Invalid) {
                token.reason = Reason::UnknownCharacter;
                token.character = decoded.character;
            }
            return token;
        }
        // The end sits after the last piece's last byte.
        Token end;
        if (!pieces_.empty()) {
            end.piece = pieces_.size() - 1;
            end.offset = pieces_.back().size();
        }
        return end;
    }

  private:
    Token Number(Token token, std::string_view text) {
        token.kind = Kind::Number;
        while (offset_ < text.size()) {
            const Decoded decoded = Decode(text.substr(offset_));
            if (decoded.length != 0 && IsBlank(decoded.character)) {
                offset_ += decoded.length;
                continue;
            }
            if (decoded.length == 0 || !IsDigit(decoded.character)) {
                break;
            }
            const int digit = static_cast<int>(decoded.character - '0');
            if (__builtin_mul_overflow(token.number, 10, &token.number) ||
                __builtin_add_overflow(token.number, digit, &token.number)) {
                token.kind = Kind::Invalid;
                token.reason = Reason::NumberTooLarge;
                return token;
            }
            ++offset_;
        }
        return token;
    }

    std::span<const std::string_view> pieces_;
    std::size_t piece_ = 0;
    std::size_t offset_ = 0;
};

// ---------------------------------------------------------------- grammar

class Parser {
  public:
    explicit Parser(std::span<const std::string_view> pieces) : lexer_(pieces) { Advance(); }

    std::variant<Polynomial, ReadError> Row() {
        if (current_.kind == Kind::End) {
            return ReadError{.reason = Reason::Empty};
        }
        const std::optional<Polynomial> value = Expression();
        if (value && current_.kind != Kind::End) {
            // What stops an expression at the outermost level is a closing
            // bracket, or a failure already kept.
            Fail(current_.kind == Kind::CloseBracket ? Reason::UnopenedBracket
                                                     : Reason::UnopenedParenthesis,
                 current_);
        }
        if (error_) {
            return *error_;
        }
        return *value;
    }

  private:
    using Maybe = std::optional<Polynomial>;

    void Advance() {
        current_ = lexer_.Next();
        if (current_.kind == Kind::Invalid) {
            Fail(current_.reason, current_);
        }
    }

    bool At(Kind kind) const { return current_.kind == kind; }

    // Keeps the first failure only: once the lexer has failed, the rules that
    // meet its token fail in turn and must not hide why.
    Maybe Fail(Reason reason, const Token& at) {
        if (!error_) {
            error_ = ReadError{.reason = reason,
                               .piece = at.piece,
                               .offset = at.offset,
                               .character = at.character};
        }
        return std::nullopt;
    }

    Maybe Step(const Checked& step, const Token& at) {
        if (const Fault* fault = std::get_if<Fault>(&step)) {
            return Fail(*fault == Fault::Overflow ? Reason::ResultTooLarge : Reason::DegreeTooHigh,
                        at);
        }
        return std::get<Polynomial>(step);
    }

    Maybe Expression() {
        Maybe sum = Term();
        while (sum && (At(Kind::Plus) || At(Kind::Minus))) {
            const Token sign = current_;
            Advance();
            const Maybe term = Term();
            if (!term) {
                return std::nullopt;
            }
            sum = Step(sign.kind == Kind::Plus ? Add(*sum, *term) : Subtract(*sum, *term), sign);
        }
        return sum;
    }

    Maybe Term() {
        Maybe product = Unary();
        while (product) {
            const Token at = current_;
            Maybe factor;
            if (At(Kind::Times)) {
                Advance();
                factor = Unary();
            } else if (At(Kind::X) || At(Kind::OpenParenthesis) || At(Kind::OpenBracket)) {
                factor = Power();
            } else if (At(Kind::Number)) {
                return Fail(Reason::MisplacedNumber, current_);
            } else {
                return product;
            }
            if (!factor) {
                return std::nullopt;
            }
            product = Step(Multiply(*product, *factor), at);
        }
        return std::nullopt;
    }

    Maybe Unary() {
        bool negative = false;
        while (At(Kind::Plus) || At(Kind::Minus)) {
            negative = negative != At(Kind::Minus);
            Advance();
        }
        const Maybe value = Power();
        if (value && negative) {
            return Negate(*value);
        }
        return value;
    }

    Maybe Power() {
        Maybe base = Primary();
        while (base) {
            const Token at = current_;
            if (At(Kind::Square)) {
                Advance();
                base = Step(reading::Power(*base, 2), at);
            } else if (At(Kind::Caret)) {
                Advance();
                if (!At(Kind::Number)) {
                    return Fail(Reason::MissingExponent, at);
                }
                const auto exponent = static_cast<std::uint64_t>(current_.number);
                Advance();
                base = Step(reading::Power(*base, exponent), at);
            } else {
                return base;
            }
        }
        return std::nullopt;
    }

    Maybe Primary() {
        const Token at = current_;
        switch (at.kind) {
            case Kind::Number:
                Advance();
                return std::get<Polynomial>(Polynomial::FromCoefficients({at.number}));
            case Kind::X:
                Advance();
                return Polynomial::X();
            case Kind::OpenParenthesis:
            case Kind::OpenBracket:
                return Bracketed(at);
            case Kind::CloseParenthesis:
                return Fail(depth_ == 0 ? Reason::UnopenedParenthesis : Reason::MissingTerm, at);
            case Kind::CloseBracket:
                return Fail(depth_ == 0 ? Reason::UnopenedBracket : Reason::MissingTerm, at);
            default:
                return Fail(Reason::MissingTerm, at);
        }
    }

    Maybe Bracketed(const Token& open) {
        if (depth_ == MaxDepth) {
            return Fail(Reason::TooDeep, open);
        }
        const bool round = open.kind == Kind::OpenParenthesis;
        ++depth_;
        Advance();
        const Maybe inner = Expression();
        --depth_;
        if (!inner) {
            return std::nullopt;
        }
        const Kind close = round ? Kind::CloseParenthesis : Kind::CloseBracket;
        if (At(close)) {
            Advance();
            return inner;
        }
        if (At(Kind::End)) {
            return Fail(round ? Reason::UnclosedParenthesis : Reason::UnclosedBracket, open);
        }
        // Nothing else stops an expression.
        return Fail(Reason::MismatchedBrackets, current_);
    }

    Lexer lexer_;
    Token current_;
    std::optional<ReadError> error_;
    int depth_ = 0;
};

// ---------------------------------------------------------------- the text

std::optional<std::size_t> FirstBlankPiece(std::span<const std::string_view> pieces) {
    for (std::size_t piece = 0; piece < pieces.size(); ++piece) {
        const std::string_view text = pieces[piece];
        for (std::size_t i = 0; i < text.size();) {
            const Decoded decoded = Decode(text.substr(i));
            if (decoded.length != 0 && IsBlank(decoded.character)) {
                return piece;
            }
            i += decoded.length == 0 ? 1 : decoded.length;
        }
    }
    return std::nullopt;
}

bool TooLong(std::span<const std::string_view> pieces) {
    // Bytes first, so that a huge text is refused without being looked at:
    // no character takes more than four.
    std::size_t bytes = 0;
    for (const std::string_view text : pieces) {
        bytes += text.size();
        if (bytes > 4 * MaxLength) {
            return true;
        }
    }
    std::size_t characters = 0;
    for (const std::string_view text : pieces) {
        for (const char byte : text) {
            characters += !IsContinuation(static_cast<unsigned char>(byte));
        }
    }
    return characters > MaxLength;
}

}  // namespace

std::string WithoutBlanks(std::string_view text) {
    std::string kept;
    for (std::size_t i = 0; i < text.size();) {
        const Decoded decoded = Decode(text.substr(i));
        // A byte that is no UTF-8 is kept: the row check refuses it as typed.
        const std::size_t length = decoded.length == 0 ? 1 : decoded.length;
        if (decoded.length == 0 || !IsBlank(decoded.character)) {
            kept += text.substr(i, length);
        }
        i += length;
    }
    return kept;
}

Reading Read(std::string_view text) {
    return ReadJoined(std::span<const std::string_view>(&text, 1));
}

Reading ReadJoined(std::span<const std::string_view> pieces) {
    if (TooLong(pieces)) {
        return {.result = ReadError{.reason = Reason::TooLong}, .blankPiece = std::nullopt};
    }
    return {.result = Parser(pieces).Row(), .blankPiece = FirstBlankPiece(pieces)};
}

Reading ReadJoined(std::initializer_list<std::string_view> pieces) {
    return ReadJoined(std::span<const std::string_view>(pieces.begin(), pieces.size()));
}

}  // namespace reading
