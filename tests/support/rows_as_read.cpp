#include "tests/support/rows_as_read.h"

#include <functional>

#include "tests/support/row_checks.h"

namespace testing {
namespace {

// Where a row's boxes stand among its labels.
using Layout = std::function<Pieces(const Boxes&)>;

Pieces OneBox(const Boxes& b) {
    return {b[0]};
}

Pieces CommonFactorThenBrackets(const Boxes& b) {
    return {b[0], "[", b[1], b[2], b[3], "]"};
}

Pieces CommonFactorThenParentheses(const Boxes& b) {
    return {b[0], "(", b[1], ")"};
}

ExerciseAsRead Laid(std::string statement, const std::vector<RowCheck>& rows,
                    const std::vector<Layout>& layouts) {
    ExerciseAsRead read{.statement = std::move(statement), .rows = {}};
    for (std::size_t row = 0; row < rows.size(); ++row) {
        std::vector<Pieces>& forms = read.rows.emplace_back();
        for (const Boxes& accepted : rows[row].accepted) {
            forms.push_back(layouts[row](accepted));
        }
    }
    return read;
}

}  // namespace

ExerciseAsRead AsRead(const niv1::Level1Exercise& e) {
    const Layout products = [](const Boxes& b) -> Pieces {
        return {b[0], "×", b[1], b[2], b[3], "×", b[4]};
    };
    return Laid(niv1::Statement(e), RowsOf(e), {products, OneBox});
}

ExerciseAsRead AsRead(const niv2::Exercise& e) {
    return Laid(niv2::Statement(e), RowsOf(e),
                {CommonFactorThenBrackets, CommonFactorThenParentheses, OneBox});
}

ExerciseAsRead AsRead(const niv3::Exercise& e) {
    // The product stands in a label, before the boxes or after them.
    const Layout isolatedTerms = [e](const Boxes& b) -> Pieces {
        const std::string product = niv3::ProductText(e);
        if (e.ProductFirst) {
            return {product, b[0], b[1], b[2]};
        }
        return {b[1], b[2], b[0], product};
    };
    return Laid(niv3::Statement(e), RowsOf(e),
                {isolatedTerms, CommonFactorThenBrackets, CommonFactorThenParentheses, OneBox});
}

ExerciseAsRead AsRead(const niv4::Exercise& e) {
    const Layout brackets = [](const Boxes& b) -> Pieces {
        return {"[", b[0], b[1], b[2], "]", "[", b[3], b[4], b[5], "]"};
    };
    const Layout parentheses = [](const Boxes& b) -> Pieces {
        return {"(", b[0], ")", "(", b[1], ")"};
    };
    return Laid(niv4::Statement(e), RowsOf(e), {brackets, parentheses, OneBox});
}

ExerciseAsRead DrawAsRead(std::uint8_t level) {
    if (level <= 1) {
        return AsRead(niv1::Draw());
    }
    if (level <= niv2::LastLevel) {
        return AsRead(niv2::Draw(level));
    }
    if (level <= niv3::LastLevel) {
        return AsRead(niv3::Draw(level));
    }
    return AsRead(niv4::Draw());
}

}  // namespace testing
