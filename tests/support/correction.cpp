#include "tests/support/correction.h"

#include <array>
#include <optional>
#include <variant>

#include "tests/support/polynomial.h"

namespace testing {
namespace {

constexpr std::string_view Times = "\u00d7";

// A row split into pieces, or nothing when the text is not laid out so.
template <std::size_t N>
using Pieces = std::optional<std::array<std::string, N>>;

// The index just past the bracket that closes the one at start, or npos.
std::size_t PastGroup(std::string_view text, std::size_t start) {
    if (start >= text.size() || (text[start] != '(' && text[start] != '[')) {
        return std::string_view::npos;
    }
    int depth = 0;
    for (std::size_t i = start; i < text.size(); ++i) {
        depth += text[i] == '(' || text[i] == '[';
        depth -= text[i] == ')' || text[i] == ']';
        if (depth == 0) {
            return i + 1;
        }
    }
    return std::string_view::npos;
}

// The inside of a text that is one group, "(…)" or "[…]".
std::optional<std::string> Inside(std::string_view text) {
    if (PastGroup(text, 0) != text.size()) {
        return std::nullopt;
    }
    return std::string(text.substr(1, text.size() - 2));
}

// Left, sign and right of the first sign outside every bracket after the
// first character: "(x-4)+(5+x)" gives "(x-4)", "+", "(5+x)".
Pieces<3> AtSign(std::string_view text) {
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        depth += text[i] == '(' || text[i] == '[';
        depth -= text[i] == ')' || text[i] == ']';
        if (i > 0 && depth == 0 && (text[i] == '+' || text[i] == '-')) {
            return std::array{std::string(text.substr(0, i)), std::string(1, text[i]),
                              std::string(text.substr(i + 1))};
        }
    }
    return std::nullopt;
}

Pieces<2> AtTimes(std::string_view text) {
    const std::size_t at = text.find(Times);
    if (at == std::string_view::npos) {
        return std::nullopt;
    }
    return std::array{std::string(text.substr(0, at)), std::string(text.substr(at + Times.size()))};
}

// "C[P±Q]" into C, P, the sign and Q.
Pieces<4> Bracketed(std::string_view text) {
    const std::size_t open = text.find('[');
    if (open == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<std::string> inside = Inside(text.substr(open));
    const Pieces<3> terms = inside ? AtSign(*inside) : std::nullopt;
    if (!terms) {
        return std::nullopt;
    }
    return std::array{std::string(text.substr(0, open)), (*terms)[0], (*terms)[1], (*terms)[2]};
}

// "C(…)" into C, a group of its own, and what stands inside the parentheses.
Pieces<2> Parenthesised(std::string_view text) {
    const std::size_t past = PastGroup(text, 0);
    const bool parenthesis = past < text.size() && text[past] == '(';
    const std::optional<std::string> inside =
        parenthesis ? Inside(text.substr(past)) : std::nullopt;
    if (!inside) {
        return std::nullopt;
    }
    return std::array{std::string(text.substr(0, past)), *inside};
}

// The texts of a row's boxes, split out of the row's line as the window lays
// them out; nothing when the line is not laid out so.
using Split = std::optional<levels::Typed>;

Split SplitRow(const niv1::Exercise&, std::size_t row, std::string_view text) {
    if (row == 1) {
        return levels::Typed{std::string(text)};
    }
    const Pieces<3> terms = AtSign(text);
    const Pieces<2> first = terms ? AtTimes((*terms)[0]) : std::nullopt;
    const Pieces<2> second = terms ? AtTimes((*terms)[2]) : std::nullopt;
    if (!first || !second) {
        return std::nullopt;
    }
    return levels::Typed{(*first)[0], (*first)[1], (*terms)[1], (*second)[0], (*second)[1]};
}

// The last three rows of every exercise of two products, levels 2 to 8.
Split SplitTwoProductRow(std::size_t row, std::string_view text) {
    if (row == 0) {
        const Pieces<4> boxes = Bracketed(text);
        return boxes ? Split(levels::Typed(boxes->begin(), boxes->end())) : std::nullopt;
    }
    if (row == 1) {
        const Pieces<2> boxes = Parenthesised(text);
        return boxes ? Split(levels::Typed(boxes->begin(), boxes->end())) : std::nullopt;
    }
    return levels::Typed{std::string(text)};
}

Split SplitRow(const niv2::Exercise&, std::size_t row, std::string_view text) {
    return SplitTwoProductRow(row, text);
}

// Row 1 of levels 7 and 8: the product where the statement has it, which the
// window shows as it stands, and n·C, the sign between them in a box.
Split SplitIsolatedTermsRow(const niv3::Exercise& e, std::string_view text) {
    const std::string product = niv3::ProductText(e);
    std::string_view rest = text;
    if (e.productFirst) {
        if (!rest.starts_with(product)) {
            return std::nullopt;
        }
        rest.remove_prefix(product.size());
    } else {
        if (!rest.ends_with(product)) {
            return std::nullopt;
        }
        rest.remove_suffix(product.size());
    }
    if (rest.size() < 2) {
        return std::nullopt;
    }
    // The sign stands first after the product, last before it.
    const std::size_t signAt = e.productFirst ? 0 : rest.size() - 1;
    const std::string_view isolated = e.productFirst ? rest.substr(1) : rest.substr(0, signAt);
    const std::size_t open = isolated.find('(');
    if (open == std::string_view::npos) {
        return std::nullopt;
    }
    return levels::Typed{std::string(1, rest[signAt]), std::string(isolated.substr(0, open)),
                         std::string(isolated.substr(open))};
}

Split SplitRow(const niv3::Exercise& e, std::size_t row, std::string_view text) {
    return row == 0 ? SplitIsolatedTermsRow(e, text) : SplitTwoProductRow(row - 1, text);
}

Split SplitRow(const niv4::Exercise&, std::size_t row, std::string_view text) {
    if (row == 2) {
        return levels::Typed{std::string(text)};
    }
    const std::size_t past = PastGroup(text, 0);
    if (past == std::string_view::npos || PastGroup(text, past) != text.size()) {
        return std::nullopt;
    }
    const std::optional<std::string> first = Inside(text.substr(0, past));
    const std::optional<std::string> second = Inside(text.substr(past));
    if (row == 1) {
        // The window's parentheses are labels around the two boxes.
        const bool parentheses = text[0] == '(' && text[past] == '(';
        return parentheses ? Split(levels::Typed{*first, *second}) : std::nullopt;
    }
    const Pieces<3> a = text.starts_with('[') ? AtSign(*first) : std::nullopt;
    const Pieces<3> b = text[past] == '[' ? AtSign(*second) : std::nullopt;
    if (!a || !b) {
        return std::nullopt;
    }
    return levels::Typed{(*a)[0], (*a)[1], (*a)[2], (*b)[0], (*b)[1], (*b)[2]};
}

// Level 1's multiplication sign is the evaluator's "*".
std::string Evaluable(std::string_view text) {
    std::string evaluable(text);
    for (std::size_t at; (at = evaluable.find(Times)) != std::string::npos;) {
        evaluable.replace(at, Times.size(), "*");
    }
    return evaluable;
}

}  // namespace

std::string RowProblem(const levels::Exercise& exercise, std::size_t row, std::string_view text) {
    const Split typed =
        std::visit([row, text](const auto& e) { return SplitRow(e, row, text); }, exercise);
    if (!typed) {
        return "not laid out as the window's boxes";
    }
    if (const toolkit::Verdict verdict = levels::Check(exercise, row, *typed)) {
        return "refused: " + std::string(*verdict);
    }
    if (!SamePolynomial(levels::Statement(exercise), Evaluable(text))) {
        return "not the statement as a polynomial";
    }
    return {};
}

std::string CorrectionProblem(const levels::Exercise& exercise,
                              const std::vector<std::string>& rows) {
    const std::string context = levels::Statement(exercise) + ": ";
    const std::size_t expected = levels::RowCount(levels::WindowOf(exercise));
    if (rows.size() != expected) {
        return context + std::to_string(rows.size()) + " rows for " + std::to_string(expected);
    }
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const std::string problem = RowProblem(exercise, row, rows[row]);
        if (!problem.empty()) {
            return context + "row " + std::to_string(row + 1) + " \"" + rows[row] + "\" " + problem;
        }
    }
    return {};
}

}  // namespace testing
