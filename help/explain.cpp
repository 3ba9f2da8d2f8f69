#include "help/explain.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>
#include <vector>

#include "reading/parser.h"
#include "toolkit/two_products.h"

namespace help {
namespace {

using levels::Typed;
using levels::Window;
using Said = std::optional<Explanation>;

// A line of the help, said of its kind of mistake.
Explanation Of(const Mistake* kind, std::string line) {
    return {kind, std::move(line)};
}
using reading::Polynomial;
using toolkit::Binomial;

constexpr std::string_view RightButNotYet =
    "Votre ligne est juste, mais elle n'est pas encore sous la forme demandée : ";
constexpr std::string_view RightBut = "Votre ligne est juste, mais ";
constexpr std::string_view Times = "\u00d7";

std::optional<Polynomial> ValueOf(std::string_view text) {
    const reading::Reading read = reading::Read(text);
    if (const Polynomial* value = read.Value()) {
        return *value;
    }
    return std::nullopt;
}

std::optional<Polynomial> Product(const std::optional<Polynomial>& left,
                                  const std::optional<Polynomial>& right) {
    if (!left || !right) {
        return std::nullopt;
    }
    const reading::Checked product = reading::Multiply(*left, *right);
    if (const Polynomial* value = std::get_if<Polynomial>(&product)) {
        return *value;
    }
    return std::nullopt;
}

bool SameValue(const std::optional<Polynomial>& left, const std::optional<Polynomial>& right) {
    return left && right && *left == *right;
}

bool HasBracket(std::string_view text) {
    return text.find_first_of("()[]") != std::string_view::npos;
}

bool IsSign(std::string_view text) {
    return text == "+" || text == "-";
}

// The inside of a text that is one parenthesised group, "(…)"; nothing for
// any other text.
std::optional<std::string_view> OneGroup(std::string_view text) {
    if (text.size() < 2 || text.front() != '(') {
        return std::nullopt;
    }
    int depth = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        depth += text[at] == '(' || text[at] == '[';
        depth -= text[at] == ')' || text[at] == ']';
        if (depth == 0) {
            if (at + 1 != text.size()) {
                return std::nullopt;
            }
            return text.substr(1, text.size() - 2);
        }
    }
    return std::nullopt;
}

// A linear polynomial: x coefficient and constant.
struct Linear {
    std::int64_t x = 0;
    std::int64_t constant = 0;

    bool operator==(const Linear&) const = default;
};

std::optional<Linear> LinearOf(std::string_view text) {
    const std::optional<Polynomial> value = ValueOf(text);
    if (!value || value->Degree() > 1) {
        return std::nullopt;
    }
    return Linear{.x = value->Coefficient(1), .constant = value->Coefficient(0)};
}

std::string XTerm(std::int64_t coefficient) {
    if (coefficient == 1) {
        return "x";
    }
    if (coefficient == -1) {
        return "-x";
    }
    return std::to_string(coefficient) + "x";
}

std::string TermOf(std::int64_t coefficient, bool withX) {
    return withX ? XTerm(coefficient) : std::to_string(coefficient);
}

std::string Quoted(std::string_view text) {
    return "« " + std::string(text) + " »";
}

// ---------------------------------------------------------------- tokens

// The length of the UTF-8 character that starts with this byte; 1 for a byte
// that starts none, which is then a token of its own.
std::size_t CharacterLength(unsigned char lead) {
    if ((lead & 0xE0) == 0xC0) {
        return 2;
    }
    if ((lead & 0xF0) == 0xE0) {
        return 3;
    }
    if ((lead & 0xF8) == 0xF0) {
        return 4;
    }
    return 1;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A text cut as a pupil reads it: numbers whole, every other character alone.
std::vector<std::string_view> Tokens(std::string_view text) {
    std::vector<std::string_view> tokens;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = at + 1;
        if (IsDigit(text[at])) {
            while (end < text.size() && IsDigit(text[end])) {
                ++end;
            }
        } else {
            end = std::min(text.size(), at + CharacterLength(static_cast<unsigned char>(text[at])));
        }
        tokens.push_back(text.substr(at, end - at));
        at = end;
    }
    return tokens;
}

std::string Joined(const std::vector<std::string_view>& tokens, std::size_t from = 0,
                   std::size_t to = std::string::npos) {
    std::string text;
    for (std::size_t i = from; i < std::min(to, tokens.size()); ++i) {
        text += tokens[i];
    }
    return text;
}

// The term that starts at a token: up to the next sign outside brackets, or
// the bracket that closes around it.
std::string TermFrom(const std::vector<std::string_view>& tokens, std::size_t from) {
    int depth = 0;
    std::size_t at = from;
    for (; at < tokens.size(); ++at) {
        const std::string_view t = tokens[at];
        if (t == "(" || t == "[") {
            ++depth;
        } else if (t == ")" || t == "]") {
            if (depth == 0) {
                break;
            }
            --depth;
        } else if (depth == 0 && IsSign(t) && at > from) {
            break;
        }
    }
    return Joined(tokens, from, at);
}

// How a typed text differs from a right one by a single token.
struct OneTokenOff {
    enum class Kind { Changed, Missing, Extra } kind;
    std::size_t at;             // in the typed tokens
    std::string_view typed;     // the token typed (Changed, Extra)
    std::string_view expected;  // the token expected (Changed, Missing)
};

std::optional<OneTokenOff> TokenDifference(const std::vector<std::string_view>& typed,
                                           const std::vector<std::string_view>& right) {
    std::size_t first = 0;
    while (first < typed.size() && first < right.size() && typed[first] == right[first]) {
        ++first;
    }
    const auto sameFrom = [&](std::size_t t, std::size_t r) {
        return typed.size() - t == right.size() - r &&
               std::equal(typed.begin() + std::ptrdiff_t(t), typed.end(),
                          right.begin() + std::ptrdiff_t(r));
    };
    if (typed.size() == right.size() && first < typed.size() && sameFrom(first + 1, first + 1)) {
        return OneTokenOff{OneTokenOff::Kind::Changed, first, typed[first], right[first]};
    }
    if (typed.size() + 1 == right.size() && sameFrom(first, first + 1)) {
        return OneTokenOff{OneTokenOff::Kind::Missing, first, {}, right[first]};
    }
    if (typed.size() == right.size() + 1 && sameFrom(first + 1, first)) {
        return OneTokenOff{OneTokenOff::Kind::Extra, first, typed[first], {}};
    }
    return std::nullopt;
}

// The terms of a text outside its brackets, each with its sign: "x-4+5+x"
// gives x, -4, +5, +x.
std::vector<std::string> SignedTerms(std::string_view text) {
    std::vector<std::string> terms;
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        depth += c == '(' || c == '[';
        depth -= c == ')' || c == ']';
        if (depth == 0 && (c == '+' || c == '-') && at > start) {
            terms.emplace_back(text.substr(start, at - start));
            start = at;
        }
    }
    terms.emplace_back(text.substr(start));
    for (std::string& term : terms) {
        if (term.front() != '+' && term.front() != '-') {
            term.insert(0, 1, '+');
        }
    }
    return terms;
}

// ---------------------------------------------------------------- mending

// A character the reading takes as a minus sign, other than "-": the reading
// is asked, so that the help knows the same ones.
bool ReadAsMinus(std::string_view character) {
    if (character.size() < 2) {
        return false;
    }
    const std::optional<Polynomial> value = ValueOf("2" + std::string(character) + "1");
    return value && value->Degree() == 0 && value->Coefficient(0) == 1;
}

// The boxes with every minus-like character made "-"; the first one met
// is kept in seen.
Typed MinusMended(const Typed& typed, std::string& seen) {
    Typed mended;
    for (const std::string& box : typed) {
        std::string kept;
        for (std::size_t at = 0; at < box.size();) {
            const std::size_t length =
                std::min(box.size() - at, CharacterLength(static_cast<unsigned char>(box[at])));
            const std::string_view character(box.data() + at, length);
            if (length > 1 && ReadAsMinus(character)) {
                if (seen.empty()) {
                    seen = character;
                }
                kept += '-';
            } else {
                kept += character;
            }
            at += length;
        }
        mended.push_back(std::move(kept));
    }
    return mended;
}

// Two signs in a row made one, "+-" and "-+" a minus, "--" and "++" a plus;
// the first pair met is kept in seen.
Typed SignsMended(const Typed& typed, std::string& seen) {
    Typed mended;
    for (const std::string& box : typed) {
        std::string kept;
        for (const char c : box) {
            if ((c == '+' || c == '-') && !kept.empty() &&
                (kept.back() == '+' || kept.back() == '-')) {
                if (seen.empty()) {
                    seen = std::string(1, kept.back()) + c;
                }
                kept.back() = kept.back() == c ? '+' : '-';
                continue;
            }
            kept += c;
        }
        mended.push_back(std::move(kept));
    }
    return mended;
}

std::string SignOfPair(std::string_view pair) {
    return pair[0] == pair[1] ? "+" : "-";
}

// ---------------------------------------------------------------- the row

struct Context {
    const levels::Exercise& exercise;
    Window window;
    std::size_t row;
    // What was typed, its blanks and minus signs mended, and as it was.
    const Typed& typed;
    const Typed& asTyped;
    const levels::Row& shape;

    const std::string& Box(std::size_t box) const {
        static const std::string empty;
        return box < typed.size() ? typed[box] : empty;
    }
    bool Accepts(const Typed& other) const { return !levels::Check(exercise, row, other); }
    bool IsFinal() const { return row + 1 == levels::RowCount(window); }
};

// "les nombres, -4+5, donnent 1", or "le nombre est -3" when there is one.
std::string Gathered(const std::vector<std::int64_t>& terms, bool withX) {
    std::string sum;
    std::int64_t total = 0;
    int count = 0;
    for (const std::int64_t term : terms) {
        if (term == 0) {
            continue;
        }
        const std::string text = TermOf(term, withX);
        sum += (count > 0 && term > 0 ? "+" : "") + text;
        total += term;
        ++count;
    }
    const std::string what = withX ? "les termes en x" : "les nombres";
    if (count == 1) {
        return (withX ? "le terme en x est " : "le nombre est ") + sum;
    }
    return what + ", " + sum + ", donnent " + TermOf(total, withX);
}

// What a reduced factor should have gathered, when the pupil's differs.
std::optional<std::string> ReductionMistake(std::string_view line, const toolkit::Components& first,
                                            const toolkit::Components& second, const Linear& right,
                                            const Linear& typed) {
    if (typed == right) {
        return std::nullopt;
    }
    std::vector<std::string> parts;
    if (typed.constant != right.constant) {
        parts.push_back(Gathered({first.constant, second.constant}, false));
    }
    if (typed.x != right.x) {
        parts.push_back(Gathered({first.x, second.x}, true));
    }
    std::string said = "Réduction à revoir dans (" + std::string(line) + ") : " + parts[0];
    for (std::size_t i = 1; i < parts.size(); ++i) {
        said += " ; " + parts[i];
    }
    return said + ".";
}

Said Reduction(std::optional<std::string> line) {
    if (!line) {
        return std::nullopt;
    }
    return Of(Kind("erreur-de-reduction"), std::move(*line));
}

toolkit::Components Negated(toolkit::Components c) {
    return {.x = -c.x, .constant = -c.constant};
}

// "Un « - » devant une parenthèse change le signe de chacun de ses termes :
// -(3-2x) = -3+2x, et non -3-2x."
std::string SignsNotChanged(const Binomial& subtracted) {
    const std::string asWritten = toolkit::JoinTerms(subtracted);
    const std::string changed =
        toolkit::JoinTerms(!subtracted.plus, subtracted.aText, subtracted.bText);
    return "Un « - » devant une parenthèse change le signe de chacun de ses termes : -(" +
           asWritten + ") = -" + changed + ", et non -" + asWritten + ".";
}

// The typed text, without brackets, is the subtraction with the inner sign of
// the subtracted factor left as it was.
bool SignLeftAsItWas(std::string_view typed, const Binomial& kept, const Binomial& subtracted) {
    if (subtracted.bText.empty() || HasBracket(typed)) {
        return false;
    }
    const std::optional<Polynomial> value = ValueOf(typed);
    const std::optional<Polynomial> forgotten =
        ValueOf(toolkit::JoinTerms(kept) + "-" + toolkit::JoinTerms(subtracted));
    return value && forgotten && *value == *forgotten;
}

// The typed text is the sum of the two factors where the statement subtracts
// the second: its minus sign is lost.
std::optional<std::string> MinusLost(std::string_view typed, const Binomial& kept,
                                     const Binomial& subtracted) {
    if (!SameValue(ValueOf(typed),
                   ValueOf(toolkit::JoinTerms(kept) + "+" + toolkit::JoinTerms(subtracted)))) {
        return std::nullopt;
    }
    const std::string factor = toolkit::FactorText(subtracted);
    if (subtracted.bText.empty()) {
        return "Le « - » devant " + factor + " a disparu.";
    }
    return "Le « - » devant " + factor + " a disparu : -" + factor + " = -" +
           toolkit::JoinTerms(!subtracted.plus, subtracted.aText, subtracted.bText) + ".";
}

// The factor d typed where the greatest common factor k goes: it divides
// both terms, but is not the greatest.
std::optional<std::string> FactorTooSmall(std::uint8_t k, std::uint64_t d, bool factorised) {
    if (d <= 1 || d >= k || k % d != 0) {
        return std::nullopt;
    }
    const std::string number = std::to_string(d);
    return factorised ? number +
                            " est bien un facteur commun, mais pas le plus grand : "
                            "cherchez-en un plus grand."
                      : number +
                            " divise bien les deux termes, mais ce n'est pas le plus grand "
                            "facteur commun : cherchez-en un plus grand.";
}

std::optional<std::uint64_t> WholeNumber(std::string_view text) {
    if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != text.npos) {
        return std::nullopt;
    }
    return std::stoull(std::string(text));
}

// "8 × 4x fait 32x, et non 24x": a product typed that does not give the
// term it stands for.
std::optional<std::string> ProductNotTheTerm(std::string_view left, std::string_view right,
                                             std::string_view term) {
    const std::optional<Polynomial> product = Product(ValueOf(left), ValueOf(right));
    if (!product || SameValue(product, ValueOf(term))) {
        return std::nullopt;
    }
    return std::string(left) + " × " + std::string(right) + " fait " + product->Text() +
           ", et non " + std::string(term) + ".";
}

Said BinomialMistake(const Context& c) {
    const auto& e = std::get<niv1::Exercise>(c.exercise);
    const std::string k = std::to_string(e.common);
    const std::string first = std::to_string(e.common * e.a) + (e.xWithA ? "x" : "");
    const std::string second = std::to_string(e.common * e.b) + (e.xWithA ? "" : "x");
    const std::string statement = levels::Statement(c.exercise);
    if (c.row == 1) {
        const std::string& typed = c.Box(0);
        if (typed == k + "(" + statement + ")") {
            return Of(
                Kind("terme-pas-divise"),
                "Dans la parenthèse, chaque terme de l'énoncé doit être divisé par " + k + ".");
        }
        const std::size_t open = typed.find('(');
        const std::optional<std::uint64_t> d =
            open == std::string::npos ? std::nullopt : WholeNumber(typed.substr(0, open));
        const std::optional<Polynomial> value = ValueOf(typed);
        if (d && SameValue(value, ValueOf(statement))) {
            if (std::optional<std::string> said = FactorTooSmall(e.common, *d, true)) {
                return Of(Kind("facteur-commun-pas-le-plus-grand"), *said);
            }
        }
        const std::string inside = e.aText + (e.plus ? "+" : "-") + e.bText;
        if (SameValue(value, ValueOf(inside))) {
            return Of(Kind("facteur-commun-oublie"),
                      "Il manque le facteur commun " + k + " devant " + Quoted(typed) + ".");
        }
        const std::string sign = e.plus ? "+" : "-";
        if (typed == k + "(" + e.bText + sign + e.aText + ")") {
            const std::string order =
                "les termes vont dans l'ordre de l'énoncé : " + first + ", puis " + second + ".";
            if (SameValue(value, ValueOf(statement))) {
                return Of(Kind("ordre-des-termes"), std::string(RightBut) + order);
            }
            return Of(Kind("ordre-des-termes"), "L" + order.substr(1));
        }
        if (d && *d != e.common && typed.substr(open) == "(" + inside + ")") {
            return Of(Kind("facteur-commun-de-la-ligne-precedente"),
                      "Le facteur commun est celui de la ligne précédente : " + k + ".");
        }
        return std::nullopt;
    }
    // Each term as two boxes: which holds the common factor does not matter.
    const std::array<std::array<std::string, 2>, 2> terms = {
        {{c.Box(0), c.Box(1)}, {c.Box(3), c.Box(4)}}};
    const std::array<std::string, 2> statementTerms = {first, second};
    for (std::size_t t = 0; t < 2; ++t) {
        const auto& [left, right] = terms[t];
        const std::string& term = statementTerms[t];
        if ((left == k && right == term) || (left == term && right == k)) {
            return Of(Kind("terme-pas-divise"), "Dans « " + left + " × " + right + " », " + term +
                                                    " n'est pas divisé par " + k + " : " + k +
                                                    " × " + term + " ne fait pas " + term + ".");
        }
    }
    for (const std::string& candidate : {terms[0][0], terms[0][1]}) {
        const std::optional<std::uint64_t> d = WholeNumber(candidate);
        const bool inSecond = candidate == terms[1][0] || candidate == terms[1][1];
        if (d && inSecond) {
            if (std::optional<std::string> said = FactorTooSmall(e.common, *d, false)) {
                return Of(Kind("facteur-commun-pas-le-plus-grand"), *said);
            }
        }
    }
    // The two terms right, but in the other order.
    const Typed swapped = {c.Box(3), c.Box(4), c.Box(2), c.Box(0), c.Box(1)};
    if (c.Accepts(swapped)) {
        const std::string order =
            "les termes vont dans l'ordre de l'énoncé : " + first + ", puis " + second + ".";
        const std::optional<Polynomial> row =
            ValueOf(c.Box(0) + "*" + c.Box(1) + c.Box(2) + c.Box(3) + "*" + c.Box(4));
        if (SameValue(row, ValueOf(statement))) {
            return Of(Kind("ordre-des-termes"), std::string(RightBut) + order);
        }
        return Of(Kind("ordre-des-termes"), "L" + order.substr(1));
    }
    if (c.Box(2) != (e.plus ? "+" : "-") && !c.Box(2).empty()) {
        const Typed signRight = {c.Box(0), c.Box(1), e.plus ? "+" : "-", c.Box(3), c.Box(4)};
        if (IsSign(c.Box(2)) || c.Accepts(signRight)) {
            return Of(Kind("signe-de-l-enonce"),
                      "Le signe entre les deux termes est celui de l'énoncé, " + statement + ".");
        }
    }
    for (std::size_t t = 0; t < 2; ++t) {
        const auto& [left, right] = terms[t];
        if (left.empty() || right.empty()) {
            continue;
        }
        if (std::optional<std::string> said = ProductNotTheTerm(left, right, statementTerms[t])) {
            return Of(Kind("produit-mal-calcule"), *said);
        }
    }
    return std::nullopt;
}

// Levels 4 and 5: the square is C times C, so C taken out of it leaves C.
// Level 6: the factor alone is C times 1, so C taken out of it leaves 1.
Said WhatIsLeft(const Context& c, const niv2::Exercise& e) {
    // With the common factor itself wrong, the mistake is another.
    if (c.row != 0 || c.Box(0) != toolkit::FactorText(e.model.common)) {
        return std::nullopt;
    }
    if (e.level == 4 || e.level == 5) {
        const Binomial& square = e.squareFirst ? e.model.first : e.model.second;
        const std::string factor = toolkit::FactorText(square);
        const std::string& typed = c.Box(e.squareFirst ? 1 : 3);
        const std::optional<Polynomial> value = ValueOf(typed);
        const std::optional<Polynomial> c2 = Product(ValueOf(factor), ValueOf(factor));
        const bool squareOrOne = typed == factor + "²" || typed == "1" || typed == "0" ||
                                 SameValue(value, c2) || SameValue(value, ValueOf("1"));
        if (!squareOrOne) {
            return std::nullopt;
        }
        return Of(Kind("carre-pas-vu-comme-produit"),
                  factor + "² = " + factor + factor + " : une fois le facteur commun " + factor +
                      " sorti, il reste " + factor + ".");
    }
    if (e.level == 6) {
        const std::string factor = toolkit::FactorText(e.model.common);
        const std::string& typed = c.Box(e.secondIsOne ? 3 : 1);
        const std::optional<Polynomial> value = ValueOf(typed);
        if (typed.empty() || SameValue(value, ValueOf("0")) || SameValue(value, ValueOf(factor))) {
            return Of(Kind("il-reste-1"), factor + " = " + factor +
                                              " × 1 : une fois le facteur commun " + factor +
                                              " sorti, il reste 1.");
        }
    }
    return std::nullopt;
}

// The rows that end every exercise of two products: the expanded row after a
// minus, and the reduced factor of the last.
Said TwoProductRows(const Context& c, std::size_t row, const toolkit::TwoProducts& model,
                    char operatorSign) {
    if (row == 1 && operatorSign == '-') {
        if (SignLeftAsItWas(c.Box(1), model.first, model.second)) {
            return Of(Kind("signes-gardes-apres-un-moins"), SignsNotChanged(model.second));
        }
        if (std::optional<std::string> said = MinusLost(c.Box(1), model.first, model.second)) {
            return Of(Kind("moins-devant-une-parenthese-perdu"), *said);
        }
    }
    if (row != 2) {
        return std::nullopt;
    }
    const std::string common = toolkit::FactorText(model.common);
    const std::string& typed = c.Box(0);
    const toolkit::Components p = toolkit::ComponentsOf(model.first);
    const toolkit::Components q = toolkit::ComponentsOf(model.second);
    const toolkit::Components signedQ = operatorSign == '-' ? Negated(q) : q;
    const Linear right = {.x = p.x + signedQ.x, .constant = p.constant + signedQ.constant};
    if (typed == common) {
        return Of(Kind("second-facteur-oublie"),
                  "Il manque le second facteur, réduit, après " + Quoted(typed) + ".");
    }
    if (OneGroup(typed) && LinearOf(typed) == right) {
        return Of(Kind("facteur-commun-oublie"),
                  "Il manque le facteur commun " + common + " devant " + Quoted(typed) + ".");
    }
    if (!typed.starts_with(common)) {
        return std::nullopt;
    }
    const std::optional<std::string_view> inside =
        OneGroup(std::string_view(typed).substr(common.size()));
    const std::optional<Linear> reduced = inside ? LinearOf(*inside) : std::nullopt;
    if (!reduced) {
        return std::nullopt;
    }
    return Reduction(ReductionMistake(toolkit::WithoutInnerParentheses(model, operatorSign), p,
                                      signedQ, right, *reduced));
}

// Levels 7 and 8, the first row: n × C must give the isolated terms.
Said IsolatedTermsMistake(const Context& c, const niv3::Exercise& e) {
    const niv3::IsolatedTermsRow right = niv3::ExpectedIsolatedTermsRow(e);
    const std::string& sign = c.Box(0);
    const std::string& number = c.Box(1);
    const std::string& common = c.Box(2);
    if (sign != right.sign) {
        // Anything but a sign there is a box swapped or left empty.
        if (!IsSign(sign)) {
            return std::nullopt;
        }
        return Of(Kind("signe-de-l-enonce"),
                  "Le signe entre les deux termes est celui qui les sépare dans l'énoncé, " +
                      levels::Statement(c.exercise) + ".");
    }
    // Two boxes swapped are said as such.
    if (number.empty() || common.empty() || (number == right.common && common == right.number)) {
        return std::nullopt;
    }
    // After the product, a minus takes the sign of the isolated terms with it.
    const bool negative = e.productFirst && e.operatorSign == '-';
    const std::string terms = (negative ? "-" : "") + niv3::IsolatedTermsText(e);
    const std::string typedNumber =
        negative && number.starts_with("-") ? "(" + number + ")" : number;
    const std::string typedProduct =
        (negative && number != "0" ? "-" : "") + typedNumber + " × " + common;
    std::optional<Polynomial> product = Product(ValueOf(number), ValueOf(common));
    if (product && negative) {
        product = reading::Negate(*product);
    }
    if (!product) {
        return std::nullopt;
    }
    if (!SameValue(product, ValueOf(terms))) {
        return Of(Kind("termes-isoles-mal-factorises"),
                  typedProduct + " fait " + product->Text() + ", et non " + terms + ".");
    }
    if (SameValue(ValueOf(common), ValueOf(right.common))) {
        return std::nullopt;
    }
    return Of(Kind("facteur-commun-pas-celui-du-produit"),
              typedProduct + " fait bien " + terms +
                  ", mais le facteur commun à faire apparaître est celui du produit, " +
                  right.common + ".");
}

Said DifferenceOfSquares(const Context& c) {
    const auto& e = std::get<niv4::Exercise>(c.exercise);
    const Binomial& a = e.model.first;
    const Binomial& b = e.model.second;
    if (c.row == 0) {
        const std::string aText = niv4::BaseText(a);
        const std::string bText = niv4::BaseText(b);
        for (const auto& [base, boxes] :
             {std::pair{&a, std::array<std::size_t, 2>{0, 3}}, {&b, {2, 5}}}) {
            const std::string root = niv4::BaseText(*base);
            const std::optional<Polynomial> square = Product(ValueOf(root), ValueOf(root));
            for (const std::size_t box : boxes) {
                const std::string& typed = c.Box(box);
                if (typed != root && SameValue(ValueOf(typed), square)) {
                    return Of(Kind("carre-au-lieu-de-la-base"),
                              typed + " est le carré de " + root +
                                  " : dans les crochets, écrivez " + root +
                                  ", ce qui est élevé au carré.");
                }
            }
        }
        const bool signsRight =
            (c.Box(1) == "+" && c.Box(4) == "-") || (c.Box(1) == "-" && c.Box(4) == "+");
        const auto signOrNothing = [](const std::string& box) {
            return box.empty() || IsSign(box);
        };
        // Anything but a sign in a sign box is a box swapped.
        if (!signsRight && signOrNothing(c.Box(1)) && signOrNothing(c.Box(4))) {
            return Of(Kind("memes-signes-dans-les-crochets"),
                      "A²-B² = [A+B][A-B] : un crochet avec « + », l'autre avec « - ».");
        }
        if (c.Box(0) == bText && c.Box(3) == bText && c.Box(2) == aText && c.Box(5) == aText) {
            return Of(Kind("bases-inversees"),
                      "Dans " + levels::Statement(c.exercise) + " = A²-B², A est " + aText +
                          " et B est " + bText + " : chaque crochet commence par " + aText + ".");
        }
        return std::nullopt;
    }
    if (c.row == 1) {
        for (std::size_t box = 0; box < 2; ++box) {
            if (SignLeftAsItWas(c.Box(box), a, b)) {
                return Of(Kind("signes-gardes-apres-un-moins"), SignsNotChanged(b));
            }
        }
        // The minus lost: both factors are the sum.
        const std::optional<Polynomial> sum = ValueOf(niv4::SumLine(e));
        if (SameValue(ValueOf(c.Box(0)), sum) && SameValue(ValueOf(c.Box(1)), sum)) {
            const std::string both =
                c.Box(0) == c.Box(1)
                    ? Quoted(c.Box(0)) + " est écrit deux fois"
                    : Quoted(c.Box(0)) + " et " + Quoted(c.Box(1)) + " sont tous deux A+B";
            return Of(Kind("somme-ecrite-deux-fois"),
                      both + " : l'un des facteurs est A+B, l'autre A-B.");
        }
        return std::nullopt;
    }
    const std::string& typed = c.Box(0);
    const std::optional<Polynomial> whole = ValueOf(typed);
    const Linear sum = {.x = e.sum.xCoefficient, .constant = e.sum.constant};
    const Linear difference = {.x = e.difference.xCoefficient, .constant = e.difference.constant};
    if (whole && whole->Degree() == 1) {
        const Linear alone = *LinearOf(typed);
        if (alone == sum || alone == difference) {
            return Of(Kind("un-seul-facteur"), "Il manque l'autre facteur : " + Quoted(typed) +
                                                   " n'est que l'un des deux facteurs.");
        }
    }
    // (F1)(F2): one factor right, the other not reduced right.
    const std::size_t split = typed.find(")(");
    if (split == std::string::npos) {
        return std::nullopt;
    }
    const std::optional<std::string_view> left =
        OneGroup(std::string_view(typed).substr(0, split + 1));
    const std::optional<std::string_view> right =
        OneGroup(std::string_view(typed).substr(split + 1));
    const std::optional<Linear> one = left ? LinearOf(*left) : std::nullopt;
    const std::optional<Linear> other = right ? LinearOf(*right) : std::nullopt;
    if (!one || !other) {
        return std::nullopt;
    }
    const toolkit::Components pa = toolkit::ComponentsOf(a);
    const toolkit::Components pb = toolkit::ComponentsOf(b);
    const auto mistake = [&](const Linear& wrong, bool inSum) {
        return Reduction(
            inSum ? ReductionMistake(niv4::SumLine(e), pa, pb, sum, wrong)
                  : ReductionMistake(niv4::DifferenceLine(e), pa, Negated(pb), difference, wrong));
    };
    if (*one == sum && *other != difference) {
        return mistake(*other, false);
    }
    if (*one == difference && *other != sum) {
        return mistake(*other, true);
    }
    if (*other == sum && *one != difference) {
        return mistake(*one, false);
    }
    if (*other == difference && *one != sum) {
        return mistake(*one, true);
    }
    return std::nullopt;
}

Said OfTheLevel(const Context& c) {
    switch (c.window) {
        case Window::Binomial:
            return BinomialMistake(c);
        case Window::TwoProducts: {
            const auto& e = std::get<niv2::Exercise>(c.exercise);
            if (Said said = WhatIsLeft(c, e)) {
                return said;
            }
            return TwoProductRows(c, c.row, e.model, e.operatorSign);
        }
        case Window::ProductAndTerms: {
            const auto& e = std::get<niv3::Exercise>(c.exercise);
            return c.row == 0 ? IsolatedTermsMistake(c, e)
                              : TwoProductRows(c, c.row - 1, e.model, e.operatorSign);
        }
        case Window::DifferenceOfSquares:
            break;
    }
    return DifferenceOfSquares(c);
}

// ---------------------------------------------------------------- one box

// The common factor of the exercises of two products; nothing at levels 1 and 9.
std::optional<std::string> CommonFactorOf(const levels::Exercise& exercise) {
    if (const auto* e = std::get_if<niv2::Exercise>(&exercise)) {
        return toolkit::FactorText(e->model.common);
    }
    if (const auto* e = std::get_if<niv3::Exercise>(&exercise)) {
        return toolkit::FactorText(e->model.common);
    }
    return std::nullopt;
}

// The row of two products that stands for C[P±Q] (0) or C(P±Q) (1); nothing
// for any other row.
std::optional<std::size_t> TwoProductStep(const Context& c) {
    const std::size_t first = c.window == Window::ProductAndTerms ? 1 : 0;
    if ((c.window != Window::TwoProducts && c.window != Window::ProductAndTerms) || c.row < first ||
        c.row > first + 1) {
        return std::nullopt;
    }
    return c.row - first;
}

// The sign box of a bracket row of two products.
bool IsBracketSign(const Context& c, std::size_t box) {
    return TwoProductStep(c) == 0 && box == 2;
}

// What a token is, in a pupil's words.
std::string Named(std::string_view token) {
    if (token == "x") {
        return "x";
    }
    if (IsSign(token)) {
        return "un signe";
    }
    if (token == "(" || token == ")") {
        return "une parenthèse";
    }
    if (token == "[" || token == "]") {
        return "un crochet";
    }
    if (IsDigit(token.front())) {
        return "un nombre";
    }
    return Quoted(token);
}

// The parenthesised group that opens at a place of the text, "(…)".
std::optional<std::string_view> GroupAt(std::string_view text, std::size_t open) {
    int depth = 0;
    for (std::size_t at = open; at < text.size(); ++at) {
        depth += text[at] == '(';
        depth -= text[at] == ')';
        if (depth == 0) {
            return text.substr(open, at - open + 1);
        }
    }
    return std::nullopt;
}

// One box of the row differs from the same box of a right form, every other
// box being the same: what differs, said in the pupil's terms.
Said OneBoxOff(const Context& c, std::size_t box, const std::string& right) {
    const std::string& typed = c.Box(box);
    if (IsBracketSign(c, box) && IsSign(right)) {
        return Of(Kind("signe-de-l-enonce"),
                  "Dans les crochets, le signe est celui qui sépare les deux termes de l'énoncé.");
    }
    const std::string in = "Dans " + Quoted(typed) + ", ";
    // Brackets dropped around a factor.
    for (std::size_t open = 0; open < right.size(); ++open) {
        if (right[open] != '(') {
            continue;
        }
        const std::optional<std::string_view> group = GroupAt(right, open);
        if (group && typed == right.substr(0, open) +
                                  std::string(group->substr(1, group->size() - 2)) +
                                  right.substr(open + group->size())) {
            return Of(Kind("parentheses-oubliees"), "Gardez les parenthèses de " +
                                                        std::string(*group) + " : " +
                                                        Quoted(typed) + " ne les a plus.");
        }
    }
    // The common factor written again inside the brackets.
    if (const std::optional<std::string> common = CommonFactorOf(c.exercise);
        common && box != 0 && TwoProductStep(c) &&
        SameValue(ValueOf(typed), Product(ValueOf(*common), ValueOf(right)))) {
        return Of(
            Kind("facteur-commun-recrit"),
            *common + " est déjà écrit devant : ne l'écrivez pas dans " + Quoted(typed) + ".");
    }
    const std::vector<std::string_view> typedTokens = Tokens(typed);
    const std::vector<std::string_view> rightTokens = Tokens(right);
    if (const std::optional<OneTokenOff> off = TokenDifference(typedTokens, rightTokens)) {
        const bool signTurned =
            off->kind == OneTokenOff::Kind::Changed && IsSign(off->typed) && IsSign(off->expected);
        const bool signAddedOrLost =
            (off->kind == OneTokenOff::Kind::Missing && IsSign(off->expected)) ||
            (off->kind == OneTokenOff::Kind::Extra && IsSign(off->typed));
        if (signTurned || signAddedOrLost) {
            const std::size_t termAt =
                off->kind == OneTokenOff::Kind::Missing ? off->at : off->at + 1;
            const std::string term = TermFrom(typedTokens, termAt);
            const bool between = off->kind == OneTokenOff::Kind::Missing && off->at > 0 &&
                                 typedTokens[off->at - 1] != "(" && typedTokens[off->at - 1] != "[";
            if (!term.empty() && between) {
                return Of(Kind("signe-oublie"), in + "il manque un signe devant " + term + ".");
            }
            if (!term.empty()) {
                return Of(Kind("signe-d-un-terme"),
                          in + "le signe de " + term + " n'est pas le bon.");
            }
            return std::nullopt;
        }
        if (off->kind == OneTokenOff::Kind::Changed && IsDigit(off->typed.front()) &&
            IsDigit(off->expected.front())) {
            // In the one box of level 1's last row, the number is the row's
            // whole answer: naming it would give the row away.
            if (c.window == Window::Binomial) {
                return std::nullopt;
            }
            return Of(Kind("mauvais-nombre"),
                      in + std::string(off->typed) + " n'est pas le bon nombre.");
        }
        if (off->kind == OneTokenOff::Kind::Missing) {
            return Of(Kind("element-manquant"), in + "il manque " + Named(off->expected) + ".");
        }
        if (off->kind == OneTokenOff::Kind::Extra) {
            return Of(Kind("element-en-trop"), in + Quoted(off->typed) + " est en trop.");
        }
        return std::nullopt;
    }
    // A term of the right text left out, or one added.
    if (!typed.empty() && !HasBracket(right)) {
        std::vector<std::string> typedTerms = SignedTerms(typed);
        std::vector<std::string> rightTerms = SignedTerms(right);
        std::sort(typedTerms.begin(), typedTerms.end());
        std::sort(rightTerms.begin(), rightTerms.end());
        std::vector<std::string> missing;
        std::vector<std::string> extra;
        std::set_difference(rightTerms.begin(), rightTerms.end(), typedTerms.begin(),
                            typedTerms.end(), std::back_inserter(missing));
        std::set_difference(typedTerms.begin(), typedTerms.end(), rightTerms.begin(),
                            rightTerms.end(), std::back_inserter(extra));
        if (missing.size() == 1 && extra.empty()) {
            return Of(Kind("terme-manquant"), in + "il manque un terme : " + missing[0] + ".");
        }
        if (extra.size() == 1 && missing.empty()) {
            return Of(Kind("terme-en-trop"), in + "le terme " + extra[0] + " est en trop.");
        }
    }
    return std::nullopt;
}

// Boxes left empty, by what they hold; of a row left empty, a pupil knows.
Said EmptyBoxes(const Context& c) {
    std::vector<std::string_view> empty;
    for (std::size_t box = 0; box < c.shape.boxes.size(); ++box) {
        if (box >= c.asTyped.size() || c.asTyped[box].empty()) {
            empty.push_back(c.shape.boxes[box].place);
        }
    }
    if (empty.empty() || empty.size() == c.shape.boxes.size()) {
        return std::nullopt;
    }
    if (empty.size() == 1) {
        return Of(Kind("case-vide"), "La case " + Quoted(empty[0]) + " est vide.");
    }
    std::string said = "Les cases " + Quoted(empty[0]);
    for (std::size_t i = 1; i < empty.size(); ++i) {
        said += (i + 1 == empty.size() ? " et " : ", ") + Quoted(empty[i]);
    }
    return Of(Kind("case-vide"), said + " sont vides.");
}

// The boxes in which the row differs from a form it accepts.
std::vector<std::size_t> Differing(const Context& c, const Typed& form) {
    std::vector<std::size_t> differ;
    for (std::size_t box = 0; box < c.shape.boxes.size(); ++box) {
        if (c.Box(box) != form[box]) {
            differ.push_back(box);
        }
    }
    return differ;
}

// The row is a right form but for one box.
Said OneBoxFromARightForm(const Context& c) {
    for (const Typed& form : c.shape.accepted) {
        const std::vector<std::size_t> differ = Differing(c, form);
        if (differ.size() == 1) {
            if (Said said = OneBoxOff(c, differ[0], form[differ[0]])) {
                return said;
            }
        }
    }
    return std::nullopt;
}

// The row is a right form but for two boxes swapped.
Said TwoBoxesSwapped(const Context& c) {
    for (const Typed& form : c.shape.accepted) {
        const std::vector<std::size_t> differ = Differing(c, form);
        if (differ.size() == 2 && c.Box(differ[0]) == form[differ[1]] &&
            c.Box(differ[1]) == form[differ[0]]) {
            std::string said =
                Quoted(c.Box(differ[0])) + " et " + Quoted(c.Box(differ[1])) + " sont inversés";
            if (IsBracketSign(c, 2) && differ[0] == 1 && differ[1] == 3) {
                said += " : dans les crochets, gardez l'ordre de l'énoncé";
            }
            return Of(Kind("cases-inversees"), said + ".");
        }
    }
    return std::nullopt;
}

// ---------------------------------------------------------------- right rows

// Signs as a pupil should write them: never two in a row nor right after a
// multiplication sign, and no "+" that opens the row or a bracket. The
// reading takes "3++5" as 8 and "3×-2" as -6; a pupil is not told that such
// a row is right.
bool SignsWellWritten(std::string_view line) {
    char before = '(';
    for (std::size_t at = 0; at < line.size(); ++at) {
        const char c = line[at];
        const bool sign = c == '+' || c == '-';
        if (sign && (before == '+' || before == '-' || before == '*')) {
            return false;
        }
        if (c == '+' && (before == '(' || before == '[')) {
            return false;
        }
        if (line.substr(at).starts_with(Times)) {
            before = '*';
            at += Times.size() - 1;
            continue;
        }
        before = c;
    }
    return true;
}

bool HasTimes(const Typed& typed) {
    return std::any_of(typed.begin(), typed.end(), [](const std::string& box) {
        return box.find('*') != std::string::npos || box.find(Times) != std::string::npos;
    });
}

// The row, every box filled, reads as the statement: right, in another form.
Said RightInAnotherForm(const Context& c) {
    std::vector<std::string_view> pieces;
    for (const levels::Piece& piece : c.shape.reading) {
        if (!piece.IsBox()) {
            pieces.push_back(piece.text);
            continue;
        }
        const std::string& box = c.Box(std::size_t(piece.box));
        if (box.empty()) {
            return std::nullopt;
        }
        pieces.push_back(box);
    }
    std::string line;
    for (const std::string_view piece : pieces) {
        line += piece;
    }
    if (!SignsWellWritten(line)) {
        return std::nullopt;
    }
    const reading::Reading row = reading::ReadJoined(pieces);
    const std::optional<Polynomial> statement = ValueOf(levels::Statement(c.exercise));
    if (!row.Value() || !statement || *row.Value() != *statement) {
        return std::nullopt;
    }
    const bool timesTyped = c.shape.boxes.size() == 1 && HasTimes(c.typed);
    return Of(Kind("autre-forme"), std::string(RightButNotYet) + std::string(c.shape.formAsked) +
                                       (timesTyped ? ", sans « × »." : "."));
}

// A right row but for the way it is typed: a minus sign other than the
// keyboard's, a capital X, a sign in front of the row, a "×" between
// factors written side by side, or two signs in a row.
Said TypedAnotherWay(const Context& c) {
    Typed lower = c.typed;
    bool capital = false;
    for (std::string& box : lower) {
        for (char& ch : box) {
            if (ch == 'X') {
                ch = 'x';
                capital = true;
            }
        }
    }
    if (capital && c.Accepts(lower)) {
        return Of(Kind("x-majuscule"),
                  std::string(RightBut) + "x s'écrit en minuscule : x, et non X.");
    }
    for (std::size_t box = 0; box < c.typed.size(); ++box) {
        const std::string& text = c.Box(box);
        if (text.size() > 1 && text.front() == '+') {
            Typed without = c.typed;
            without[box].erase(0, 1);
            if (c.Accepts(without)) {
                return Of(Kind("plus-devant-un-terme"),
                          std::string(RightBut) + "sans le « + » devant " + without[box] + ".");
            }
        }
        if (c.shape.boxes.size() == 1 &&
            (text.find('*') != std::string::npos || text.find(Times) != std::string::npos)) {
            std::string side = text;
            for (std::size_t at; (at = side.find(Times)) != std::string::npos;) {
                side.erase(at, Times.size());
            }
            std::erase(side, '*');
            if (c.Accepts({side})) {
                const std::string_view sign = text.find('*') != std::string::npos ? "*" : Times;
                return Of(Kind("signe-fois-entre-les-facteurs"),
                          std::string(RightBut) + "sans " + Quoted(sign) +
                              " : les facteurs s'écrivent côte à côte, " + side + ".");
            }
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<Explanation> Explain(const levels::Exercise& exercise, std::size_t row,
                                   const levels::Row& shape, const Typed& typed) {
    const Window window = levels::WindowOf(exercise);
    // The blanks are those the reading skips: had the help known fewer, a
    // row right but for a no-break space would read as right in another form.
    Typed kept;
    for (const std::string& box : typed) {
        kept.push_back(reading::WithoutBlanks(box));
    }
    const bool blanks = kept != typed;
    if (blanks && !levels::Check(exercise, row, kept)) {
        return Of(Kind("espace-dans-une-case"),
                  std::string(RightButNotYet) + "sans espace dans les cases.");
    }
    // A minus sign from a phone or a word processor reads as "-", but is not
    // the one the rows are written with.
    std::string minus;
    const Typed mended = MinusMended(kept, minus);
    if (!minus.empty() && !levels::Check(exercise, row, mended)) {
        return Of(Kind("moins-d-un-autre-clavier"),
                  std::string(RightBut) + Quoted(minus) +
                      " n'est pas le signe moins du clavier : tapez " + Quoted("-") +
                      " à sa place" + (blanks ? ", et sans espace." : "."));
    }
    // Two signs in a row: the rest is said of the row with the pair made one.
    std::string pair;
    const Typed oneSign = SignsMended(mended, pair);
    const std::string pairSaid =
        pair.empty() ? "" : Quoted(pair) + " s'écrit " + Quoted(SignOfPair(pair));
    if (!pair.empty() && !levels::Check(exercise, row, oneSign)) {
        return Of(Kind("deux-signes-qui-se-suivent"),
                  std::string(RightBut) + "deux signes se suivent : " + pairSaid + ".");
    }
    const Context c{.exercise = exercise,
                    .window = window,
                    .row = row,
                    .typed = oneSign,
                    .asTyped = typed,
                    .shape = shape};
    Said said = TypedAnotherWay(c);
    if (!said) {
        said = OfTheLevel(c);
    }
    if (!said) {
        said = EmptyBoxes(c);
    }
    if (!said) {
        said = OneBoxFromARightForm(c);
    }
    if (!said) {
        said = RightInAnotherForm(c);
    }
    if (!said) {
        said = TwoBoxesSwapped(c);
    }
    if (said && !pair.empty()) {
        said->line = "Deux signes se suivent : " + pairSaid + ". " + said->line;
    }
    return said;
}

const Typed& RowToShow(const levels::Row& shape) {
    return shape.accepted[shape.printed];
}

}  // namespace help
