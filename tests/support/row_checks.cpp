#include "tests/support/row_checks.h"

#include <algorithm>
#include <array>

#include "toolkit/two_products.h"

namespace testing {
namespace {

// Keeps each form once: at level 1, a term equal to the common factor gives
// the same boxes in both orders.
std::vector<Boxes> Distinct(std::vector<Boxes> forms) {
    std::vector<Boxes> distinct;
    for (Boxes& form : forms) {
        if (std::find(distinct.begin(), distinct.end(), form) == distinct.end()) {
            distinct.push_back(std::move(form));
        }
    }
    return distinct;
}

template <std::size_t N>
std::vector<Boxes> OneBoxEach(const std::array<std::string, N>& texts) {
    std::vector<Boxes> forms;
    for (const std::string& text : texts) {
        forms.push_back({text});
    }
    return Distinct(std::move(forms));
}

// The last row of every two-product level: one box, C·R in either order.
RowCheck FinalRow(std::vector<Boxes> accepted, std::string_view message,
                  std::function<toolkit::Verdict(std::string_view)> check) {
    return {.names = {"Edit6"},
            .accepted = std::move(accepted),
            .messages = {message},
            .check = [check = std::move(check)](const Boxes& b) { return check(b[0]); }};
}

}  // namespace

std::vector<RowCheck> RowsOf(const niv1::Level1Exercise& e) {
    const std::string k = std::to_string(e.k);
    const std::string sign = e.plus ? "+" : "-";
    std::vector<Boxes> row1;
    for (const auto& [e1, e2] : {std::pair{k, e.aText}, {e.aText, k}}) {
        for (const auto& [e4, e5] : {std::pair{k, e.bText}, {e.bText, k}}) {
            row1.push_back({e1, e2, sign, e4, e5});
        }
    }
    return {
        {.names = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5"},
         .accepted = Distinct(std::move(row1)),
         .messages = {niv1::WrongCommonFactor, niv1::WrongTermFactors, niv1::WrongSign},
         .check =
             [e](const Boxes& b) {
                 return niv1::CheckRow1(e, {b[0], b[1], b[2], b[3], b[4]});
             }},
        FinalRow({{niv1::Factorised(e)}}, niv1::WrongFinalResult,
                 [e](std::string_view typed) { return niv1::CheckRow2(e, typed); }),
    };
}

std::vector<RowCheck> RowsOf(const niv2::Exercise& e) {
    const niv2::Row1 r1 = niv2::ExpectedRow1(e);
    const niv2::Row2 r2 = niv2::ExpectedRow2(e);
    return {
        {.names = {"Edit1", "Edit2", "Edit7", "Edit3"},
         .accepted = {{r1.Edit1, r1.Edit2, r1.Edit7, r1.Edit3}},
         .messages = {toolkit::WrongCommonFactor, niv2::WrongOperator, niv2::SwappedTerms,
                      toolkit::WrongBrackets},
         .check =
             [e](const Boxes& b) {
                 return niv2::CheckRow1(e, {b[0], b[1], b[2], b[3]});
             }},
        {.names = {"Edit4", "Edit5"},
         .accepted = {{r2.Edit4, r2.Edit5}},
         .messages = {toolkit::WrongCommonFactor, niv2::WrongSecondFactor},
         .check =
             [e](const Boxes& b) {
                 return niv2::CheckRow2(e, {b[0], b[1]});
             }},
        FinalRow(OneBoxEach(niv2::ExpectedFinals(e)), toolkit::WrongFinalStep,
                 [e](std::string_view typed) { return niv2::CheckRow3(e, typed); }),
    };
}

std::vector<RowCheck> RowsOf(const niv3::Exercise& e) {
    const niv3::Row1 r1 = niv3::ExpectedRow1(e);
    const niv3::Row2 r2 = niv3::ExpectedRow2(e);
    const niv3::Row3 r3 = niv3::ExpectedRow3(e);
    return {
        {.names = {"Edit9", "Edit7", "Edit8"},
         .accepted = {{r1.Edit9, r1.Edit7, r1.Edit8}},
         .messages = {niv3::WrongSign, niv3::WrongIsolatedFactor, niv3::CommonFactorNotBroughtOut},
         .check =
             [e](const Boxes& b) {
                 return niv3::CheckRow1(e, {b[0], b[1], b[2]});
             }},
        {.names = {"Edit1", "Edit2", "Edit10", "Edit3"},
         .accepted = {{r2.Edit1, r2.Edit2, r2.Edit10, r2.Edit3}},
         .messages = {toolkit::WrongCommonFactor, toolkit::WrongBrackets, niv3::WrongBracketSign},
         .check =
             [e](const Boxes& b) {
                 return niv3::CheckRow2(e, {b[0], b[1], b[2], b[3]});
             }},
        {.names = {"Edit4", "Edit5"},
         .accepted = {{r3.Edit4, r3.Edit5}},
         .messages = {toolkit::WrongCommonFactor, toolkit::WrongBrackets},
         .check =
             [e](const Boxes& b) {
                 return niv3::CheckRow3(e, {b[0], b[1]});
             }},
        FinalRow(OneBoxEach(niv3::ExpectedFinals(e)), toolkit::WrongFinalStep,
                 [e](std::string_view typed) { return niv3::CheckRow4(e, typed); }),
    };
}

std::vector<RowCheck> RowsOf(const niv4::Exercise& e) {
    std::vector<Boxes> row1;
    std::vector<Boxes> row2;
    for (const bool sumFirst : {true, false}) {
        const niv4::Row1 r1 = niv4::ExpectedRow1(e, sumFirst);
        const niv4::Row2 r2 = niv4::ExpectedRow2(e, sumFirst);
        row1.push_back({r1.Edit1, r1.Edit8, r1.Edit9, r1.Edit2, r1.Edit7, r1.Edit3});
        row2.push_back({r2.Edit4, r2.Edit5});
    }
    return {
        {.names = {"Edit1", "Edit8", "Edit9", "Edit2", "Edit7", "Edit3"},
         .accepted = Distinct(std::move(row1)),
         .messages = {niv4::WrongSigns, niv4::WrongBases},
         .check =
             [e](const Boxes& b) {
                 return niv4::CheckRow1(e, {b[0], b[1], b[2], b[3], b[4], b[5]});
             }},
        {.names = {"Edit4", "Edit5"},
         .accepted = Distinct(std::move(row2)),
         .messages = {niv4::WrongExpansion},
         .check =
             [e](const Boxes& b) {
                 return niv4::CheckRow2(e, {b[0], b[1]});
             }},
        FinalRow(OneBoxEach(niv4::ExpectedFinals(e)), niv4::WrongFinalStep,
                 [e](std::string_view typed) { return niv4::CheckRow3(e, typed); }),
    };
}

std::vector<RowCheck> DrawRows(std::uint8_t level) {
    if (level <= 1) {
        return RowsOf(niv1::Draw());
    }
    if (level <= niv2::LastLevel) {
        return RowsOf(niv2::Draw(level));
    }
    if (level <= niv3::LastLevel) {
        return RowsOf(niv3::Draw(level));
    }
    return RowsOf(niv4::Draw());
}

std::vector<std::string_view> AllRowMessages() {
    return {niv1::WrongCommonFactor,
            niv1::WrongTermFactors,
            niv1::WrongSign,
            niv1::WrongFinalResult,
            toolkit::WrongCommonFactor,
            toolkit::WrongBrackets,
            toolkit::WrongFinalStep,
            niv2::WrongOperator,
            niv2::SwappedTerms,
            niv2::WrongSecondFactor,
            niv3::WrongSign,
            niv3::WrongIsolatedFactor,
            niv3::CommonFactorNotBroughtOut,
            niv3::WrongBracketSign,
            niv4::WrongSigns,
            niv4::WrongBases,
            niv4::WrongExpansion,
            niv4::WrongFinalStep};
}

}  // namespace testing
