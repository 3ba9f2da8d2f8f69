#include "help/explain.h"

#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "reading/parser.h"
#include "toolkit/two_products.h"

namespace help {
namespace {

using levels::Typed;
using levels::Window;
using reading::Polynomial;
using toolkit::Binomial;

constexpr std::string_view RightButNotYet =
    "Votre ligne est juste, mais elle n'est pas encore sous la forme demandée : ";

std::optional<Polynomial> ValueOf(std::string_view text) {
    const reading::Reading read = reading::Read(text);
    if (const Polynomial* value = read.Value()) {
        return *value;
    }
    return std::nullopt;
}

bool HasBracket(std::string_view text) {
    return text.find_first_of("()[]") != std::string_view::npos;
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

std::string SquareText(const Binomial& base) {
    if (base.bText.empty()) {
        return std::to_string(base.a * base.a) + (base.xWithA ? "x²" : "");
    }
    return toolkit::FactorText(base) + "²";
}

struct Context {
    const levels::Exercise& exercise;
    Window window;
    std::size_t row;
    const Typed& typed;

    const std::string& Box(std::size_t box) const {
        static const std::string empty;
        return box < typed.size() ? typed[box] : empty;
    }
};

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

std::optional<std::string> BinomialMistake(const Context& c) {
    const auto& e = std::get<niv1::Exercise>(c.exercise);
    const std::string k = std::to_string(e.common);
    const std::string first = std::to_string(e.common * e.a) + (e.xWithA ? "x" : "");
    const std::string second = std::to_string(e.common * e.b) + (e.xWithA ? "" : "x");
    if (c.row == 1) {
        const std::string& typed = c.Box(0);
        if (typed == k + "(" + levels::Statement(c.exercise) + ")") {
            return "Dans la parenthèse, chaque terme de l'énoncé doit être divisé par " + k + ".";
        }
        const std::size_t open = typed.find('(');
        const std::optional<std::uint64_t> d =
            open == std::string::npos ? std::nullopt : WholeNumber(typed.substr(0, open));
        const std::optional<Polynomial> value = ValueOf(typed);
        const std::optional<Polynomial> statement = ValueOf(levels::Statement(c.exercise));
        if (d && value && statement && *value == *statement) {
            return FactorTooSmall(e.common, *d, true);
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
            return "Dans « " + left + " × " + right + " », " + term + " n'est pas divisé par " + k +
                   " : " + k + " × " + term + " ne fait pas " + term + ".";
        }
    }
    for (const std::string& candidate : {terms[0][0], terms[0][1]}) {
        const std::optional<std::uint64_t> d = WholeNumber(candidate);
        const bool inSecond = candidate == terms[1][0] || candidate == terms[1][1];
        if (d && inSecond) {
            if (std::optional<std::string> said = FactorTooSmall(e.common, *d, false)) {
                return said;
            }
        }
    }
    return std::nullopt;
}

// Levels 4 and 5: the square is C times C, so C taken out of it leaves C.
std::optional<std::string> SquareNotSplit(const Context& c, const niv2::Exercise& e) {
    if ((e.level != 4 && e.level != 5) || c.row != 0) {
        return std::nullopt;
    }
    const Binomial& square = e.squareFirst ? e.model.first : e.model.second;
    const std::string factor = toolkit::FactorText(square);
    const std::string& typed = c.Box(e.squareFirst ? 1 : 3);
    if (typed != factor + "²" && typed != "1") {
        return std::nullopt;
    }
    return factor + "² = " + factor + factor + " : une fois le facteur commun " + factor +
           " sorti, il reste " + factor + ".";
}

// The rows that end every exercise of two products: the expanded row after a
// minus, and the reduced factor of the last.
std::optional<std::string> TwoProductRows(const Context& c, std::size_t row,
                                          const toolkit::TwoProducts& model, char operatorSign) {
    if (row == 1 && operatorSign == '-' && SignLeftAsItWas(c.Box(1), model.first, model.second)) {
        return SignsNotChanged(model.second);
    }
    if (row != 2) {
        return std::nullopt;
    }
    const std::string common = toolkit::FactorText(model.common);
    const std::string& typed = c.Box(0);
    if (!typed.starts_with(common)) {
        return std::nullopt;
    }
    const std::optional<std::string_view> inside =
        OneGroup(std::string_view(typed).substr(common.size()));
    const std::optional<Linear> reduced = inside ? LinearOf(*inside) : std::nullopt;
    if (!reduced) {
        return std::nullopt;
    }
    const toolkit::Components p = toolkit::ComponentsOf(model.first);
    const toolkit::Components q = toolkit::ComponentsOf(model.second);
    const toolkit::Components signedQ = operatorSign == '-' ? Negated(q) : q;
    const Linear right = {.x = p.x + signedQ.x, .constant = p.constant + signedQ.constant};
    return ReductionMistake(toolkit::WithoutInnerParentheses(model, operatorSign), p, signedQ,
                            right, *reduced);
}

std::optional<std::string> DifferenceOfSquares(const Context& c) {
    const auto& e = std::get<niv4::Exercise>(c.exercise);
    const Binomial& a = e.model.first;
    const Binomial& b = e.model.second;
    if (c.row == 0) {
        for (const auto& [base, boxes] :
             {std::pair{&a, std::array<std::size_t, 2>{0, 3}}, {&b, {2, 5}}}) {
            const std::string square = SquareText(*base);
            if (c.Box(boxes[0]) == square || c.Box(boxes[1]) == square) {
                const std::string root = niv4::BaseText(*base);
                return square + " est le carré de " + root + " : dans les crochets, écrivez " +
                       root + ", ce qui est élevé au carré.";
            }
        }
        return std::nullopt;
    }
    if (c.row == 1) {
        for (std::size_t box = 0; box < 2; ++box) {
            if (SignLeftAsItWas(c.Box(box), a, b)) {
                return SignsNotChanged(b);
            }
        }
        return std::nullopt;
    }
    // (F1)(F2): one factor right, the other not reduced right.
    const std::string& typed = c.Box(0);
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
    const Linear sum = {.x = e.sum.xCoefficient, .constant = e.sum.constant};
    const Linear difference = {.x = e.difference.xCoefficient, .constant = e.difference.constant};
    const auto mistake = [&](const Linear& wrong, bool inSum) {
        return inSum
                   ? ReductionMistake(niv4::SumLine(e), pa, pb, sum, wrong)
                   : ReductionMistake(niv4::DifferenceLine(e), pa, Negated(pb), difference, wrong);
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

std::optional<std::string> OfTheLevel(const Context& c) {
    switch (c.window) {
        case Window::Binomial:
            return BinomialMistake(c);
        case Window::TwoProducts: {
            const auto& e = std::get<niv2::Exercise>(c.exercise);
            if (std::optional<std::string> said = SquareNotSplit(c, e)) {
                return said;
            }
            return TwoProductRows(c, c.row, e.model, e.operatorSign);
        }
        case Window::ProductAndTerms: {
            const auto& e = std::get<niv3::Exercise>(c.exercise);
            return c.row == 0 ? std::nullopt
                              : TwoProductRows(c, c.row - 1, e.model, e.operatorSign);
        }
        case Window::DifferenceOfSquares:
            break;
    }
    return DifferenceOfSquares(c);
}

// Signs as a pupil should write them: never two in a row nor right after a
// multiplication sign, and no "+" that opens the row or a bracket. The
// reading takes "3++5" as 8 and "3×-2" as -6; a pupil is not told that such
// a row is right.
bool SignsWellWritten(std::string_view line) {
    constexpr std::string_view Times = "\u00d7";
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

// The row, every box filled, reads as the statement: right, in another form.
std::optional<std::string> RightInAnotherForm(const Context& c, const levels::Row& shape) {
    std::vector<std::string_view> pieces;
    for (const levels::Piece& piece : shape.reading) {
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
    return std::string(RightButNotYet) + std::string(shape.formAsked) + ".";
}

}  // namespace

std::optional<std::string> Explain(const levels::Exercise& exercise, std::size_t row,
                                   const Typed& typed) {
    const Window window = levels::WindowOf(exercise);
    if (row >= levels::RowCount(window) || !levels::Check(exercise, row, typed)) {
        return std::nullopt;
    }
    const Context c{.exercise = exercise, .window = window, .row = row, .typed = typed};
    // The blanks are those the reading skips: had the help known fewer, a
    // row right but for a no-break space would read as right in another form.
    Typed kept;
    for (const std::string& box : typed) {
        kept.push_back(reading::WithoutBlanks(box));
    }
    if (kept != typed && !levels::Check(exercise, row, kept)) {
        return std::string(RightButNotYet) + "sans espace dans les cases.";
    }
    if (std::optional<std::string> said = OfTheLevel(c)) {
        return said;
    }
    return RightInAnotherForm(c, levels::Rows(exercise)[row]);
}

Typed RowToShow(const levels::Exercise& exercise, std::size_t row) {
    levels::Row shape = levels::Rows(exercise)[row];
    return std::move(shape.accepted[shape.printed]);
}

}  // namespace help
