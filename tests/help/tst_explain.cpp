#include <QTest>
#include <array>
#include <random>

#include "help/explain.h"
#include "tests/support/examples.h"
#include "tests/support/polynomial.h"
#include "toolkit/draw.h"

namespace {

using testing::Q;

QString Explained(const levels::Exercise& exercise, std::size_t row, const QStringList& boxes) {
    levels::Typed typed;
    for (const QString& box : boxes) {
        typed.push_back(box.toStdString());
    }
    const std::optional<std::string> said = help::Explain(exercise, row, typed);
    return said ? Q(*said) : QString();
}

// The row's boxes put back together as the row reads, with the evaluator's
// multiplication sign.
std::string Line(const levels::Row& row, const levels::Typed& typed) {
    std::string line;
    for (const levels::Piece& piece : row.reading) {
        line += piece.IsBox() ? typed[std::size_t(piece.box)]
                              : (piece.text == "\u00d7" ? std::string("*") : piece.text);
    }
    return line;
}

constexpr std::string_view RightInAnotherForm = "Votre ligne est juste";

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
            (std::string(notYet) + "le plus grand facteur commun, puis entre parenthèses les "
                                   "termes dans l'ordre de l'énoncé.")
                .c_str());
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

        // Mistakes not recognised get no second line.
        row("anything", "6x+15", 0, {"?", "?", "?", "?", "?"}, "");
        row("a wrong factorisation", "6x+15", 1, {"3(2x+6)"}, "");
        row("a factor alone", "(2x+3)(x-4)+(5+x)(2x+3)", 2, {"(2x+3)"}, "");
        row("an empty row", "25-(3x+2)²", 1, {"", ""}, "");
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
                        const std::optional<std::string> said = help::Explain(exercise, r, typed);
                        QVERIFY2(said == std::string(WithoutBlanksAsked),
                                 (levels::Statement(exercise) + " row " + std::to_string(r) + " [" +
                                  box + "]: " + said.value_or("nothing"))
                                     .c_str());
                    }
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
                const levels::Typed shown = help::RowToShow(exercise, r);
                QCOMPARE(testing::Message(levels::Check(exercise, r, shown)), QString());
                std::string line;
                for (const levels::Piece& piece : rows[r].reading) {
                    line += piece.IsBox() ? shown[std::size_t(piece.box)] : piece.text;
                }
                QCOMPARE(line, printed[r]);
            }
        }
    }

    // Drawn exercises, their rows right and with one box changed: a right row
    // gets no second line, and a second line that says the row is right is
    // true, by the test's own evaluator.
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
                    QVERIFY(!help::Explain(exercise, r, form));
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
                    const std::optional<std::string> said = help::Explain(exercise, r, typed);
                    if (!said) {
                        continue;
                    }
                    ++explained;
                    QVERIFY2(levels::Check(exercise, r, typed), said->c_str());
                    if (said->starts_with(RightInAnotherForm) &&
                        said->find("sans espace") == std::string::npos) {
                        const std::string line = Line(rows[r], typed);
                        QVERIFY2(testing::SamePolynomial(line, statement),
                                 (line + " : " + *said).c_str());
                    }
                }
            }
        }
        QVERIFY(explained > 0);
    }
};

QTEST_APPLESS_MAIN(TestExplain)
#include "tst_explain.moc"
