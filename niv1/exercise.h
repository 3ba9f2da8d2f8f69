#pragma once
// Level 1: a binomial whose coefficients share a whole factor, 6x+15 = 3(2x+5).

#include <cstdint>
#include <string>
#include <string_view>

#include "toolkit/draw.h"
#include "toolkit/verdict.h"

namespace niv1 {

// k times the factor a·x ± b (x with a) or a ± b·x (x with b).
struct Level1Exercise : toolkit::TBinomial {
    std::uint8_t k = 0;  // the common factor, 2 to 15
};

inline constexpr std::string_view WrongCommonFactor = "Facteur commun incorrect";
inline constexpr std::string_view WrongTermFactors = "Facteurs a et b incorrects";
inline constexpr std::string_view WrongSign = "Erreur de signe";
inline constexpr std::string_view WrongFinalResult = "Résultat final à revoir";

Level1Exercise Draw();

// The expression to factorise: "6x+15".
std::string Statement(const Level1Exercise& exercise);
// The only accepted final answer: "3(2x+5)".
std::string Factorised(const Level1Exercise& exercise);

// Row 1: each term as a product, "3" × "2x" "+" "3" × "5".
struct Row1 {
    std::string Edit1, Edit2;  // the first term's two factors
    std::string Edit3;         // the sign
    std::string Edit4, Edit5;  // the second term's two factors
};

bool CheckCommonFactor(const Level1Exercise& exercise, const Row1& row);
bool CheckTermFactors(const Level1Exercise& exercise, const Row1& row);
bool CheckSign(const Level1Exercise& exercise, const Row1& row);

toolkit::Verdict CheckRow1(const Level1Exercise& exercise, const Row1& row);
toolkit::Verdict CheckRow2(const Level1Exercise& exercise, std::string_view Edit6);

}  // namespace niv1
