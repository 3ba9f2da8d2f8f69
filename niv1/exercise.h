#pragma once
// Level 1: a binomial whose coefficients share a whole factor, 6x+15 = 3(2x+5).

#include <cstdint>
#include <string>
#include <string_view>

#include "toolkit/draw.h"
#include "toolkit/verdict.h"

namespace niv1 {

// The common factor times the factor a·x ± b (x with a) or a ± b·x (x with b).
struct Exercise : toolkit::Binomial {
    std::uint8_t common = 0;  // 2 to 15
};

inline constexpr std::string_view WrongCommonFactor = "Facteur commun incorrect";
inline constexpr std::string_view WrongTermFactors = "Facteurs a et b incorrects";
inline constexpr std::string_view WrongSign = "Erreur de signe";
inline constexpr std::string_view WrongFinalResult = "Résultat final à revoir";

Exercise Draw();

// The expression to factorise: "6x+15".
std::string Statement(const Exercise& exercise);
// The only accepted final answer: "3(2x+5)".
std::string Factorised(const Exercise& exercise);

// The first row: each term as the product of the common factor and another
// factor, in either order, "3" × "2x" "+" "3" × "5".
struct TermsRow {
    std::string firstTermLeft, firstTermRight;
    std::string sign;
    std::string secondTermLeft, secondTermRight;
};

bool CheckCommonFactor(const Exercise& exercise, const TermsRow& row);
bool CheckTermFactors(const Exercise& exercise, const TermsRow& row);
bool CheckSign(const Exercise& exercise, const TermsRow& row);

toolkit::Verdict CheckTermsRow(const Exercise& exercise, const TermsRow& row);
// The second row: the factorised expression.
toolkit::Verdict CheckFactorisedRow(const Exercise& exercise, std::string_view typed);

}  // namespace niv1
