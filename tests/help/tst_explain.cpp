#include <QTest>
#include <array>
#include <random>

#include "help/explain.h"
#include "tests/help/claims.h"
#include "tests/help/pupil_mistakes.h"
#include "tests/support/examples.h"
#include "toolkit/draw.h"

namespace {

using testing::Q;

QString Explained(const levels::Exercise& exercise, std::size_t row, const QStringList& boxes) {
    levels::Typed typed;
    for (const QString& box : boxes) {
        typed.push_back(box.toStdString());
    }
    const std::optional<std::string> said = testing::HelpLine(exercise, row, typed);
    return said ? Q(*said) : QString();
}

constexpr std::string_view WithoutBlanksAsked =
    "Votre ligne est juste, mais elle n'est pas encore sous la forme demandée : sans espace dans "
    "les cases.";

// Every blank the reading skips, as a pupil may type them: French keyboards
// and word processors put the two no-break spaces before and inside numbers.
struct Blank {
    const char* name;
    const char* text;
};
constexpr std::array<Blank, 4> Blanks = {{{"space", " "},
                                          {"tab", "\t"},
                                          {"no-break space", "\u00a0"},
                                          {"narrow no-break space", "\u202f"}}};

// The places between characters of a box, where a pupil could type a blank.
std::vector<std::size_t> CharacterBoundaries(std::string_view box) {
    std::vector<std::size_t> places;
    for (std::size_t at = 0; at <= box.size(); ++at) {
        if (at == box.size() || (static_cast<unsigned char>(box[at]) & 0xC0) != 0x80) {
            places.push_back(at);
        }
    }
    return places;
}

}  // namespace

class TestExplain : public QObject {
    Q_OBJECT

  private slots:
    // Each mistake that is recognised, typed into a row of a worked example,
    // and the second line it gets, written out in full.
    void recognisedMistakes_data() {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("said");
        const auto row = [](const char* name, const char* statement, int row, QStringList boxes,
                            const char* said) {
            QTest::newRow(name) << statement << row << boxes << QString::fromUtf8(said);
        };
        const char* notYet =
            "Votre ligne est juste, mais elle n'est pas encore sous la forme "
            "demandée : ";

        row("a blank after the answer", "6x+15", 1, {"3(2x+5) "},
            "Votre ligne est juste, mais elle n'est pas encore sous la forme demandée : sans "
            "espace dans les cases.");
        row("a blank inside a box of the first row", "6x+15", 0, {"3", "2 x", "+", "3", "5"},
            "Votre ligne est juste, mais elle n'est pas encore sous la forme demandée : sans "
            "espace dans les cases.");
        row("the terms in another order", "6x+15", 1, {"3(5+2x)"},
            "Votre ligne est juste, mais les termes vont dans l'ordre de l'énoncé : 6x, puis 15.");
        row("another factor in each term", "6x+15", 0, {"6", "x", "+", "3", "5"},
            (std::string(notYet) + "chaque terme écrit comme le produit du plus grand facteur "
                                   "commun par un autre facteur.")
                .c_str());
        // Every other row of every window, right in another form: the form
        // asked is the row's own.
        row("the brackets dropped, level 2", "(2x+3)(x-4)+(5+x)(2x+3)", 1, {"(2x+3)", "5+x+x-4"},
            (std::string(notYet) + "le facteur commun, puis entre parenthèses les termes des deux "
                                   "facteurs, sans leurs propres parenthèses.")
                .c_str());
        row("the reduced factor first, level 2", "(2x+3)(x-4)+(5+x)(2x+3)", 2, {"(2x+1)(2x+3)"},
            (std::string(notYet) + "le facteur commun, puis le second facteur réduit.").c_str());
        row("the isolated terms' factor reordered, level 7", "(3x+2)(5x+1)+6x+4", 0,
            {"+", "2", "(2+3x)"},
            (std::string(notYet) + "le produit tel qu'il est dans l'énoncé, et les deux termes "
                                   "isolés écrits comme un nombre fois le facteur commun.")
                .c_str());
        row("the common factor reordered, level 7", "(3x+2)(5x+1)+6x+4", 1,
            {"(2+3x)", "(5x+1)", "+", "2"},
            (std::string(notYet) + "le facteur commun, puis entre crochets les deux autres "
                                   "facteurs dans l'ordre de l'énoncé.")
                .c_str());
        row("the brackets dropped and reduced, level 7", "(3x+2)(5x+1)+6x+4", 2, {"(3x+2)", "5x+3"},
            (std::string(notYet) + "le facteur commun, puis entre parenthèses les termes des deux "
                                   "facteurs, sans leurs propres parenthèses.")
                .c_str());
        row("the reduced factor first, level 7", "(3x+2)(5x+1)+6x+4", 3, {"(5x+3)(3x+2)"},
            (std::string(notYet) + "le facteur commun, puis le second facteur réduit.").c_str());
        row("the bases swapped in one bracket, level 9", "25-(3x+2)²", 0,
            {"(3x+2)", "+", "5", "5", "-", "(3x+2)"},
            (std::string(notYet) + "[A+B][A-B], où A² et B² sont les deux carrés de l'énoncé.")
                .c_str());
        row("the factors already reduced, level 9", "25-(3x+2)²", 1, {"3x+7", "3-3x"},
            (std::string(notYet) + "les deux facteurs, sans les parenthèses de A et de B.")
                .c_str());
        row("a number taken out of a factor, level 9", "25-(3x+2)²", 2, {"3(3x+7)(1-x)"},
            (std::string(notYet) + "le produit des deux facteurs réduits.").c_str());
        row("a common factor too small, first row", "4x-12", 0, {"2", "2x", "-", "2", "6"},
            "2 divise bien les deux termes, mais ce n'est pas le plus grand facteur commun : "
            "cherchez-en un plus grand.");
        row("a common factor too small, second row", "4x-12", 1, {"2(2x-6)"},
            "2 est bien un facteur commun, mais pas le plus grand : cherchez-en un plus grand.");
        row("a term not divided, first row", "6x+15", 0, {"3", "6x", "+", "3", "5"},
            "Dans « 3 × 6x », 6x n'est pas divisé par 3 : 3 × 6x ne fait pas 6x.");
        row("a term not divided, first row, factor second", "6x+15", 0, {"3", "2x", "+", "15", "3"},
            "Dans « 15 × 3 », 15 n'est pas divisé par 3 : 3 × 15 ne fait pas 15.");
        row("the terms not divided, second row", "6x+15", 1, {"3(6x+15)"},
            "Dans la parenthèse, chaque terme de l'énoncé doit être divisé par 3.");

        row("the square left whole, level 4", "(3x+1)²+(3x+1)(2-x)", 0,
            {"(3x+1)", "(3x+1)²", "+", "(2-x)"},
            "(3x+1)² = (3x+1)(3x+1) : une fois le facteur commun (3x+1) sorti, il reste (3x+1).");
        row("the square taken as 1, level 4", "(3x+1)²+(3x+1)(2-x)", 0,
            {"(3x+1)", "1", "+", "(2-x)"},
            "(3x+1)² = (3x+1)(3x+1) : une fois le facteur commun (3x+1) sorti, il reste (3x+1).");
        row("the square left whole, level 5", "(x+2)(4x-3)-(4x-3)²", 0,
            {"(4x-3)", "(x+2)", "-", "(4x-3)²"},
            "(4x-3)² = (4x-3)(4x-3) : une fois le facteur commun (4x-3) sorti, il reste (4x-3).");
        row("the brackets in another order", "(2x+3)(x-4)+(5+x)(2x+3)", 0,
            {"(2x+3)", "(5+x)", "+", "(x-4)"},
            (std::string(notYet) + "le facteur commun, puis entre crochets les deux autres "
                                   "facteurs dans l'ordre de l'énoncé.")
                .c_str());

        row("a sign not changed, level 3", "7x(x+5)-(x+5)(3-2x)", 1, {"(x+5)", "7x-3-2x"},
            "Un « - » devant une parenthèse change le signe de chacun de ses termes : -(3-2x) = "
            "-3+2x, et non -3-2x.");
        row("a sign not changed, level 5", "(x+2)(4x-3)-(4x-3)²", 1, {"(4x-3)", "x+2-4x-3"},
            "Un « - » devant une parenthèse change le signe de chacun de ses termes : -(4x-3) = "
            "-4x+3, et non -4x-3.");
        row("a sign not changed, level 8", "(5x+1)(3x+2)-6x-4", 2, {"(3x+2)", "5x+1-2"}, "");
        row("a sign not changed, level 9", "25-(3x+2)²", 1, {"5+3x+2", "5-3x+2"},
            "Un « - » devant une parenthèse change le signe de chacun de ses termes : -(3x+2) = "
            "-3x-2, et non -3x+2.");

        row("the square as a base, level 9", "25-(3x+2)²", 0,
            {"25", "+", "(3x+2)", "25", "-", "(3x+2)"},
            "25 est le carré de 5 : dans les crochets, écrivez 5, ce qui est élevé au carré.");
        row("the square of a binomial as a base, level 9", "25-(3x+2)²", 0,
            {"5", "+", "(3x+2)²", "5", "-", "(3x+2)²"},
            "(3x+2)² est le carré de (3x+2) : dans les crochets, écrivez (3x+2), ce qui est "
            "élevé au carré.");
        row("the square of a monomial as a base, level 9", "25x²-(2+x)²", 0,
            {"25x²", "+", "(2+x)", "25x²", "-", "(2+x)"},
            "25x² est le carré de 5x : dans les crochets, écrivez 5x, ce qui est élevé au carré.");

        row("numbers gathered wrongly", "(2x+3)(x-4)+(5+x)(2x+3)", 2, {"(2x+3)(2x+9)"},
            "Réduction à revoir dans (x-4+5+x) : les nombres, -4+5, donnent 1.");
        row("x terms gathered wrongly", "(2x+3)(x-4)+(5+x)(2x+3)", 2, {"(2x+3)(3x+1)"},
            "Réduction à revoir dans (x-4+5+x) : les termes en x, x+x, donnent 2x.");
        row("both gathered wrongly", "(2x+3)(x-4)+(5+x)(2x+3)", 2, {"(2x+3)(x-1)"},
            "Réduction à revoir dans (x-4+5+x) : les nombres, -4+5, donnent 1 ; les termes en "
            "x, x+x, donnent 2x.");
        row("one number only", "7x(x+5)-(x+5)(3-2x)", 2, {"(x+5)(9x+3)"},
            "Réduction à revoir dans (7x-3+2x) : le nombre est -3.");
        row("x terms after a minus", "7x(x+5)-(x+5)(3-2x)", 2, {"(x+5)(5x-3)"},
            "Réduction à revoir dans (7x-3+2x) : les termes en x, 7x+2x, donnent 9x.");
        row("the difference gathered wrongly, level 9", "25-(3x+2)²", 2, {"(3x+7)(7-3x)"},
            "Réduction à revoir dans (5-3x-2) : les nombres, 5-2, donnent 3.");
        row("the sum gathered wrongly, second, level 9", "25-(3x+2)²", 2, {"(3-3x)(3x+3)"},
            "Réduction à revoir dans (5+3x+2) : les nombres, 5+2, donnent 7.");
        row("level 7, the final row", "(3x+2)(5x+1)+6x+4", 3, {"(3x+2)(5x+4)"},
            "Réduction à revoir dans (5x+1+2) : les nombres, 1+2, donnent 3.");

        // A right row typed another way: the keyboard's minus, no "×", one
        // sign at a time, a small x, no "+" in front.
        const char* typographic =
            "Votre ligne est juste, mais « − » n'est pas le signe moins du clavier : tapez « - » à "
            "sa place.";
        row("a typographic minus, level 1, first row", "4x-12", 0, {"4", "x", "−", "4", "3"},
            typographic);
        row("a typographic minus, level 3, expanded row", "7x(x+5)-(x+5)(3-2x)", 1,
            {"(x+5)", "7x−3+2x"}, typographic);
        row("a typographic minus, level 9, last row", "25-(3x+2)²", 2, {"(3x+7)(3−3x)"},
            typographic);
        row("a typographic minus and a narrow no-break space", "25-(3x+2)²", 2,
            {"(3x+7)\u202f(3−3x)"},
            "Votre ligne est juste, mais « − » n'est pas le signe moins du clavier : tapez « - » à "
            "sa place, et sans espace.");
        row("a multiplication sign between the factors, level 3", "7x(x+5)-(x+5)(3-2x)", 2,
            {"(x+5)×(9x-3)"},
            "Votre ligne est juste, mais sans « × » : les facteurs s'écrivent côte à côte, "
            "(x+5)(9x-3).");
        row("a star between the factors, level 1", "6x+15", 1, {"3*(2x+5)"},
            "Votre ligne est juste, mais sans « * » : les facteurs s'écrivent côte à côte, "
            "3(2x+5).");
        row("a multiplication sign and the factors in the other order", "(2x+3)(x-4)+(5+x)(2x+3)",
            2, {"(2x+1)×(2x+3)"},
            (std::string(notYet) + "le facteur commun, puis le second facteur réduit, sans « × ».")
                .c_str());
        row("a doubled sign, level 9", "25-(3x+2)²", 1, {"5+3x+2", "5-3x+-2"},
            "Votre ligne est juste, mais deux signes se suivent : « +- » s'écrit « - ».");
        row("a doubled sign and a sign not changed, level 5", "(x+2)(4x-3)-(4x-3)²", 1,
            {"(4x-3)", "x+2-4x+-3"},
            "Deux signes se suivent : « +- » s'écrit « - ». Un « - » devant une parenthèse change "
            "le signe de chacun de ses termes : -(4x-3) = -4x+3, et non -4x-3.");
        row("a capital X", "6x+15", 1, {"3(2X+5)"},
            "Votre ligne est juste, mais x s'écrit en minuscule : x, et non X.");
        row("a plus in front of the row, level 7", "3x-12+(2-7x)(x-4)", 0, {"+", "+3", "(x-4)"},
            "Votre ligne est juste, mais sans le « + » devant 3.");
        row("a plus in front of the common factor, level 2", "(2x+3)(x-4)+(5+x)(2x+3)", 0,
            {"+(2x+3)", "(x-4)", "+", "(5+x)"},
            "Votre ligne est juste, mais sans le « + » devant (2x+3).");

        // The two terms of level 1 in the other order.
        row("the terms in the other order, first row", "6x+15", 0, {"3", "5", "+", "3", "2x"},
            "Votre ligne est juste, mais les termes vont dans l'ordre de l'énoncé : 6x, puis 15.");
        row("the terms in the other order after a minus", "4x-12", 0, {"4", "3", "-", "4", "x"},
            "Les termes vont dans l'ordre de l'énoncé : 4x, puis 12.");

        // A sign slipped, in a sign box or inside a box.
        row("the sign between the terms, level 1", "6x+15", 0, {"3", "2x", "-", "3", "5"},
            "Le signe entre les deux termes est celui de l'énoncé, 6x+15.");
        row("a sign in the answer, level 1", "6x+15", 1, {"3(2x-5)"},
            "Dans « 3(2x-5) », le signe de 5 n'est pas le bon.");
        row("the sign between the brackets, level 2", "(2x+3)(x-4)+(5+x)(2x+3)", 0,
            {"(2x+3)", "(x-4)", "-", "(5+x)"},
            "Dans les crochets, le signe est celui qui sépare les deux termes de l'énoncé.");
        row("a sign inside a bracket, level 2", "(2x+3)(x-4)+(5+x)(2x+3)", 0,
            {"(2x+3)", "(x+4)", "+", "(5+x)"}, "Dans « (x+4) », le signe de 4 n'est pas le bon.");
        row("one sign of the expanded row, level 3", "7x(x+5)-(x+5)(3-2x)", 1, {"(x+5)", "7x+3+2x"},
            "Dans « 7x+3+2x », le signe de 3 n'est pas le bon.");
        row("a sign of the common factor in the last row, level 3", "7x(x+5)-(x+5)(3-2x)", 2,
            {"(x-5)(9x-3)"}, "Dans « (x-5)(9x-3) », le signe de 5 n'est pas le bon.");
        row("the sign between the terms, level 7", "(3x+2)(5x+1)+6x+4", 0, {"-", "2", "(3x+2)"},
            "Le signe entre les deux termes est celui qui les sépare dans l'énoncé, "
            "(3x+2)(5x+1)+6x+4.");
        row("the sign in the brackets, level 8", "(5x+1)(3x+2)-6x-4", 1,
            {"(3x+2)", "(5x+1)", "+", "2"},
            "Dans les crochets, le signe est celui qui sépare les deux termes de l'énoncé.");
        row("the same sign in both brackets, level 9", "25-(3x+2)²", 0,
            {"5", "+", "(3x+2)", "5", "+", "(3x+2)"},
            "A²-B² = [A+B][A-B] : un crochet avec « + », l'autre avec « - ».");
        row("a sign of a factor, level 9", "25-(3x+2)²", 1, {"5+3x-2", "5-3x-2"},
            "Dans « 5+3x-2 », le signe de 2 n'est pas le bon.");

        // Two boxes swapped.
        row("a sign box and a term swapped, level 1", "6x+15", 0, {"3", "+", "2x", "3", "5"},
            "« + » et « 2x » sont inversés.");
        row("the common factor and a bracket swapped, level 2", "(2x+3)(x-4)+(5+x)(2x+3)", 0,
            {"(x-4)", "(2x+3)", "+", "(5+x)"}, "« (x-4) » et « (2x+3) » sont inversés.");
        row("the number and the common factor swapped, level 7", "(3x+2)(5x+1)+6x+4", 0,
            {"+", "(3x+2)", "2"}, "« (3x+2) » et « 2 » sont inversés.");
        row("the brackets swapped, level 7", "(3x+2)(5x+1)+6x+4", 1, {"(3x+2)", "2", "+", "(5x+1)"},
            (std::string(notYet) + "le facteur commun, puis entre crochets les deux autres "
                                   "facteurs dans l'ordre de l'énoncé.")
                .c_str());
        row("the two bases swapped, level 9", "25-(3x+2)²", 0,
            {"(3x+2)", "+", "5", "(3x+2)", "-", "5"},
            "Dans 25-(3x+2)² = A²-B², A est 5 et B est (3x+2) : chaque crochet commence par 5.");

        // Boxes left empty.
        row("an empty box, level 1", "6x+15", 0, {"3", "2x", "+", "", "5"},
            "La case « second terme, premier facteur » est vide.");
        row("an empty sign box, level 2", "(2x+3)(x-4)+(5+x)(2x+3)", 0,
            {"(2x+3)", "(x-4)", "", "(5+x)"}, "La case « signe » est vide.");
        row("an empty box, level 7", "(3x+2)(5x+1)+6x+4", 0, {"+", "", "(3x+2)"},
            "La case « facteur des termes isolés » est vide.");
        row("two empty boxes, level 9", "25-(3x+2)²", 0, {"5", "+", "", "5", "-", ""},
            "Les cases « premier crochet, seconde base » et « second crochet, seconde base » sont "
            "vides.");
        row("an empty sign box, level 9", "25-(3x+2)²", 0, {"5", "", "(3x+2)", "5", "-", "(3x+2)"},
            "A²-B² = [A+B][A-B] : un crochet avec « + », l'autre avec « - ».");
        row("an empty box in the expanded row", "(2x+3)(x-4)+(5+x)(2x+3)", 1, {"(2x+3)", ""},
            "La case « expression sans parenthèses » est vide.");

        // The common factor written again inside the brackets.
        row("the common factor again, level 2", "(2x+3)(x-4)+(5+x)(2x+3)", 0,
            {"(2x+3)", "(2x+3)(x-4)", "+", "(5+x)"},
            "(2x+3) est déjà écrit devant : ne l'écrivez pas dans « (2x+3)(x-4) ».");
        row("the common factor again beside a bare factor, level 3", "7x(x+5)-(x+5)(3-2x)", 0,
            {"(x+5)", "7x(x+5)", "-", "(3-2x)"},
            "(x+5) est déjà écrit devant : ne l'écrivez pas dans « 7x(x+5) ».");
        row("the common factor again in the expanded row, level 7", "(3x+2)(5x+1)+6x+4", 2,
            {"(3x+2)", "(3x+2)(5x+1+2)"},
            "(3x+2) est déjà écrit devant : ne l'écrivez pas dans « (3x+2)(5x+1+2) ».");

        // A factor alone for the answer.
        row("the common factor left out, level 1", "6x+15", 1, {"(2x+5)"},
            "Il manque le facteur commun 3 devant « (2x+5) ».");
        row("the common factor left out, level 2", "(2x+3)(x-4)+(5+x)(2x+3)", 2, {"(2x+1)"},
            "Il manque le facteur commun (2x+3) devant « (2x+1) ».");
        row("the common factor alone, level 2", "(2x+3)(x-4)+(5+x)(2x+3)", 2, {"(2x+3)"},
            "Il manque le second facteur, réduit, après « (2x+3) ».");
        row("one factor alone, level 9", "25-(3x+2)²", 2, {"(3x+7)"},
            "Il manque l'autre facteur : « (3x+7) » n'est que l'un des deux facteurs.");

        // The minus lost before the subtracted factor.
        row("the minus lost, level 3", "7x(x+5)-(x+5)(3-2x)", 1, {"(x+5)", "7x+3-2x"},
            "Le « - » devant (3-2x) a disparu : -(3-2x) = -3+2x.");
        row("the minus lost before a number, level 8", "(5x+1)(3x+2)-6x-4", 2, {"(3x+2)", "5x+1+2"},
            "Le « - » devant 2 a disparu.");
        row("the sum twice, level 9", "25-(3x+2)²", 1, {"5+3x+2", "5+3x+2"},
            "« 5+3x+2 » est écrit deux fois : l'un des facteurs est A+B, l'autre A-B.");

        // n × C that does not give the isolated terms, levels 7 and 8.
        row("a sign turned inside the common factor, level 7", "(3x+2)(5x+1)+6x+4", 0,
            {"+", "2", "(3x-2)"}, "2 × (3x-2) fait 6x-4, et non 6x+4.");
        row("a sign turned inside the common factor, level 8", "(5x+1)(3x+2)-6x-4", 0,
            {"-", "2", "(3x-2)"}, "-2 × (3x-2) fait -6x+4, et non -6x-4.");
        row("a number too small, level 8", "(2-5x)(x+3)-8+20x", 0, {"-", "2", "(4-10x)"},
            "-2 × (4-10x) fait bien -8+20x, mais le facteur commun à faire apparaître est celui "
            "du produit, (2-5x).");
        row("a division slip, level 1", "6x+15", 0, {"3", "3x", "+", "3", "5"},
            "3 × 3x fait 9x, et non 6x.");
        row("another common factor in the answer, level 1", "6x+15", 1, {"4(2x+5)"},
            "Le facteur commun est celui de la ligne précédente : 3.");

        // What is left once the common factor is out: the square, the lone factor.
        row("the square as a product, level 4", "(3x+1)²+(3x+1)(2-x)", 0,
            {"(3x+1)", "(3x+1)(3x+1)", "+", "(2-x)"},
            "(3x+1)² = (3x+1)(3x+1) : une fois le facteur commun (3x+1) sorti, il reste (3x+1).");
        row("the square with a caret, level 4", "(3x+1)²+(3x+1)(2-x)", 0,
            {"(3x+1)", "(3x+1)^2", "+", "(2-x)"},
            "(3x+1)² = (3x+1)(3x+1) : une fois le facteur commun (3x+1) sorti, il reste (3x+1).");
        row("the square taken as 0, level 4", "(3x+1)²+(3x+1)(2-x)", 0,
            {"(3x+1)", "0", "+", "(2-x)"},
            "(3x+1)² = (3x+1)(3x+1) : une fois le facteur commun (3x+1) sorti, il reste (3x+1).");
        row("the lone factor taken as 0, level 6", "(x+6)(2x-1)-(2x-1)", 0,
            {"(2x-1)", "(x+6)", "-", "0"},
            "(2x-1) = (2x-1) × 1 : une fois le facteur commun (2x-1) sorti, il reste 1.");
        row("the lone factor taken as nothing, level 6", "(x+6)(2x-1)-(2x-1)", 0,
            {"(2x-1)", "(x+6)", "-", ""},
            "(2x-1) = (2x-1) × 1 : une fois le facteur commun (2x-1) sorti, il reste 1.");
        row("the 1 dropped, level 6", "(x+6)(2x-1)-(2x-1)", 1, {"(2x-1)", "x+6"},
            "Dans « x+6 », il manque un terme : -1.");
        row("the base written squared, level 9", "25-(3x+2)²", 0,
            {"5²", "+", "(3x+2)", "5²", "-", "(3x+2)"},
            "5² est le carré de 5 : dans les crochets, écrivez 5, ce qui est élevé au carré.");
        row("the base written with a caret, level 9", "25-(3x+2)²", 0,
            {"5^2", "+", "(3x+2)", "5^2", "-", "(3x+2)"},
            "5^2 est le carré de 5 : dans les crochets, écrivez 5, ce qui est élevé au carré.");

        // One slip in one box, named in the pupil's terms.
        row("a number", "(2x+3)(x-4)+(5+x)(2x+3)", 0, {"(2x+4)", "(x-4)", "+", "(5+x)"},
            "Dans « (2x+4) », 4 n'est pas le bon nombre.");
        row("x left out", "6x+15", 1, {"3(2+5)"}, "Dans « 3(2+5) », il manque x.");
        row("an x too many", "(2x+3)(x-4)+(5+x)(2x+3)", 2, {"(2x+3)(2x+1)x"},
            "Dans « (2x+3)(2x+1)x », « x » est en trop.");
        row("a parenthesis left out", "(2x+3)(x-4)+(5+x)(2x+3)", 2, {"(2x+3)(2x+1"},
            "Dans « (2x+3)(2x+1 », il manque une parenthèse.");
        row("the parentheses of a factor dropped", "(2x+3)(x-4)+(5+x)(2x+3)", 2, {"2x+3(2x+1)"},
            "Gardez les parenthèses de (2x+3) : « 2x+3(2x+1) » ne les a plus.");
        row("a term dropped", "(2x+3)(x-4)+(5+x)(2x+3)", 1, {"(2x+3)", "x-4+5"},
            "Dans « x-4+5 », il manque un terme : +x.");

        // Mistakes not recognised get no second line.
        row("anything", "6x+15", 0, {"?", "?", "?", "?", "?"}, "");
        row("a wrong factorisation", "6x+15", 1, {"3(2x+6)"}, "");
        // A row left empty: the pupil knows.
        row("an empty row", "25-(3x+2)²", 1, {"", ""}, "");
        row("an empty last row", "(2x+3)(x-4)+(5+x)(2x+3)", 2, {""}, "");
        row("boxes of blanks only", "(2x+3)(x-4)+(5+x)(2x+3)", 1, {"(2x+3)", "   "}, "");
        row("two slips in one row", "(2x+3)(x-4)+(5+x)(2x+3)", 0, {"(2x+4)", "(x+4)", "+", "(5+x)"},
            "");
        row("both factors wrong, level 9", "25-(3x+2)²", 2, {"(3x+1)(1-3x)"}, "");
    }
    void recognisedMistakes() {
        QFETCH(QString, statement);
        QFETCH(int, row);
        QFETCH(QStringList, boxes);
        QFETCH(QString, said);
        const levels::Exercise exercise = testing::Replay(statement);
        QCOMPARE(Explained(exercise, std::size_t(row), boxes), said);
    }

    // A right row of each window with a blank typed inside an expression,
    // "|" marking where: the second line names the blank, never the form.
    void blankInARightRow_data() {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("boxes");
        struct RightRow {
            const char* window;
            const char* statement;
            int row;
            QStringList boxes;
        };
        const std::array<RightRow, 4> rightRows = {{
            {"level 1", "6x+15", 1, {"3(2x|+5)"}},
            {"two products", "(2x+3)(x-4)+(5+x)(2x+3)", 2, {"(2x+3)(2x|+1)"}},
            {"product and terms", "(3x+2)(5x+1)+6x+4", 2, {"(3x+2)", "5x+1|+2"}},
            {"difference of squares", "25-(3x+2)²", 1, {"5+3x|+2", "5-3x-2"}},
        }};
        for (const RightRow& right : rightRows) {
            for (const Blank& blank : Blanks) {
                QStringList boxes = right.boxes;
                boxes.replaceInStrings(QStringLiteral("|"), QString::fromUtf8(blank.text));
                QTest::addRow("%s, %s", right.window, blank.name)
                    << QString::fromUtf8(right.statement) << right.row << boxes;
            }
        }
    }
    void blankInARightRow() {
        QFETCH(QString, statement);
        QFETCH(int, row);
        QFETCH(QStringList, boxes);
        QCOMPARE(Explained(testing::Replay(statement), std::size_t(row), boxes),
                 Q(WithoutBlanksAsked));
    }

    // Drawn exercises, every accepted form with a blank typed somewhere in
    // one box: whatever the level, the box and the place, the row is right
    // once the blank goes, and the second line says so.
    void everyBlankInAnyRightRow_data() {
        QTest::addColumn<int>("level");
        for (int level = levels::FirstLevel; level <= levels::LastLevel; ++level) {
            QTest::addRow("level %d", level) << level;
        }
    }
    void everyBlankInAnyRightRow() {
        QFETCH(int, level);
        std::mt19937 places{std::uint32_t(level)};
        toolkit::Seed(std::uint32_t(level) * 104729);
        for (int draw = 0; draw < 60; ++draw) {
            const levels::Exercise exercise = levels::Draw(std::uint8_t(level));
            const std::vector<levels::Row> rows = levels::Rows(exercise);
            for (std::size_t r = 0; r < rows.size(); ++r) {
                for (const levels::Typed& form : rows[r].accepted) {
                    for (const Blank& blank : Blanks) {
                        levels::Typed typed = form;
                        std::string& box = typed[places() % typed.size()];
                        const std::vector<std::size_t> at = CharacterBoundaries(box);
                        box.insert(at[places() % at.size()], blank.text);
                        const std::optional<std::string> said =
                            testing::HelpLine(exercise, r, typed);
                        QVERIFY2(said == std::string(WithoutBlanksAsked),
                                 (levels::Statement(exercise) + " row " + std::to_string(r) + " [" +
                                  box + "]: " + said.value_or("nothing"))
                                     .c_str());
                    }
                }
            }
        }
    }

    // Drawn exercises, every accepted form with its minus signs typed as a
    // phone or a word processor types them: the second line names the
    // character, never the form asked.
    void typographicMinusInAnyRightRow_data() {
        QTest::addColumn<int>("level");
        for (int level = levels::FirstLevel; level <= levels::LastLevel; ++level) {
            QTest::addRow("level %d", level) << level;
        }
    }
    void typographicMinusInAnyRightRow() {
        QFETCH(int, level);
        toolkit::Seed(std::uint32_t(level) * 92821);
        int typed = 0;
        for (int draw = 0; draw < 60; ++draw) {
            const levels::Exercise exercise = levels::Draw(std::uint8_t(level));
            const std::vector<levels::Row> rows = levels::Rows(exercise);
            for (std::size_t r = 0; r < rows.size(); ++r) {
                for (levels::Typed form : rows[r].accepted) {
                    bool minus = false;
                    for (std::string& box : form) {
                        for (std::size_t at; (at = box.find('-')) != std::string::npos;) {
                            box.replace(at, 1, "\u2212");
                            minus = true;
                        }
                    }
                    if (!minus) {
                        continue;
                    }
                    ++typed;
                    const std::optional<std::string> said = testing::HelpLine(exercise, r, form);
                    QCOMPARE(Q(said.value_or("nothing")),
                             Q("Votre ligne est juste, mais « − » n'est pas le signe moins du "
                               "clavier : tapez « - » à sa place."));
                }
            }
        }
        QVERIFY(typed > 0);
    }

    // Boxes the reading cannot take, in every row of every level: nothing
    // can be said of them for sure, and nothing is.
    void unreadableRowsGetNothing() {
        toolkit::Seed(2718);
        for (int level = levels::FirstLevel; level <= levels::LastLevel; ++level) {
            const levels::Exercise exercise = levels::Draw(std::uint8_t(level));
            const std::vector<levels::Row> rows = levels::Rows(exercise);
            for (std::size_t r = 0; r < rows.size(); ++r) {
                for (const char* text : {"?", "=", "a"}) {
                    const levels::Typed typed(rows[r].boxes.size(), text);
                    QCOMPARE(Q(testing::HelpLine(exercise, r, typed).value_or("")), QString());
                }
            }
        }
    }

    // Drawn exercises, each mistake of the model of pupils' mistakes typed
    // into each row: whatever the help says of it holds of the row.
    void everyMistakeOfTheModelToldTruly_data() {
        QTest::addColumn<int>("level");
        for (int level = levels::FirstLevel; level <= levels::LastLevel; ++level) {
            QTest::addRow("level %d", level) << level;
        }
    }
    void everyMistakeOfTheModelToldTruly() {
        QFETCH(int, level);
        toolkit::Seed(std::uint32_t(level) * 48611);
        for (int draw = 0; draw < 25; ++draw) {
            const levels::Exercise exercise = levels::Draw(std::uint8_t(level));
            for (std::size_t r = 0; r < levels::Rows(exercise).size(); ++r) {
                for (const testing::PupilMistake& mistake : testing::PupilMistakes(exercise, r)) {
                    QVERIFY(levels::Check(exercise, r, mistake.typed));
                    const std::optional<std::string> said =
                        testing::HelpLine(exercise, r, mistake.typed);
                    const std::optional<std::string> unproven =
                        said ? testing::Unproven(exercise, r, mistake.typed, *said) : std::nullopt;
                    QVERIFY2(!unproven, (levels::Statement(exercise) + " row " + std::to_string(r) +
                                         " (" + mistake.kind + "): " + said.value_or("") + " — " +
                                         unproven.value_or(""))
                                            .c_str());
                }
            }
        }
    }

    // "Voir la ligne" fills the form the worksheets print, whatever is drawn.
    void rowShownIsTheWorksheetsRow_data() {
        QTest::addColumn<int>("level");
        for (int level = levels::FirstLevel; level <= levels::LastLevel; ++level) {
            QTest::addRow("level %d", level) << level;
        }
    }
    void rowShownIsTheWorksheetsRow() {
        QFETCH(int, level);
        toolkit::Seed(std::uint32_t(level) * 15485863);
        for (int draw = 0; draw < 300; ++draw) {
            const levels::Exercise exercise = levels::Draw(std::uint8_t(level));
            const std::vector<levels::Row> rows = levels::Rows(exercise);
            const std::vector<std::string> printed = levels::CorrectionRows(exercise);
            for (std::size_t r = 0; r < rows.size(); ++r) {
                const levels::Typed shown = help::RowToShow(levels::Rows(exercise)[r]);
                QCOMPARE(testing::Message(levels::Check(exercise, r, shown)), QString());
                std::string line;
                for (const levels::Piece& piece : rows[r].reading) {
                    line += piece.IsBox() ? shown[std::size_t(piece.box)] : piece.text;
                }
                QCOMPARE(line, printed[r]);
            }
        }
    }

    // Drawn exercises, their rows right and with one box changed at random: a
    // right row gets no second line, and every second line holds of the row
    // it is said of (tests/help/claims.h).
    void neverAWrongExplanation_data() {
        QTest::addColumn<int>("level");
        for (int level = levels::FirstLevel; level <= levels::LastLevel; ++level) {
            QTest::addRow("level %d", level) << level;
        }
    }
    void neverAWrongExplanation() {
        QFETCH(int, level);
        std::mt19937 changes{std::uint32_t(level)};
        toolkit::Seed(std::uint32_t(level) * 7919);
        int explained = 0;
        for (int draw = 0; draw < 250; ++draw) {
            const levels::Exercise exercise = levels::Draw(std::uint8_t(level));
            const std::string statement = levels::Statement(exercise);
            const std::vector<levels::Row> rows = levels::Rows(exercise);
            for (std::size_t r = 0; r < rows.size(); ++r) {
                for (const levels::Typed& form : rows[r].accepted) {
                    QVERIFY(!testing::HelpLine(exercise, r, form));
                }
                const levels::Typed& right = rows[r].accepted.front();
                for (int change = 0; change < 12; ++change) {
                    levels::Typed typed = right;
                    std::string& box = typed[changes() % typed.size()];
                    const std::string other = right[changes() % right.size()];
                    switch (changes() % 4) {
                        case 0:
                            box = other;
                            break;
                        case 1:
                            box += other;
                            break;
                        case 2:
                            if (!box.empty()) {
                                box.erase(changes() % box.size(), 1);
                            }
                            break;
                        default:
                            box.insert(changes() % (box.size() + 1), 1, "+-x2( "[changes() % 6]);
                            break;
                    }
                    const std::optional<std::string> said = testing::HelpLine(exercise, r, typed);
                    if (!said) {
                        continue;
                    }
                    ++explained;
                    QVERIFY2(levels::Check(exercise, r, typed), said->c_str());
                    const std::optional<std::string> unproven =
                        testing::Unproven(exercise, r, typed, *said);
                    QVERIFY2(!unproven, (statement + " row " + std::to_string(r) + " [" + box +
                                         "]: " + *said + " — " + unproven.value_or(""))
                                            .c_str());
                }
            }
        }
        QVERIFY(explained > 0);
    }
};

QTEST_APPLESS_MAIN(TestExplain)
#include "tst_explain.moc"
