#include "levels/catalogue.h"

#include <algorithm>
#include <utility>

#include "toolkit/two_products.h"

namespace levels {
namespace {

// Hints that more than one window gives.
constexpr std::string_view SignHint = "Ecrivez le signe qui convient";
constexpr std::string_view CommonFactorHint =
    "Ecrivez ici le facteur commun sans oublier les parenthèses";
constexpr std::string_view BracketTermHint =
    "Complétez avec l'expression qui convient, sans oublier les parenthèses éventuelles";
constexpr std::string_view WithoutParenthesesHint =
    "Ecrivez l'expression obtenue une fois les parenthèses supprimées";
constexpr std::string_view TermHint =
    "Décomposez chaque terme de façon à faire apparaître en premier un facteur commun le plus "
    "grand possible";

constexpr std::string_view Times = "\u00d7";

// The forms asked by the rows that end every exercise of two products.
constexpr std::string_view BracketRowAsked =
    "le facteur commun, puis entre crochets les deux autres facteurs dans l'ordre de l'énoncé";
constexpr std::string_view ExpandedRowAsked =
    "le facteur commun, puis entre parenthèses les termes des deux facteurs, sans leurs propres "
    "parenthèses";
constexpr std::string_view ReducedRowAsked = "le facteur commun, puis le second facteur réduit";

// = C [ P ± Q ]   = C ( P ± Q )   = C·R, on both windows of two products; the
// sign box of the bracket row has a name of its own on each.
std::vector<std::vector<Box>> TwoProductBoxes(std::string_view signName) {
    return {
        {{"Edit1", "facteur commun", CommonFactorHint, Width::Factor},
         {"Edit2", "premier terme entre crochets", BracketTermHint, Width::Factor},
         {signName, "signe", SignHint, Width::Sign},
         {"Edit3", "second terme entre crochets", BracketTermHint, Width::Factor}},
        {{"Edit4", "facteur commun", CommonFactorHint, Width::Factor},
         {"Edit5", "expression sans parenthèses", WithoutParenthesesHint, Width::Expression}},
        {{"Edit6", "expression finale",
          "Ecrivez l'expression finale après réduction du second facteur", Width::Expression}},
    };
}

const std::vector<std::vector<Box>> BinomialBoxes = {
    // Either factor of a term may be the common one: the boxes are told
    // apart by their order, not by what they hold.
    {{"Edit1", "premier terme, premier facteur", TermHint, Width::Term},
     {"Edit2", "premier terme, second facteur", TermHint, Width::Term},
     {"Edit3", "signe", SignHint, Width::Sign},
     {"Edit4", "second terme, premier facteur", TermHint, Width::Term},
     {"Edit5", "second terme, second facteur", TermHint, Width::Term}},
    {{"Edit6", "expression factorisée", "Ecrivez l'expression factorisée", Width::Expression}},
};

const std::vector<std::vector<Box>> TwoProductsBoxes = TwoProductBoxes("Edit7");

const std::vector<std::vector<Box>> ProductAndTermsBoxes = [] {
    std::vector<std::vector<Box>> rows = {
        {{"Edit9", "signe", SignHint, Width::Sign},
         {"Edit7", "facteur des termes isolés",
          "Ecrivez un facteur commun (le plus grand possible) aux deux termes isolés", Width::Term},
         {"Edit8", "facteur commun", "Mettez en évidence le facteur commun", Width::Factor}}};
    for (std::vector<Box>& row : TwoProductBoxes("Edit10")) {
        rows.push_back(std::move(row));
    }
    return rows;
}();

// The sum may come first or second, so the boxes of the second row are named
// by their order.
const std::vector<std::vector<Box>> DifferenceOfSquaresBoxes = {
    {{"Edit1", "premier crochet, première base", BracketTermHint, Width::Factor},
     {"Edit8", "premier crochet, signe", SignHint, Width::Sign},
     {"Edit9", "premier crochet, seconde base", BracketTermHint, Width::Factor},
     {"Edit2", "second crochet, première base", BracketTermHint, Width::Factor},
     {"Edit7", "second crochet, signe", SignHint, Width::Sign},
     {"Edit3", "second crochet, seconde base", BracketTermHint, Width::Factor}},
    {{"Edit4", "premier facteur", WithoutParenthesesHint, Width::Expression},
     {"Edit5", "second facteur", WithoutParenthesesHint, Width::Expression}},
    {{"Edit6", "expression finale", "Ecrivez l'expression finale après réduction des deux facteurs",
      Width::Expression}},
};

Piece B(int box) {
    return {.text = {}, .box = box};
}
Piece T(std::string_view text) {
    return {.text = std::string(text)};
}

const std::vector<Piece> OneBox = {B(0)};
const std::vector<Piece> BracketReading = {B(0), T("["), B(1), B(2), B(3), T("]")};
const std::vector<Piece> ExpandedReading = {B(0), T("("), B(1), T(")")};

// A row's accepted forms and the one printed, by its index.
struct Forms {
    std::vector<Typed> accepted;
    std::size_t printed = 0;
};

// Keeps each form once, and follows the printed one to its place: at level 1,
// a term equal to the common factor gives the same boxes in both orders.
Forms Distinct(std::vector<Typed> forms, std::size_t printed = 0) {
    Forms distinct;
    for (std::size_t i = 0; i < forms.size(); ++i) {
        const auto same = std::find(distinct.accepted.begin(), distinct.accepted.end(), forms[i]);
        if (i == printed) {
            distinct.printed = std::size_t(same - distinct.accepted.begin());
        }
        if (same == distinct.accepted.end()) {
            distinct.accepted.push_back(std::move(forms[i]));
        }
    }
    return distinct;
}

template <std::size_t N>
Forms OneBoxEach(const std::array<std::string, N>& texts, std::size_t printed) {
    std::vector<Typed> forms;
    for (const std::string& text : texts) {
        forms.push_back({text});
    }
    return Distinct(std::move(forms), printed);
}

Typed BoxesOf(const toolkit::BracketRow& r) {
    return {r.common, r.first, r.sign, r.second};
}
Typed BoxesOf(const toolkit::ExpandedRow& r) {
    return {r.common, r.expanded};
}

// The texts of a row's boxes, as many as the row has, empty where missing.
class Reader {
  public:
    Reader(const Typed& typed) : typed_(typed) {}
    const std::string& operator[](std::size_t box) const {
        static const std::string empty;
        return box < typed_.size() ? typed_[box] : empty;
    }

  private:
    const Typed& typed_;
};

toolkit::BracketRow BracketRowOf(const Reader& t) {
    return {.common = t[0], .first = t[1], .sign = t[2], .second = t[3]};
}
toolkit::ExpandedRow ExpandedRowOf(const Reader& t) {
    return {.common = t[0], .expanded = t[1]};
}

std::string SignText(bool plus) {
    return plus ? "+" : "-";
}

// Of a factor's two forms, the one with its x term first, unless that puts a
// minus sign in front of a positive constant: "(5x-1)", "(1-5x)", "(-5x-1)".
bool ConstantFirst(std::int16_t xCoefficient, std::int16_t constant) {
    return xCoefficient < 0 && constant > 0;
}

// The last row of two products: its two forms, the x term first, then the
// number first.
Forms FinalRow(const std::array<std::string, 2>& finals, const toolkit::ReducedFactor& reduced) {
    return OneBoxEach(finals, ConstantFirst(reduced.xCoefficient, reduced.constant) ? 1 : 0);
}

// The row's line as its window reads it, its boxes filled with these texts.
std::string Line(const Row& row, const Typed& typed) {
    std::string line;
    for (const Piece& piece : row.reading) {
        line += piece.IsBox() ? typed[std::size_t(piece.box)] : piece.text;
    }
    return line;
}

// Everything a level's window must know of one shape of exercise.
struct Binomial {
    static std::vector<Row> Rows(const niv1::Exercise& e) {
        const std::string k = std::to_string(e.common);
        const std::string sign = SignText(e.plus);
        std::vector<Typed> terms;
        for (const auto& [left, right] : {std::pair{k, e.aText}, {e.aText, k}}) {
            for (const auto& [secondLeft, secondRight] : {std::pair{k, e.bText}, {e.bText, k}}) {
                terms.push_back({left, right, sign, secondLeft, secondRight});
            }
        }
        return {
            {.boxes = BinomialBoxes[0],
             .reading = {B(0), T(Times), B(1), B(2), B(3), T(Times), B(4)},
             .accepted = Distinct(std::move(terms)).accepted,
             .messages = {niv1::WrongCommonFactor, niv1::WrongTermFactors, niv1::WrongSign},
             .formAsked = "chaque terme écrit comme le produit du plus grand facteur commun par "
                          "un autre facteur"},
            {.boxes = BinomialBoxes[1],
             .reading = OneBox,
             .accepted = {{niv1::Factorised(e)}},
             .messages = {niv1::WrongFinalResult},
             .formAsked = "le plus grand facteur commun, puis entre parenthèses les termes dans "
                          "l'ordre de l'énoncé"},
        };
    }

    static toolkit::Verdict Check(const niv1::Exercise& e, std::size_t row, const Reader& t) {
        if (row == 0) {
            return niv1::CheckTermsRow(e, {.firstTermLeft = t[0],
                                           .firstTermRight = t[1],
                                           .sign = t[2],
                                           .secondTermLeft = t[3],
                                           .secondTermRight = t[4]});
        }
        return niv1::CheckFactorisedRow(e, t[0]);
    }
};

struct TwoProducts {
    static std::vector<Row> Rows(const niv2::Exercise& e) {
        Forms finals = FinalRow(niv2::ExpectedFinals(e), e.model.reduced);
        return {
            {.boxes = TwoProductsBoxes[0],
             .reading = BracketReading,
             .accepted = {BoxesOf(niv2::ExpectedBracketRow(e))},
             .messages = {toolkit::WrongCommonFactor, niv2::WrongOperator, niv2::SwappedTerms,
                          toolkit::WrongBrackets},
             .formAsked = BracketRowAsked},
            {.boxes = TwoProductsBoxes[1],
             .reading = ExpandedReading,
             .accepted = {BoxesOf(niv2::ExpectedExpandedRow(e))},
             .messages = {toolkit::WrongCommonFactor, niv2::WrongSecondFactor},
             .formAsked = ExpandedRowAsked},
            {.boxes = TwoProductsBoxes[2],
             .reading = OneBox,
             .accepted = std::move(finals.accepted),
             .printed = finals.printed,
             .messages = {toolkit::WrongFinalStep},
             .formAsked = ReducedRowAsked},
        };
    }

    static toolkit::Verdict Check(const niv2::Exercise& e, std::size_t row, const Reader& t) {
        switch (row) {
            case 0:
                return niv2::CheckBracketRow(e, BracketRowOf(t));
            case 1:
                return niv2::CheckExpandedRow(e, ExpandedRowOf(t));
            default:
                return niv2::CheckFinalRow(e, t[0]);
        }
    }
};

struct ProductAndTerms {
    static std::vector<Row> Rows(const niv3::Exercise& e) {
        const niv3::IsolatedTermsRow r1 = niv3::ExpectedIsolatedTermsRow(e);
        // The product stands where the statement has it, as a text.
        const Piece product = T(niv3::ProductText(e));
        Forms finals = FinalRow(niv3::ExpectedFinals(e), e.model.reduced);
        return {
            {.boxes = ProductAndTermsBoxes[0],
             .reading = e.productFirst ? std::vector{product, B(0), B(1), B(2)}
                                       : std::vector{B(1), B(2), B(0), product},
             .accepted = {{r1.sign, r1.number, r1.common}},
             .messages = {niv3::WrongSign, niv3::WrongIsolatedFactor,
                          niv3::CommonFactorNotBroughtOut},
             .formAsked = "le produit tel qu'il est dans l'énoncé, et les deux termes isolés "
                          "écrits comme un nombre fois le facteur commun"},
            {.boxes = ProductAndTermsBoxes[1],
             .reading = BracketReading,
             .accepted = {BoxesOf(niv3::ExpectedBracketRow(e))},
             .messages = {toolkit::WrongCommonFactor, toolkit::WrongBrackets,
                          niv3::WrongBracketSign},
             .formAsked = BracketRowAsked},
            {.boxes = ProductAndTermsBoxes[2],
             .reading = ExpandedReading,
             .accepted = {BoxesOf(niv3::ExpectedExpandedRow(e))},
             .messages = {toolkit::WrongCommonFactor, toolkit::WrongBrackets},
             .formAsked = ExpandedRowAsked},
            {.boxes = ProductAndTermsBoxes[3],
             .reading = OneBox,
             .accepted = std::move(finals.accepted),
             .printed = finals.printed,
             .messages = {toolkit::WrongFinalStep},
             .formAsked = ReducedRowAsked},
        };
    }

    static toolkit::Verdict Check(const niv3::Exercise& e, std::size_t row, const Reader& t) {
        switch (row) {
            case 0:
                return niv3::CheckIsolatedTermsRow(e,
                                                   {.sign = t[0], .number = t[1], .common = t[2]});
            case 1:
                return niv3::CheckBracketRow(e, BracketRowOf(t));
            case 2:
                return niv3::CheckExpandedRow(e, ExpandedRowOf(t));
            default:
                return niv3::CheckFinalRow(e, t[0]);
        }
    }
};

struct DifferenceOfSquares {
    static std::vector<Row> Rows(const niv4::Exercise& e) {
        std::vector<Typed> brackets;
        std::vector<Typed> factors;
        for (const bool sumFirst : {true, false}) {
            const niv4::BracketsRow r1 = niv4::ExpectedBracketsRow(e, sumFirst);
            const niv4::FactorsRow r2 = niv4::ExpectedFactorsRow(e, sumFirst);
            brackets.push_back(
                {r1.firstA, r1.firstSign, r1.firstB, r1.secondA, r1.secondSign, r1.secondB});
            factors.push_back({r2.first, r2.second});
        }
        // The sum comes first in every form printed; ExpectedFinals lists the
        // sum's two forms, each with the difference's two.
        const bool sumConstantFirst = ConstantFirst(e.sum.xCoefficient, e.sum.constant);
        const bool differenceConstantFirst =
            ConstantFirst(e.difference.xCoefficient, e.difference.constant);
        Forms finals = OneBoxEach(niv4::ExpectedFinals(e),
                                  (sumConstantFirst ? 2 : 0) + (differenceConstantFirst ? 1 : 0));
        return {
            {.boxes = DifferenceOfSquaresBoxes[0],
             .reading = {T("["), B(0), B(1), B(2), T("]["), B(3), B(4), B(5), T("]")},
             .accepted = Distinct(std::move(brackets)).accepted,
             .messages = {niv4::WrongSigns, niv4::WrongBases},
             .formAsked = "[A+B][A-B], où A² et B² sont les deux carrés de l'énoncé"},
            {.boxes = DifferenceOfSquaresBoxes[1],
             .reading = {T("("), B(0), T(")("), B(1), T(")")},
             .accepted = Distinct(std::move(factors)).accepted,
             .messages = {niv4::WrongExpansion},
             .formAsked = "les deux facteurs, sans les parenthèses de A et de B"},
            {.boxes = DifferenceOfSquaresBoxes[2],
             .reading = OneBox,
             .accepted = std::move(finals.accepted),
             .printed = finals.printed,
             .messages = {niv4::WrongFinalStep},
             .formAsked = "le produit des deux facteurs réduits"},
        };
    }

    static toolkit::Verdict Check(const niv4::Exercise& e, std::size_t row, const Reader& t) {
        switch (row) {
            case 0:
                return niv4::CheckBracketsRow(e, {.firstA = t[0],
                                                  .firstSign = t[1],
                                                  .firstB = t[2],
                                                  .secondA = t[3],
                                                  .secondSign = t[4],
                                                  .secondB = t[5]});
            case 1:
                return niv4::CheckFactorsRow(e, {.first = t[0], .second = t[1]});
            default:
                return niv4::CheckFinalRow(e, t[0]);
        }
    }
};

// The shape of each exercise type.
template <typename E>
struct ShapeOf;
template <>
struct ShapeOf<niv1::Exercise> : Binomial {};
template <>
struct ShapeOf<niv2::Exercise> : TwoProducts {};
template <>
struct ShapeOf<niv3::Exercise> : ProductAndTerms {};
template <>
struct ShapeOf<niv4::Exercise> : DifferenceOfSquares {};

template <typename Visitor>
decltype(auto) WithShape(const Exercise& exercise, Visitor&& visitor) {
    return std::visit(
        [&visitor](const auto& e) -> decltype(auto) {
            using Shape = ShapeOf<std::decay_t<decltype(e)>>;
            return visitor(Shape{}, e);
        },
        exercise);
}

}  // namespace

LevelRange LevelsOf(Window window) {
    switch (window) {
        case Window::Binomial:
            return {1, 1};
        case Window::TwoProducts:
            return {2, 6};
        case Window::ProductAndTerms:
            return {7, 8};
        case Window::DifferenceOfSquares:
            break;
    }
    return {9, 9};
}

std::optional<Window> WindowOf(std::uint8_t level) {
    for (const Window window : Windows) {
        if (LevelsOf(window).Holds(level)) {
            return window;
        }
    }
    return std::nullopt;
}

std::string_view NameOf(Window window) {
    constexpr std::array<std::string_view, 4> names = {"fm1", "fm2", "fm3", "fm4"};
    return names[static_cast<std::size_t>(window)];
}

Exercise Draw(std::uint8_t level) {
    switch (WindowOf(level).value_or(Window::DifferenceOfSquares)) {
        case Window::Binomial:
            return niv1::Draw();
        case Window::TwoProducts:
            return niv2::Draw(level);
        case Window::ProductAndTerms:
            return niv3::Draw(level);
        case Window::DifferenceOfSquares:
            break;
    }
    return niv4::Draw();
}

std::uint8_t LevelOf(const Exercise& exercise) {
    struct {
        std::uint8_t operator()(const niv1::Exercise&) const {
            return LevelsOf(Window::Binomial).first;
        }
        std::uint8_t operator()(const niv2::Exercise& e) const { return e.level; }
        std::uint8_t operator()(const niv3::Exercise& e) const { return e.level; }
        std::uint8_t operator()(const niv4::Exercise&) const {
            return LevelsOf(Window::DifferenceOfSquares).first;
        }
    } level;
    return std::visit(level, exercise);
}

Window WindowOf(const Exercise& exercise) {
    return Windows[exercise.index()];
}

std::string Statement(const Exercise& exercise) {
    return std::visit([](const auto& e) { return Statement(e); }, exercise);
}

const std::vector<std::vector<Box>>& BoxesOf(Window window) {
    switch (window) {
        case Window::Binomial:
            return BinomialBoxes;
        case Window::TwoProducts:
            return TwoProductsBoxes;
        case Window::ProductAndTerms:
            return ProductAndTermsBoxes;
        case Window::DifferenceOfSquares:
            break;
    }
    return DifferenceOfSquaresBoxes;
}

std::size_t RowCount(Window window) {
    return BoxesOf(window).size();
}

std::vector<Row> Rows(const Exercise& exercise) {
    return WithShape(exercise, [](auto shape, const auto& e) { return shape.Rows(e); });
}

toolkit::Verdict Check(const Exercise& exercise, std::size_t row, const Typed& typed) {
    const Reader reader(typed);
    return WithShape(exercise,
                     [&](auto shape, const auto& e) { return shape.Check(e, row, reader); });
}

std::vector<std::string> CorrectionRows(const Exercise& exercise) {
    std::vector<std::string> lines;
    for (const Row& row : Rows(exercise)) {
        lines.push_back(Line(row, row.accepted[row.printed]));
    }
    return lines;
}

std::vector<std::string_view> AllMessages() {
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

}  // namespace levels
