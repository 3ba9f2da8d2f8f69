#include "reading/polynomial.h"

#include <algorithm>

namespace reading {
namespace {

// Room for the product of two polynomials of the largest degree, before the
// product's degree is known to fit.
using Wide = std::array<std::int64_t, 2 * Polynomial::MaxDegree + 1>;

}  // namespace

Checked Polynomial::FromCoefficients(std::span<const std::int64_t> byDegree) {
    std::size_t size = byDegree.size();
    while (size > 0 && byDegree[size - 1] == 0) {
        --size;
    }
    if (size > static_cast<std::size_t>(MaxDegree) + 1) {
        return Fault::DegreeTooHigh;
    }
    Polynomial result;
    for (std::size_t degree = 0; degree < size; ++degree) {
        // The one value outside the symmetric range.
        if (byDegree[degree] < -Largest) {
            return Fault::Overflow;
        }
        result.coefficients_[degree] = byDegree[degree];
    }
    result.size_ = size;
    return result;
}

Checked Polynomial::FromCoefficients(std::initializer_list<std::int64_t> byDegree) {
    return FromCoefficients(std::span<const std::int64_t>(byDegree.begin(), byDegree.size()));
}

Polynomial Polynomial::X() {
    return std::get<Polynomial>(FromCoefficients({0, 1}));
}

std::int64_t Polynomial::Coefficient(int degree) const {
    if (degree < 0 || degree > Degree()) {
        return 0;
    }
    return coefficients_[static_cast<std::size_t>(degree)];
}

std::string Polynomial::Text() const {
    if (IsZero()) {
        return "0";
    }
    std::string text;
    for (int degree = Degree(); degree >= 0; --degree) {
        const std::int64_t coefficient = Coefficient(degree);
        if (coefficient == 0) {
            continue;
        }
        if (coefficient < 0) {
            text += '-';
        } else if (!text.empty()) {
            text += '+';
        }
        // Safe: no coefficient is the lowest int64_t.
        const std::int64_t magnitude = coefficient < 0 ? -coefficient : coefficient;
        if (degree == 0 || magnitude != 1) {
            text += std::to_string(magnitude);
        }
        if (degree >= 1) {
            text += 'x';
        }
        if (degree == 2) {
            text += "\u00b2";
        } else if (degree >= 3) {
            text += '^';
            text += std::to_string(degree);
        }
    }
    return text;
}

Checked Add(const Polynomial& left, const Polynomial& right) {
    std::array<std::int64_t, Polynomial::MaxDegree + 1> sum{};
    for (int degree = 0; degree <= Polynomial::MaxDegree; ++degree) {
        if (__builtin_add_overflow(left.Coefficient(degree), right.Coefficient(degree),
                                   &sum[static_cast<std::size_t>(degree)])) {
            return Fault::Overflow;
        }
    }
    return Polynomial::FromCoefficients(sum);
}

Checked Subtract(const Polynomial& left, const Polynomial& right) {
    return Add(left, Negate(right));
}

Checked Multiply(const Polynomial& left, const Polynomial& right) {
    if (left.IsZero() || right.IsZero()) {
        return Polynomial();
    }
    // Whole numbers have no zero divisors: the degrees add up exactly.
    if (left.Degree() + right.Degree() > Polynomial::MaxDegree) {
        return Fault::DegreeTooHigh;
    }
    Wide product{};
    const std::span<const std::int64_t> a = left.Coefficients();
    const std::span<const std::int64_t> b = right.Coefficients();
    for (std::size_t i = 0; i < a.size(); ++i) {
        for (std::size_t j = 0; j < b.size(); ++j) {
            std::int64_t term = 0;
            if (__builtin_mul_overflow(a[i], b[j], &term) ||
                __builtin_add_overflow(product[i + j], term, &product[i + j])) {
                return Fault::Overflow;
            }
        }
    }
    return Polynomial::FromCoefficients(
        std::span<const std::int64_t>(product.data(), a.size() + b.size() - 1));
}

Checked Power(const Polynomial& base, std::uint64_t exponent) {
    const Polynomial one = std::get<Polynomial>(Polynomial::FromCoefficients({1}));
    if (exponent == 0) {
        return one;
    }
    if (base.IsZero()) {
        return base;
    }
    // Checked before any product, so that a huge exponent costs nothing.
    if (base.Degree() > 0 &&
        exponent > static_cast<std::uint64_t>(Polynomial::MaxDegree / base.Degree())) {
        return Fault::DegreeTooHigh;
    }
    // By squaring, so that the exponent of a constant, however large, takes
    // at most 64 steps.
    Polynomial result = one;
    Polynomial square = base;
    while (true) {
        if (exponent & 1) {
            const Checked product = Multiply(result, square);
            if (const Fault* fault = std::get_if<Fault>(&product)) {
                return *fault;
            }
            result = std::get<Polynomial>(product);
        }
        exponent >>= 1;
        if (exponent == 0) {
            return result;
        }
        const Checked squared = Multiply(square, square);
        if (const Fault* fault = std::get_if<Fault>(&squared)) {
            return *fault;
        }
        square = std::get<Polynomial>(squared);
    }
}

Polynomial Negate(const Polynomial& value) {
    std::array<std::int64_t, Polynomial::MaxDegree + 1> negated{};
    const std::span<const std::int64_t> coefficients = value.Coefficients();
    std::transform(coefficients.begin(), coefficients.end(), negated.begin(),
                   [](std::int64_t c) { return -c; });
    return std::get<Polynomial>(Polynomial::FromCoefficients(negated));
}

}  // namespace reading
