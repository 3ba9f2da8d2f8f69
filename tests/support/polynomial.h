#pragma once
// A small evaluator of the expressions the exercises print, to check that an
// accepted answer is the statement rewritten and not some other polynomial.

#include <optional>
#include <string_view>

namespace testing {

// The value at x of an expression such as "(2x+3)(x-4)+(5+x)(2x+3)",
// "7x(x+5)-(x+5)(3-2x)", "(3x+1)²" or "(2x+3)[(x-4)+(5+x)]"; products are
// written side by side or with "*". Nothing when the text does not parse.
std::optional<long long> Evaluate(std::string_view expression, long long x);

// Both texts parse and agree at enough points to be the same polynomial of
// degree at most four.
bool SamePolynomial(std::string_view left, std::string_view right);

}  // namespace testing
