#pragma once
// Pearson's chi-square test of counts against equally likely outcomes, for the
// suites that check the draws are fair.

#include <cmath>
#include <cstdint>
#include <vector>

namespace testing {

// Below this, counts are taken as unfair. With fixed seeds the counts never
// change from one run to the next, and a fair source falls this low about once
// in a million seeds, so the tests that use it cannot flake.
inline constexpr double UnfairBelow = 1e-6;

// The regularised upper incomplete gamma function Q(a, x), by its series
// below a + 1 and its continued fraction (modified Lentz) above.
inline double UpperGamma(double a, double x) {
    if (x <= 0) {
        return 1;
    }
    const double logPrefix = a * std::log(x) - x - std::lgamma(a);
    if (x < a + 1) {
        double term = 1 / a;
        double sum = term;
        for (int n = 1; n < 1000 && std::fabs(term) > std::fabs(sum) * 1e-15; ++n) {
            term *= x / (a + n);
            sum += term;
        }
        return 1 - sum * std::exp(logPrefix);
    }
    constexpr double tiny = 1e-300;
    double b = x + 1 - a;
    double c = 1 / tiny;
    double d = 1 / b;
    double h = d;
    for (int n = 1; n < 1000; ++n) {
        const double an = -n * (n - a);
        b += 2;
        d = an * d + b;
        d = std::fabs(d) < tiny ? tiny : d;
        c = b + an / c;
        c = std::fabs(c) < tiny ? tiny : c;
        d = 1 / d;
        const double delta = d * c;
        h *= delta;
        if (std::fabs(delta - 1) < 1e-15) {
            break;
        }
    }
    return std::exp(logPrefix) * h;
}

// The chance that a chi-square variable of that many degrees of freedom
// reaches x.
inline double ChiSquareTail(double x, int degreesOfFreedom) {
    return UpperGamma(degreesOfFreedom / 2.0, x / 2);
}

// The p-value of the counts of outcomes that should be equally likely.
inline double UniformPValue(const std::vector<std::int64_t>& counts) {
    double total = 0;
    for (const std::int64_t count : counts) {
        total += static_cast<double>(count);
    }
    const double expected = total / static_cast<double>(counts.size());
    double statistic = 0;
    for (const std::int64_t count : counts) {
        const double difference = static_cast<double>(count) - expected;
        statistic += difference * difference / expected;
    }
    return ChiSquareTail(statistic, static_cast<int>(counts.size()) - 1);
}

}  // namespace testing
