#include "tests/help/pupil_mistakes.h"

#include <algorithm>

#include "toolkit/two_products.h"

namespace testing {
namespace {

using levels::Typed;
using toolkit::Binomial;
using toolkit::FactorText;
using toolkit::JoinTerms;

bool IsSignBox(const levels::Row& row, std::size_t box) {
    return row.boxes[box].width == levels::Width::Sign;
}

// The text without its first pair of parentheses: "2x+3(2x+1)" for
// "(2x+3)(2x+1)".
std::optional<std::string> FirstBracketsDropped(const std::string& text) {
    const std::size_t open = text.find('(');
    int depth = 0;
    for (std::size_t at = open; open != std::string::npos && at < text.size(); ++at) {
        depth += text[at] == '(';
        depth -= text[at] == ')';
        if (depth == 0) {
            std::string dropped = text;
            dropped.erase(at, 1);
            dropped.erase(open, 1);
            return dropped;
        }
    }
    return std::nullopt;
}

class Mistakes {
  public:
    Mistakes(const levels::Exercise& exercise, std::size_t row)
        : exercise_(exercise),
          row_(row),
          shape_(levels::Rows(exercise)[row]),
          right_(shape_.accepted[shape_.printed]) {}

    const Typed& Right() const { return right_; }
    const levels::Row& Shape() const { return shape_; }

    void Add(const std::string& kind, Typed typed) {
        if (levels::Check(exercise_, row_, typed)) {
            made_.push_back({kind, std::move(typed)});
        }
    }
    // The right row with one box replaced.
    void AddBox(const std::string& kind, std::size_t box, std::string text) {
        Typed typed = right_;
        typed[box] = std::move(text);
        Add(kind, std::move(typed));
    }

    // What a slip of the hand or of the sign does to any box.
    void Slips() {
        for (std::size_t box = 0; box < right_.size(); ++box) {
            const std::string& text = right_[box];
            for (std::size_t at = 0; at < text.size(); ++at) {
                if (text[at] == '+' || text[at] == '-') {
                    std::string turned = text;
                    turned[at] = text[at] == '+' ? '-' : '+';
                    AddBox("a sign turned", box, turned);
                }
            }
            AddBox("a box left empty", box, "");
            if (IsSignBox(shape_, box)) {
                continue;
            }
            AddBox("a sign lost or added", box, text.front() == '-' ? text.substr(1) : "-" + text);
            const std::size_t digit = text.find_first_of("0123456789");
            if (digit != std::string::npos) {
                std::string slipped = text;
                slipped[digit] = slipped[digit] == '9' ? '8' : char(slipped[digit] + 1);
                AddBox("a digit slipped", box, slipped);
            }
            AddBox("the last character lost", box, text.substr(0, text.size() - 1));
            AddBox("an x added", box, text + "x");
            AddBox("a square added", box, text + "\u00b2");
            if (const std::size_t x = text.find('x'); x != std::string::npos) {
                std::string dropped = text;
                dropped.erase(x, 1);
                AddBox("x dropped", box, dropped);
            }
            if (const std::optional<std::string> dropped = FirstBracketsDropped(text)) {
                AddBox("brackets dropped", box, *dropped);
            }
            if (text.ends_with(")")) {
                AddBox("a closing bracket lost", box, text.substr(0, text.size() - 1));
            }
        }
        // Two slips at once, which the help does not untangle: a digit in
        // the first box, a sign in the last.
        Typed twice = right_;
        const std::size_t digit = twice.front().find_first_of("0123456789");
        const std::size_t sign = twice.back().find_last_of("+-");
        if (digit != std::string::npos && sign != std::string::npos &&
            (twice.size() > 1 || sign != digit)) {
            twice.front()[digit] =
                twice.front()[digit] == '9' ? '8' : char(twice.front()[digit] + 1);
            twice.back()[sign] = twice.back()[sign] == '+' ? '-' : '+';
            Add("two slips in one row", twice);
        }
        for (std::size_t i = 0; i < right_.size(); ++i) {
            for (std::size_t j = i + 1; j < right_.size(); ++j) {
                Typed swapped = right_;
                std::swap(swapped[i], swapped[j]);
                Add("two boxes swapped", swapped);
            }
        }
    }

    // A right row typed in a way the row does not take.
    void Typing() {
        Typed typographic = right_;
        Typed blank = right_;
        Typed capital = right_;
        Typed doubled = right_;
        bool doubledOne = false;
        for (std::size_t box = 0; box < right_.size(); ++box) {
            std::string& minus = typographic[box];
            for (std::size_t at; (at = minus.find('-')) != std::string::npos;) {
                minus.replace(at, 1, "\u2212");
            }
            std::replace(capital[box].begin(), capital[box].end(), 'x', 'X');
            const std::size_t sign = right_[box].find('-', 1);
            if (!doubledOne && !IsSignBox(shape_, box) && sign != std::string::npos) {
                doubled[box].insert(sign, "+");
                doubledOne = true;
            }
        }
        blank.back().insert(blank.back().size() / 2, "\u202f");
        Add("a typographic minus", typographic);
        Add("a blank", blank);
        Add("a capital X", capital);
        Add("a doubled sign", doubled);
        if (shape_.reading.front().IsBox()) {
            const auto first = std::size_t(shape_.reading.front().box);
            AddBox("a + in front of the row", first, "+" + right_[first]);
        }
        if (right_.size() == 1) {
            const std::string& text = right_[0];
            const std::size_t between = text.find(")(");
            const std::size_t open = text.find('(');
            const std::size_t at = between != std::string::npos ? between + 1 : open;
            if (at != std::string::npos && at > 0) {
                for (const char* times : {"\u00d7", "*"}) {
                    std::string product = text;
                    product.insert(at, times);
                    AddBox("a multiplication sign between the factors", 0, product);
                }
            }
        }
    }

    const levels::Exercise& exercise_;
    std::size_t row_;
    levels::Row shape_;
    Typed right_;
    std::vector<PupilMistake> made_;
};

void Binomial1(Mistakes& m, const niv1::Exercise& e) {
    const std::string k = std::to_string(e.common);
    const std::string sign = e.plus ? "+" : "-";
    const std::string first = std::to_string(e.common * e.a) + (e.xWithA ? "x" : "");
    const std::string second = std::to_string(e.common * e.b) + (e.xWithA ? "" : "x");
    if (m.row_ == 0) {
        m.Add("a term not divided", {k, first, sign, k, e.bText});
        m.Add("a term not divided", {k, e.aText, sign, k, second});
        m.Add("the terms in the other order", {k, e.bText, sign, k, e.aText});
        const std::string slipped = std::to_string(e.a + 1) + (e.xWithA ? "x" : "");
        m.Add("a division slip", {k, slipped, sign, k, e.bText});
        for (int d = 2; d < e.common; ++d) {
            if (e.common % d == 0) {
                const int rest = e.common / d;
                m.Add("a common factor too small",
                      {std::to_string(d), std::to_string(rest * e.a) + (e.xWithA ? "x" : ""), sign,
                       std::to_string(d), std::to_string(rest * e.b) + (e.xWithA ? "" : "x")});
                break;
            }
        }
        return;
    }
    const std::string inside = e.aText + sign + e.bText;
    m.AddBox("the terms not divided", 0, k + "(" + levels::Statement(m.exercise_) + ")");
    m.AddBox("the terms in the other order", 0, k + "(" + e.bText + sign + e.aText + ")");
    m.AddBox("the common factor left out", 0, "(" + inside + ")");
    for (int d = 2; d < e.common; ++d) {
        if (e.common % d == 0) {
            const int rest = e.common / d;
            m.AddBox("a common factor too small", 0,
                     std::to_string(d) + "(" + std::to_string(rest * e.a) + (e.xWithA ? "x" : "") +
                         sign + std::to_string(rest * e.b) + (e.xWithA ? "" : "x") + ")");
            break;
        }
    }
}

// The rows C[P±Q], C(P±Q) and C·R of two products, from the bracket row's
// index in the window.
void TwoProductRows(Mistakes& m, std::size_t bracketRow, const toolkit::TwoProducts& model,
                    char operatorSign) {
    const std::string c = FactorText(model.common);
    const std::string p = FactorText(model.first);
    const std::string q = FactorText(model.second);
    const Binomial& qb = model.second;
    if (m.row_ == bracketRow) {
        // A bare factor stands before C, as in 7x(x+5); the number 1 is left
        // to the lone factor's own mistakes.
        for (const auto& [box, factor] :
             {std::pair{std::size_t(1), &model.first}, std::pair{std::size_t(3), &model.second}}) {
            const std::string f = FactorText(*factor);
            if (f != "1") {
                m.AddBox("the common factor written again inside", box,
                         factor->bText.empty() ? f + c : c + f);
            }
        }
        return;
    }
    if (m.row_ == bracketRow + 1) {
        const std::string& expanded = m.Right()[1];
        if (operatorSign == '-') {
            m.AddBox("the signs of the subtracted bracket left", 1,
                     JoinTerms(model.first) + "-" + JoinTerms(qb));
            m.AddBox("the minus lost", 1, JoinTerms(model.first) + "+" + JoinTerms(qb));
        }
        m.AddBox("the brackets kept", 1, p + operatorSign + q);
        m.AddBox("the common factor written again inside", 1, c + "(" + expanded + ")");
        const std::size_t last = expanded.find_last_of("+-");
        if (last != std::string::npos && last > 0) {
            m.AddBox("a term dropped", 1, expanded.substr(0, last));
        }
        return;
    }
    const std::array<std::string, 2> finals = toolkit::FinalForms(model);
    m.AddBox("the reduced factor alone", 0, finals[0].substr(c.size()));
    m.AddBox("the common factor alone", 0, c);
    m.AddBox("the factors in the other order", 0, finals[0].substr(c.size()) + c);
}

void TwoProducts(Mistakes& m, const niv2::Exercise& e) {
    if (m.row_ == 0 && (e.level == 4 || e.level == 5)) {
        const std::size_t box = e.squareFirst ? 1 : 3;
        const std::string c = FactorText(e.model.common);
        for (const std::string& square :
             {c + "\u00b2", c + "^2", c + c, std::string("1"), std::string("0")}) {
            m.AddBox("the square taken out wrongly", box, square);
        }
    }
    if (m.row_ == 0 && e.level == 6) {
        const std::size_t box = e.secondIsOne ? 3 : 1;
        for (const std::string& lone : {std::string("0"), FactorText(e.model.common)}) {
            m.AddBox("the lone factor taken out wrongly", box, lone);
        }
    }
    TwoProductRows(m, 0, e.model, e.operatorSign);
}

void ProductAndTerms(Mistakes& m, const niv3::Exercise& e) {
    if (m.row_ > 0) {
        TwoProductRows(m, 1, e.model, e.operatorSign);
        return;
    }
    const Binomial& c = e.model.common;
    const int n = niv3::IsolatedFactor(e).a;
    m.AddBox("the common factor's inner sign turned", 2, FactorText(!c.plus, c.aText, c.bText));
    for (int d = 2; d < n; ++d) {
        if (n % d == 0) {
            const Binomial bigger = {
                .a = std::uint8_t(c.a * (n / d)),
                .b = std::uint8_t(c.b * (n / d)),
                .aText = toolkit::TermText(std::uint8_t(c.a * (n / d)), c.xWithA),
                .bText = toolkit::TermText(std::uint8_t(c.b * (n / d)), !c.xWithA),
                .xWithA = c.xWithA,
                .plus = c.plus};
            m.Add("a smaller number taken out",
                  {m.Right()[0], std::to_string(d), FactorText(bigger)});
            break;
        }
    }
}

void DifferenceOfSquares(Mistakes& m, const niv4::Exercise& e) {
    const Binomial& a = e.model.first;
    const Binomial& b = e.model.second;
    const std::string aText = niv4::BaseText(a);
    const std::string bText = niv4::BaseText(b);
    if (m.row_ == 0) {
        const Typed& r = m.Right();
        for (const Binomial* base : {&a, &b}) {
            const std::string root = niv4::BaseText(*base);
            const std::string value = base->bText.empty() ? std::to_string(base->a * base->a) +
                                                                (base->xWithA ? "x\u00b2" : "")
                                                          : root + "\u00b2";
            const std::size_t box = base == &a ? 0 : 2;
            const std::string raised = base->b == 0 && base->xWithA ? "(" + root + ")" : root;
            for (const std::string& square : {value, raised + "\u00b2", raised + "^2"}) {
                Typed typed = r;
                typed[box] = square;
                typed[box + 3] = square;
                m.Add("a square written for its base", typed);
            }
        }
        m.Add("the bases swapped", {bText, r[1], aText, bText, r[4], aText});
        m.Add("the same sign twice", {aText, "+", bText, aText, "+", bText});
        return;
    }
    if (m.row_ == 1) {
        const std::string sum = niv4::SumLine(e);
        const std::string left = JoinTerms(a) + "-" + JoinTerms(b);
        m.Add("the signs of the subtracted base left", {sum, left});
        m.Add("the minus lost", {sum, sum});
        const std::string difference = niv4::DifferenceLine(e);
        const std::size_t last = difference.find_last_of("+-");
        m.Add("a term dropped", {sum, difference.substr(0, last)});
        m.Add("the brackets kept", {aText + "+" + bText, aText + "-" + bText});
        return;
    }
    const std::string& final = m.Right()[0];
    const std::size_t split = final.find(")(");
    m.AddBox("one factor alone", 0, final.substr(0, split + 1));
    m.AddBox("one factor alone", 0, final.substr(split + 1));
}

}  // namespace

std::vector<PupilMistake> PupilMistakes(const levels::Exercise& exercise, std::size_t row) {
    Mistakes m(exercise, row);
    m.Slips();
    m.Typing();
    std::visit(
        [&m](const auto& e) {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, niv1::Exercise>) {
                Binomial1(m, e);
            } else if constexpr (std::is_same_v<E, niv2::Exercise>) {
                TwoProducts(m, e);
            } else if constexpr (std::is_same_v<E, niv3::Exercise>) {
                ProductAndTerms(m, e);
            } else {
                DifferenceOfSquares(m, e);
            }
        },
        exercise);
    return std::move(m.made_);
}

}  // namespace testing
