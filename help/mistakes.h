#pragma once
// Every kind of mistake the help recognises, in one place: the identifier
// the pupils' records, the reports and an LMS keep, the name a teacher reads,
// and the rows where it can occur. An identifier, once given, is never
// reused for another meaning: records on pupils' disks hold it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace help {

// Bit r of the level's entry: the kind can occur on row r (the first row
// is bit 0) of that level, levels 1 to 9 in turn.
using RowsByLevel = std::array<std::uint8_t, 9>;

struct Mistake {
    // ASCII letters, digits and "-", at most 64 characters.
    std::string_view id;
    // In French, for a teacher: « Le « - » devant une parenthèse perdu ».
    std::string_view name;
    RowsByLevel rows;

    bool CanOccur(std::uint8_t level, std::size_t row) const;
};

namespace catalogue {

// The rows of each level: level 1 has two, levels 2 to 6 three, levels 7
// and 8 four (their first row is the isolated terms'), level 9 three.
constexpr RowsByLevel EveryRow = {0b11, 0b111, 0b111, 0b111, 0b111, 0b111, 0b1111, 0b1111, 0b111};

// The rows of several boxes, where a box can be left empty or two swapped.
constexpr RowsByLevel RowsOfSeveralBoxes = {0b01,  0b011,  0b011,  0b011, 0b011,
                                            0b011, 0b0111, 0b0111, 0b011};
// The rows of one box: a whole expression, factorised.
constexpr RowsByLevel RowsOfOneBox = {0b10,  0b100,  0b100,  0b100, 0b100,
                                      0b100, 0b1000, 0b1000, 0b100};
// Where a factor is reduced: the last row of every level but the first.
constexpr RowsByLevel ReducedRows = {0, 0b100, 0b100, 0b100, 0b100, 0b100, 0b1000, 0b1000, 0b100};
// The bracket row and the expanded row of two products, C[P±Q] and C(P±Q).
constexpr RowsByLevel TwoProductSteps = {0, 0b011, 0b011, 0b011, 0b011, 0b011, 0b0110, 0b0110, 0};
// Where a factor is subtracted, its brackets gone: the expanded row of the
// levels that subtract (3, 5, and 6 and 8 when they do), and level 9's
// second row.
constexpr RowsByLevel SubtractedBracketOpened = {0, 0, 0b010, 0, 0b010, 0b010, 0, 0b0100, 0b010};

constexpr RowsByLevel Only(std::size_t level, std::uint8_t rows) {
    RowsByLevel only{};
    only[level - 1] = rows;
    return only;
}

constexpr RowsByLevel operator|(RowsByLevel a, const RowsByLevel& b) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        a[i] |= b[i];
    }
    return a;
}

constexpr RowsByLevel Except(RowsByLevel a, const RowsByLevel& b) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        a[i] &= static_cast<std::uint8_t>(~b[i]);
    }
    return a;
}

// Ordered as a teacher meets them: how a row is typed, the signs, each
// level's steps, then what any box may show.
inline constexpr std::array<Mistake, 42> Catalogue = {{
    // Typed another way: the row is right once it is typed as asked.
    {"espace-dans-une-case", "Un espace dans une case", EveryRow},
    {"moins-d-un-autre-clavier", "Un signe moins qui n'est pas celui du clavier", EveryRow},
    {"deux-signes-qui-se-suivent", "Deux signes qui se suivent", EveryRow},
    {"x-majuscule", "X majuscule au lieu de x", EveryRow},
    {"plus-devant-un-terme", "Un « + » devant le premier terme", EveryRow},
    {"signe-fois-entre-les-facteurs", "Un « × » entre des facteurs écrits côte à côte",
     RowsOfOneBox},
    // The signs.
    {"signe-de-l-enonce", "Le signe entre les deux termes n'est pas celui de l'énoncé",
     Only(1, 0b01) | TwoProductSteps | Only(7, 0b0001) | Only(8, 0b0001)},
    {"signe-d-un-terme", "Le signe d'un terme changé", EveryRow},
    {"signe-oublie", "Un signe oublié entre deux termes", EveryRow},
    {"signe-en-trop", "Un signe en trop", EveryRow},
    {"signes-gardes-apres-un-moins", "Les signes gardés après un « - » devant une parenthèse",
     SubtractedBracketOpened},
    {"moins-devant-une-parenthese-perdu", "Le « - » devant une parenthèse perdu",
     SubtractedBracketOpened},
    // Level 1: a binomial by a whole factor.
    {"facteur-commun-pas-le-plus-grand", "Un facteur commun qui n'est pas le plus grand",
     Only(1, 0b11)},
    {"terme-pas-divise", "Un terme pas divisé par le facteur commun", Only(1, 0b11)},
    {"produit-mal-calcule", "Un produit mal calculé", Only(1, 0b01)},
    {"ordre-des-termes", "Les termes dans un autre ordre que l'énoncé", Only(1, 0b11)},
    {"facteur-commun-de-la-ligne-precedente",
     "Un facteur commun autre que celui de la ligne précédente", Only(1, 0b10)},
    {"facteur-commun-oublie", "Le facteur commun oublié devant la parenthèse",
     Only(1, 0b10) | ReducedRows},
    {"il-reste-1", "Le 1 qui reste quand un terme est le facteur commun, oublié",
     Only(1, 0b11) | Only(6, 0b001)},
    {"termes-non-semblables-additionnes", "Des termes non semblables additionnés",
     Only(1, 0b10) | ReducedRows},
    // Two products with a common factor.
    {"carre-pas-vu-comme-produit", "Un carré pas vu comme le produit de deux facteurs égaux",
     Only(4, 0b001) | Only(5, 0b001)},
    {"facteur-commun-recrit", "Le facteur commun écrit une seconde fois dans les crochets",
     TwoProductSteps},
    {"second-facteur-oublie", "Le second facteur oublié", Except(ReducedRows, Only(9, 0b100))},
    {"erreur-de-reduction", "Une erreur de réduction", ReducedRows},
    // Levels 7 and 8: the isolated terms.
    {"termes-isoles-mal-factorises", "Les termes isolés mal factorisés",
     Only(7, 0b0001) | Only(8, 0b0001)},
    {"facteur-commun-pas-celui-du-produit", "Un facteur commun qui n'est pas celui du produit",
     Only(7, 0b0001) | Only(8, 0b0001)},
    {"termes-isoles-additionnes", "Les deux termes isolés additionnés en un seul",
     Only(7, 0b0001) | Only(8, 0b0001)},
    // Level 9: a difference of two squares.
    {"carre-au-lieu-de-la-base", "Le carré écrit à la place de ce qui est au carré",
     Only(9, 0b001)},
    {"carre-d-une-somme", "(a+b)² pris pour a²+b² ou pour 2(a+b)", Only(9, 0b101)},
    {"memes-signes-dans-les-crochets", "Le même signe dans les deux crochets", Only(9, 0b001)},
    {"bases-inversees", "A et B inversés dans A²-B²", Only(9, 0b001)},
    {"somme-ecrite-deux-fois", "A+B écrit pour les deux facteurs", Only(9, 0b010)},
    {"un-seul-facteur", "Un seul facteur là où il en faut deux", Only(9, 0b100)},
    // What any box may show.
    {"case-vide", "Une case laissée vide", RowsOfSeveralBoxes},
    {"parentheses-oubliees", "Les parenthèses d'un facteur oubliées",
     Except(EveryRow, Only(1, 0b01))},
    {"mauvais-nombre", "Un nombre faux", EveryRow},
    {"element-manquant", "Un nombre, un x ou une parenthèse en moins", EveryRow},
    {"element-en-trop", "Un nombre, un x ou une parenthèse en trop", EveryRow},
    {"terme-manquant", "Un terme oublié", EveryRow},
    {"terme-en-trop", "Un terme en trop", EveryRow},
    {"cases-inversees", "Deux cases inversées", RowsOfSeveralBoxes},
    {"autre-forme", "Une ligne juste, mais pas sous la forme demandée", EveryRow},
}};

}  // namespace catalogue

// The catalogue, in the order a report lists kinds that tie.
std::span<const Mistake> Mistakes();
// The kind of this identifier; nothing for an identifier the catalogue does
// not hold (a record written by a newer program).
const Mistake* MistakeOf(std::string_view id);

// The kind of an identifier the program itself names: one the catalogue
// does not hold does not compile.
consteval const Mistake* Kind(std::string_view id) {
    for (const Mistake& mistake : catalogue::Catalogue) {
        if (mistake.id == id) {
            return &mistake;
        }
    }
    throw "no such kind of mistake in the catalogue";
}

// Why a refused row is wrong: the kind of mistake, and the line that says it
// in the pupil's own terms.
struct Explanation {
    const Mistake* mistake;
    std::string line;
};

}  // namespace help
