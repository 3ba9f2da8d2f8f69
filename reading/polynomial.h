#pragma once
// A polynomial in x with whole-number coefficients: the value of what a pupil
// typed, whatever its form, so that two texts can be compared by what they mean.

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <span>
#include <string>
#include <variant>

namespace reading {

// Why an arithmetic step has no polynomial: a coefficient out of range, or a
// degree above Polynomial::MaxDegree.
enum class Fault { Overflow, DegreeTooHigh };

class Polynomial;
// A polynomial, or why the step that should have made it could not.
using Checked = std::variant<Polynomial, Fault>;

class Polynomial {
  public:
    // No row of any level comes near it; it bounds the work and the memory of
    // one product, so that a text such as (x+1)(x+1)… repeated stays cheap.
    static constexpr int MaxDegree = 8;
    // Every coefficient lies in [-Largest, Largest]: the range is symmetric,
    // so that a negation never overflows and every coefficient's text reads back.
    static constexpr std::int64_t Largest = std::numeric_limits<std::int64_t>::max();

    // The zero polynomial.
    constexpr Polynomial() = default;
    // Coefficients by degree, constant first: {4, -3, 6} is 6x²-3x+4.
    static Checked FromCoefficients(std::span<const std::int64_t> byDegree);
    static Checked FromCoefficients(std::initializer_list<std::int64_t> byDegree);
    static Polynomial X();

    // -1 for the zero polynomial.
    int Degree() const { return static_cast<int>(size_) - 1; }
    bool IsZero() const { return size_ == 0; }
    // 0 above the degree and below 0.
    std::int64_t Coefficient(int degree) const;
    // Constant first, up to the leading coefficient; empty for zero.
    std::span<const std::int64_t> Coefficients() const { return {coefficients_.data(), size_}; }

    // As the program writes an expression: "6x²-3x+4", "-x+1", "x^3", "0";
    // no blank, the highest degree first.
    std::string Text() const;

    bool operator==(const Polynomial&) const = default;

  private:
    // Beyond size_, every coefficient is 0, so that the defaulted == is exact.
    std::array<std::int64_t, MaxDegree + 1> coefficients_{};
    std::size_t size_ = 0;
};

Checked Add(const Polynomial& left, const Polynomial& right);
Checked Subtract(const Polynomial& left, const Polynomial& right);
Checked Multiply(const Polynomial& left, const Polynomial& right);
// base^exponent; base^0 is 1, 0^0 included.
Checked Power(const Polynomial& base, std::uint64_t exponent);
// Never fails: the range of the coefficients is symmetric.
Polynomial Negate(const Polynomial& value);

}  // namespace reading
