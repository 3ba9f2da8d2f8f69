/*
 * Follows a worksheet from typed texts to finished exercises: the parsers of the fields,
 * ReadRequest that joins them, LevelsInTurn that shares the exercises among the levels, and
 * MakeWorksheet that draws and corrects them. Draws are made repeatable in two ways. ScriptDraws
 * sets the exact numbers the next levels::Draw will take, to obtain a known exercise, while a seed
 * gives whole sheets. Both the script and toolkit::Seed act on state outside the exercise, so they
 * must be set just before the draw they are meant for. Corrections are judged by their text and by
 * testing::CorrectionProblem.
 */
#include <QTest>

#include "fiche/worksheet.h"
#include "tests/support/correction.h"
#include "tests/support/examples.h"
#include "toolkit/draw.h"

using fiche::Request;

namespace {

using testing::Q;
using testing::S;

// Makes the byte levels comparable with the QList<int> columns of the tables.
QList<int> Ints(const std::vector<std::uint8_t>& levels) {
    return {levels.begin(), levels.end()};
}

// The way back, for calls that take levels. The ints of the tables lie between 1 and 9, so each
// fits its byte.
std::vector<std::uint8_t> Levels(const QList<int>& levels) {
    return {levels.begin(), levels.end()};
}

QStringList Texts(const std::vector<std::string>& texts) {
    QStringList list;
    for (const std::string& text : texts) {
        list << Q(text);
    }
    return list;
}

// The message ReadRequest gives, or empty when it makes a request.
QString MessageOf(const std::variant<Request, std::string_view>& read) {
    // get_if gives null when the variant holds a Request, so an empty text means success and a
    // refusal has to carry a message that is not empty.
    const auto* message = std::get_if<std::string_view>(&read);
    return message ? Q(*message) : QString();
}

// Twelve exercises do not divide evenly among five levels, so the tests using this request also
// meet the uneven sharing. It is const: a test that needs another title or seed changes a copy.
const Request TwoToSix{.levels = {2, 3, 4, 5, 6}, .count = 12, .seed = 7, .title = "3e B"};

}  // namespace

class TestWorksheet : public QObject {
    Q_OBJECT

  private slots:
    // An empty list stands for a refused text.
    void parseLevels_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("levels");
        QTest::newRow("one level") << "5" << QList<int>{5};
        QTest::newRow("range") << "2-6" << QList<int>{2, 3, 4, 5, 6};
        QTest::newRow("list") << "1,4,9" << QList<int>{1, 4, 9};
        QTest::newRow("every level") << "1-9" << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9};
        QTest::newRow("list and range") << "1,3-5,9" << QList<int>{1, 3, 4, 5, 9};
        // Blanks are accepted around the numbers, the commas and the dash.
        QTest::newRow("blanks around the items") << " 1 , 4 - 6 " << QList<int>{1, 4, 5, 6};
        // The result is sorted and free of repeats: the items name 9, 2, 2, 1 and 2, which leaves
        // 1, 2 and 9.
        QTest::newRow("out of order, twice") << "9,2,2,1-2" << QList<int>{1, 2, 9};
        QTest::newRow("a range of one") << "3-3" << QList<int>{3};
        QTest::newRow("leading zero") << "07" << QList<int>{7};
        QTest::newRow("empty") << "" << QList<int>{};
        QTest::newRow("blank") << " " << QList<int>{};
        QTest::newRow("0") << "0" << QList<int>{};
        QTest::newRow("10") << "10" << QList<int>{};
        // A range with one end outside 1 to 9 is refused whole, not cut down to the levels that
        // exist.
        QTest::newRow("range past 9") << "1-10" << QList<int>{};
        // The ends are not swapped to make sense of it.
        QTest::newRow("reversed range") << "6-2" << QList<int>{};
        QTest::newRow("negative") << "-3" << QList<int>{};
        QTest::newRow("open range") << "3-" << QList<int>{};
        QTest::newRow("two dashes") << "1--3" << QList<int>{};
        QTest::newRow("range of three ends") << "1-3-5" << QList<int>{};
        // An empty item refuses the whole text, in the middle as well as after a last comma.
        QTest::newRow("empty item") << "1,,2" << QList<int>{};
        QTest::newRow("trailing comma") << "1,2," << QList<int>{};
        QTest::newRow("plus sign") << "+3" << QList<int>{};
        QTest::newRow("word") << "deux" << QList<int>{};
        QTest::newRow("semicolons") << "1;2" << QList<int>{};
        // U+0663 is the Arabic-Indic digit three: a digit for Unicode, but not one of the ASCII
        // digits read here.
        QTest::newRow("another alphabet's digit") << "\u0663" << QList<int>{};
        // Twenty nines exceed even an unsigned 64-bit integer, so the reading must notice the
        // overflow rather than wrap round to some small number.
        QTest::newRow("beyond every integer") << "99999999999999999999" << QList<int>{};
        // 40001 characters that name two levels: length alone is no reason to refuse, and the
        // repeats fold into one.
        QTest::newRow("very long list") << QString("1,").repeated(20000) + "2" << QList<int>{1, 2};
        // One bad item after 20000 good ones still refuses everything, so no partial list may be
        // returned.
        QTest::newRow("very long, wrong at the end")
            << QString("1,").repeated(20000) + "x" << QList<int>{};
    }
    void parseLevels() {
        QFETCH(QString, text);
        QFETCH(QList<int>, levels);
        const auto parsed = fiche::ParseLevels(S(text));
        // A refusal is an empty optional, turned here into the empty list the table uses for it.
        QCOMPARE(parsed ? Ints(*parsed) : QList<int>{}, levels);
    }

    // -1 stands for a refused text.
    void parseCount_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        QTest::newRow("1") << "1" << 1;
        QTest::newRow("12") << "12" << 12;
        // The largest count accepted; 61 is refused, not brought down to 60.
        QTest::newRow("60") << "60" << 60;
        QTest::newRow("blanks around") << " 12 " << 12;
        QTest::newRow("0") << "0" << -1;
        QTest::newRow("61") << "61" << -1;
        QTest::newRow("negative") << "-5" << -1;
        QTest::newRow("plus sign") << "+5" << -1;
        QTest::newRow("decimal") << "1.5" << -1;
        // The comma is the French decimal sign, and is not read as a list of counts either.
        QTest::newRow("decimal comma") << "1,5" << -1;
        QTest::newRow("blank inside") << "1 2" << -1;
        QTest::newRow("word") << "douze" << -1;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("beyond every integer") << "99999999999999999999" << -1;
    }
    void parseCount() {
        QFETCH(QString, text);
        QFETCH(int, count);
        // -1 is free to stand for a refusal because accepted counts run from 1 to 60.
        QCOMPARE(fiche::ParseCount(S(text)).value_or(-1), count);
    }

    void parseSeed_data() {
        QTest::addColumn<QString>("text");
        // A column of its own, as every value of a uint is a possible seed and none is left to
        // mean a refusal.
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<uint>("seed");
        QTest::newRow("0") << "0" << true << 0u;
        QTest::newRow("7") << "7" << true << 7u;
        QTest::newRow("largest") << "4294967295" << true << 4294967295u;
        QTest::newRow("blanks around") << " 42 " << true << 42u;
        // 4294967296 is 2 to the power 32, which would become 0 if it were cut to 32 bits.
        QTest::newRow("one past the largest") << "4294967296" << false << 0u;
        QTest::newRow("negative") << "-1" << false << 0u;
        QTest::newRow("decimal") << "7.5" << false << 0u;
        // Must be neither 1000 nor the 1 found before the letter: the whole text has to be digits.
        QTest::newRow("exponent") << "1e3" << false << 0u;
        QTest::newRow("hexadecimal") << "0x10" << false << 0u;
        QTest::newRow("word") << "sept" << false << 0u;
        QTest::newRow("empty") << "" << false << 0u;
    }
    void parseSeed() {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(uint, seed);
        const std::optional<std::uint32_t> parsed = fiche::ParseSeed(S(text));
        // Compared before the value, since a refused text also gives 0 on the next line and could
        // pass for the seed 0.
        QCOMPARE(parsed.has_value(), accepted);
        QCOMPARE(parsed.value_or(0), seed);
    }

    void isTitle_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("class") << "Factorisation, 3e B" << true;
        // An empty title is allowed, unlike an empty count or list of levels.
        QTest::newRow("empty") << "" << true;
        // The limit counts characters, not bytes: in UTF-8 these 80 letters take 160 bytes, and
        // the 80 Chinese characters of the next row take 240.
        QTest::newRow("80 letters with accents") << QString(80, QChar(u'é')) << true;
        QTest::newRow("80 Chinese characters") << QString(80, QChar(u'三')) << true;
        QTest::newRow("81 letters") << QString(81, QChar('a')) << false;
        QTest::newRow("line break") << "3e B\nGroupe 2" << false;
        QTest::newRow("tab") << "3e\tB" << false;
        // The delete character, 0x7f, comes after the printable ASCII characters, so a test for
        // codes below the blank would let it through.
        QTest::newRow("delete") << "3e\x7f" << false;
        QTest::newRow("very long") << QString(100000, QChar('a')) << false;
    }
    void isTitle() {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QCOMPARE(fiche::IsTitle(S(text)), accepted);
    }

    // The fields are read in the order of the dialog; the first wrong one is named.
    void readRequest_data() {
        QTest::addColumn<QStringList>("texts");  // levels, count, seed, title
        QTest::addColumn<QString>("message");
        QTest::addColumn<uint>("seed");
        QTest::newRow("all right") << QStringList{"2-6", "12", "7", "3e B"} << "" << 7u;
        // 1234 is the seed that readRequest passes as the second argument; it is used when the
        // seed's text is empty or blank.
        QTest::newRow("no seed: the drawn one")
            << QStringList{"2-6", "12", "", "3e B"} << "" << 1234u;
        QTest::newRow("blank seed: the drawn one")
            << QStringList{"2-6", "12", "  ", "3e B"} << "" << 1234u;
        // The later fields are wrong as well, so the message shows which field is looked at first.
        // The next rows put one more field right each time.
        QTest::newRow("levels wrong, and all else")
            << QStringList{"0", "0", "x", "\n"} << Q(fiche::WrongLevels) << 0u;
        QTest::newRow("count wrong, and after it")
            << QStringList{"2-6", "61", "x", "\n"} << Q(fiche::WrongCount) << 0u;
        QTest::newRow("seed wrong, and after it")
            << QStringList{"2-6", "12", "-7", "\n"} << Q(fiche::WrongSeed) << 0u;
        QTest::newRow("title wrong")
            << QStringList{"2-6", "12", "7", QString(81, 'a')} << Q(fiche::WrongTitle) << 0u;
    }
    void readRequest() {
        QFETCH(QStringList, texts);
        QFETCH(QString, message);
        QFETCH(uint, seed);
        const auto read = fiche::ReadRequest({.levels = S(texts[0]),
                                              .count = S(texts[1]),
                                              .seed = S(texts[2]),
                                              .title = S(texts[3])},
                                             1234);
        QCOMPARE(MessageOf(read), message);
        // A Request can be taken from the variant only when there is no message. The seed column
        // of the refused rows is therefore not looked at.
        if (message.isEmpty()) {
            // The parentheses around the expected Request keep the macro from splitting its
            // arguments at the commas inside the braces.
            QCOMPARE(
                std::get<Request>(read),
                (Request{.levels = {2, 3, 4, 5, 6}, .count = 12, .seed = seed, .title = "3e B"}));
        }
    }

    void theDefaultsMakeARequest() {
        // Nothing is typed: the default texts are "1-9", "12", an empty seed and "Factorisation",
        // and the empty seed gives way to the 99 passed here.
        const auto read = fiche::ReadRequest({}, 99);
        QCOMPARE(MessageOf(read), QString());
        QCOMPARE(std::get<Request>(read), (Request{.levels = {1, 2, 3, 4, 5, 6, 7, 8, 9},
                                                   .count = 12,
                                                   .seed = 99,
                                                   .title = "Factorisation"}));
    }

    void levelsInTurn_data() {
        QTest::addColumn<QList<int>>("levels");
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("turn");
        QTest::newRow("one level") << QList<int>{4} << 3 << QList<int>{4, 4, 4};
        QTest::newRow("as many as levels") << QList<int>{1, 4, 9} << 3 << QList<int>{1, 4, 9};
        QTest::newRow("twice each") << QList<int>{2, 3} << 4 << QList<int>{2, 2, 3, 3};
        // The rows of this table agree with giving exercise i, counted from 0, the level at
        // position i × levels / count, rounded down. Here i = 2 gives 10 / 12, so still level 2,
        // and i = 3 gives 15 / 12, so level 3.
        QTest::newRow("uneven: one more here and there")
            << QList<int>{2, 3, 4, 5, 6} << 12 << QList<int>{2, 2, 2, 3, 3, 4, 4, 4, 5, 5, 6, 6};
        // By the same reckoning, positions 0, 9 / 3 = 3 and 18 / 3 = 6 are levels 1, 4 and 7.
        QTest::newRow("fewer than levels: spread from the first")
            << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9} << 3 << QList<int>{1, 4, 7};
        QTest::newRow("a single exercise") << QList<int>{3, 8} << 1 << QList<int>{3};
    }
    void levelsInTurn() {
        QFETCH(QList<int>, levels);
        QFETCH(int, count);
        QFETCH(QList<int>, turn);
        QCOMPARE(Ints(fiche::LevelsInTurn(Levels(levels), count)), turn);
    }

    void sixtyExercisesOverNineLevelsTakeSixOrSevenEach() {
        const std::vector<std::uint8_t> turn =
            fiche::LevelsInTurn({1, 2, 3, 4, 5, 6, 7, 8, 9}, fiche::MostExercises);
        QCOMPARE(turn.size(), std::size_t(60));
        // Exercises of one level stay together, and the levels go up through the sheet.
        QVERIFY(std::is_sorted(turn.begin(), turn.end()));
        for (int level = 1; level <= 9; ++level) {
            const auto count = std::count(turn.begin(), turn.end(), level);
            // 60 is 9 × 6 + 6, so six levels have seven exercises and three have six.
            QVERIFY2(count == 6 || count == 7, qPrintable(QString::number(level)));
        }
    }

    // The worked examples of each level, their draws scripted, row by row as
    // the sheet writes them.
    void workedExamples_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<std::vector<int>>("draws");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QStringList>("rows");
        // The statement serves twice: it finds the example whose level and draws fill the first
        // columns, and it is the text expected from the exercise drawn with them.
        const auto row = [](const char* name, const char* statement, QStringList rows) {
            const testing::Example& example = testing::ExampleOf(statement);
            QTest::newRow(name) << example.level << example.draws << statement << rows;
        };
        row("level 1", "6x+15", {"3×2x+3×5", "3(2x+5)"});
        row("level 1, x second", "9-6x", {"3×3-3×2x", "3(3-2x)"});
        row("level 2", "(2x+3)(x-4)+(5+x)(2x+3)",
            {"(2x+3)[(x-4)+(5+x)]", "(2x+3)(x-4+5+x)", "(2x+3)(2x+1)"});
        // The brackets give 1-2x+x-3 = -x-2. The minus sign stays inside the factor and is not
        // moved in front of the product.
        row("level 2, both terms of R negative", "(2x+3)(1-2x)+(2x+3)(x-3)",
            {"(2x+3)[(1-2x)+(x-3)]", "(2x+3)(1-2x+x-3)", "(2x+3)(-x-2)"});
        // Removing the brackets after a minus changes both signs, -(3-2x) = -3+2x, hence 9x-3. The
        // correction stops there, though 3 still divides both terms.
        row("level 3, a bare monomial", "7x(x+5)-(x+5)(3-2x)",
            {"(x+5)[7x-(3-2x)]", "(x+5)(7x-3+2x)", "(x+5)(9x-3)"});
        row("level 4", "(3x+1)²+(3x+1)(2-x)",
            {"(3x+1)[(3x+1)+(2-x)]", "(3x+1)(3x+1+2-x)", "(3x+1)(2x+3)"});
        row("level 5, R's constant first", "(x+2)(4x-3)-(4x-3)²",
            {"(4x-3)[(x+2)-(4x-3)]", "(4x-3)(x+2-4x+3)", "(4x-3)(5-3x)"});
        // The second term is the common factor alone, which counts as 1 × (2x-1) and leaves -1 in
        // the brackets.
        row("level 6", "(x+6)(2x-1)-(2x-1)", {"(2x-1)[(x+6)-1]", "(2x-1)(x+6-1)", "(2x-1)(x+5)"});
        // 6x+4 is first written 2(3x+2), which shows the common factor; then 5x+1+2 = 5x+3.
        row("level 7, product first", "(3x+2)(5x+1)+6x+4",
            {"(3x+2)(5x+1)+2(3x+2)", "(3x+2)[(5x+1)+2]", "(3x+2)(5x+1+2)", "(3x+2)(5x+3)"});
        row("level 8, isolated terms first", "6x+4-(3x+2)(5x+1)",
            {"2(3x+2)-(3x+2)(5x+1)", "(3x+2)[2-(5x+1)]", "(3x+2)(2-5x-1)", "(3x+2)(1-5x)"});
        // The number taken out is negative: -8+20x = -4(2-5x), so that the remaining factor is the
        // one in the product, with x second.
        row("level 8, x second in C", "(2-5x)(x+3)-8+20x",
            {"(2-5x)(x+3)-4(2-5x)", "(2-5x)[(x+3)-4]", "(2-5x)(x+3-4)", "(2-5x)(x-1)"});
        // A difference of squares with a = 5 and b = 3x+2: the sum gives 3x+7 and the difference
        // 5-3x-2 = 3-3x.
        row("level 9, a number first", "25-(3x+2)²",
            {"[5+(3x+2)][5-(3x+2)]", "(5+3x+2)(5-3x-2)", "(3x+7)(3-3x)"});
        // 9x² is the square of 3x, so the factors are 7-2x+3x = x+7 and 7-2x-3x = 7-5x.
        row("level 9, a monomial second", "(7-2x)²-9x²",
            {"[(7-2x)+3x][(7-2x)-3x]", "(7-2x+3x)(7-2x-3x)", "(x+7)(7-5x)"});
        row("level 9, two binomials", "(3x+2)²-(x-5)²",
            {"[(3x+2)+(x-5)][(3x+2)-(x-5)]", "(3x+2+x-5)(3x+2-x+5)", "(4x-3)(2x+7)"});
    }
    void workedExamples() {
        QFETCH(int, level);
        QFETCH(std::vector<int>, draws);
        QFETCH(QString, statement);
        QFETCH(QStringList, rows);
        toolkit::ScriptDraws(draws);
        const levels::Exercise exercise = levels::Draw(static_cast<std::uint8_t>(level));
        // The drawing must have used up the script exactly. A number left over would mean that it
        // asks for fewer draws than the example was written for.
        QCOMPARE(toolkit::ScriptedDrawsLeft(), std::size_t(0));
        QCOMPARE(int(levels::LevelOf(exercise)), level);
        QCOMPARE(Q(levels::Statement(exercise)), statement);
        const std::vector<std::string> written = levels::CorrectionRows(exercise);
        QCOMPARE(Texts(written), rows);
        // The expected rows were typed by hand, so they are also put through the checks of the
        // windows; an empty text means no problem.
        QCOMPARE(Q(testing::CorrectionProblem(exercise, written)), QString());
    }

    // The row reader itself: a row the window would refuse, or that is laid
    // out otherwise than in its boxes, is caught, so that the sheet tests
    // below cannot pass on rows that only look right.
    void rowReaderCatchesWhatTheWindowRefuses_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<std::vector<int>>("draws");
        // Counted from 0: row 3 of level 7 is its fourth and last one.
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("problem");
        const std::vector<int>& level1 = testing::DrawsOf("6x+15");
        const std::vector<int>& level7 = testing::DrawsOf("(3x+2)(5x+1)+6x+4");
        const std::vector<int>& level9 = testing::DrawsOf("25-(3x+2)²");
        // 6x+15 is 3×2x+3×5. Writing 3×15 repeats the whole term instead of what is left once 3 is
        // taken out.
        QTest::newRow("level 1, wrong factor") << 1 << level1 << 0 << "3×2x+3×15"
                                               << "refused: Facteurs a et b incorrects";
        // There are two kinds of problem. This one is about the shape of the row, here an asterisk
        // in place of ×; the texts starting with "refused:" carry the window's own message.
        QTest::newRow("level 1, no multiplication sign") << 1 << level1 << 0 << "3*2x+3*5"
                                                         << "not laid out as the window's boxes";
        QTest::newRow("level 7, isolated terms not n·C") << 7 << level7 << 0 << "(3x+2)(5x+1)+6x+4"
                                                         << "not laid out as the window's boxes";
        // Equal in value to [(5x+1)+2], yet refused: the order of the terms in the brackets
        // counts.
        QTest::newRow("level 7, factors swapped in the brackets")
            << 7 << level7 << 1 << "(3x+2)[2+(5x+1)]"
            << "refused: L'intérieur des crochets n'est pas correct";
        QTest::newRow("level 7, reduced row with brackets") << 7 << level7 << 2 << "(3x+2)[5x+1+2]"
                                                            << "not laid out as the window's boxes";
        // The product is right, but the last row must have 5x+1+2 reduced to 5x+3.
        QTest::newRow("level 7, final not reduced")
            << 7 << level7 << 3 << "(3x+2)(5x+1+2)"
            << "refused: L'étape finale n'est pas correcte.";
        QTest::newRow("level 9, square brackets on row 2") << 9 << level9 << 1 << "[5+3x+2][5-3x-2]"
                                                           << "not laid out as the window's boxes";
        // The right row is (3x+7)(3-3x); one sign differs. The message is compared letter by
        // letter, and its spelling is not quite that of level 7.
        QTest::newRow("level 9, accepted text of another exercise")
            << 9 << level9 << 2 << "(3x+7)(3+3x)"
            << "refused: L'etape finale n'est pas correcte";
    }
    void rowReaderCatchesWhatTheWindowRefuses() {
        QFETCH(int, level);
        QFETCH(std::vector<int>, draws);
        QFETCH(int, row);
        QFETCH(QString, text);
        QFETCH(QString, problem);
        toolkit::ScriptDraws(draws);
        const levels::Exercise exercise = levels::Draw(static_cast<std::uint8_t>(level));
        // The row is judged alone, so a wrong one can be given without the rows before it.
        QCOMPARE(Q(testing::RowProblem(exercise, row, S(text))), problem);
    }

    // Whatever is drawn, at every level, each row is one the window accepts
    // and the statement rewritten.
    void everyDrawnCorrectionIsAccepted() {
        // Forty sheets of sixty make 2400 exercises, with at least 240 for each level. The seeds
        // are fixed, so a failure comes back at every run.
        for (std::uint32_t seed = 0; seed < 40; ++seed) {
            const std::vector<levels::Exercise> exercises = fiche::DrawExercises(
                {.levels = {1, 2, 3, 4, 5, 6, 7, 8, 9}, .count = 60, .seed = seed});
            for (const levels::Exercise& exercise : exercises) {
                const std::string problem =
                    testing::CorrectionProblem(exercise, levels::CorrectionRows(exercise));
                QVERIFY2(problem.empty(), problem.c_str());
            }
        }
    }

    void theSheetHoldsTheRequestedExercisesInTurn() {
        const fiche::Worksheet sheet = fiche::MakeWorksheet(TwoToSix);
        QCOMPARE(sheet.title, std::string("3e B"));
        QCOMPARE(sheet.seed, 7u);
        QCOMPARE(Ints(sheet.levels), (QList<int>{2, 3, 4, 5, 6}));
        QList<int> levels;
        const std::vector<levels::Exercise> drawn = fiche::DrawExercises(TwoToSix);
        // Checked before the loop, which uses one index for both lists.
        QCOMPARE(sheet.exercises.size(), drawn.size());
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            const fiche::WorkedExercise& worked = sheet.exercises[i];
            levels << worked.level;
            QCOMPARE(worked.level, levels::LevelOf(drawn[i]));
            QCOMPARE(worked.statement, levels::Statement(drawn[i]));
            QCOMPARE(worked.rows, levels::CorrectionRows(drawn[i]));
        }
        // The levels collected in the loop must come in the order of LevelsInTurn, here 2, 2, 2,
        // 3, 3, 4, 4, 4, 5, 5, 6, 6.
        QCOMPARE(levels, Ints(fiche::LevelsInTurn(TwoToSix.levels, TwoToSix.count)));
    }

    // The seed alone decides the exercises: not the title, not what was
    // drawn before; and drawing a sheet leaves the pupil's next draw as it was.
    void theSameSeedGivesTheSameSheet() {
        toolkit::Seed(1);
        const std::string pupilsNext = niv1::Statement(niv1::Draw());
        // The generator goes back to where it was before the pupil's draw. The sheet is then made
        // in between, and the same statement must still come next; a sheet drawing from the shared
        // generator would have moved it on.
        toolkit::Seed(1);
        const fiche::Worksheet first = fiche::MakeWorksheet(TwoToSix);
        QCOMPARE(niv1::Statement(niv1::Draw()), pupilsNext);

        // Another state of the shared generator and another title, with the request's seed
        // unchanged: the exercises must be equal.
        toolkit::Seed(2);
        Request retitled = TwoToSix;
        retitled.title = "Autre titre";
        const fiche::Worksheet again = fiche::MakeWorksheet(retitled);
        QCOMPARE(again.exercises, first.exercises);

        Request reseeded = TwoToSix;
        reseeded.seed = 8;
        QVERIFY(fiche::MakeWorksheet(reseeded).exercises != first.exercises);
    }

    void whatTheSheetSaysOfItself_data() {
        QTest::addColumn<QList<int>>("levels");
        QTest::addColumn<QString>("text");
        QTest::newRow("one") << QList<int>{5} << "niveau 5";
        // Two neighbouring levels are joined by "et"; "à" is for three or more in a row, as in
        // "niveaux 1 à 3 et 5".
        QTest::newRow("two") << QList<int>{1, 2} << "niveaux 1 et 2";
        QTest::newRow("range") << QList<int>{2, 3, 4, 5, 6} << "niveaux 2 à 6";
        QTest::newRow("list") << QList<int>{1, 4, 9} << "niveaux 1, 4 et 9";
        QTest::newRow("range and level") << QList<int>{1, 2, 3, 5} << "niveaux 1 à 3 et 5";
        QTest::newRow("two ranges") << QList<int>{1, 2, 3, 7, 8, 9} << "niveaux 1 à 3 et 7 à 9";
    }
    void whatTheSheetSaysOfItself() {
        QFETCH(QList<int>, levels);
        QFETCH(QString, text);
        QCOMPARE(Q(fiche::LevelsText(Levels(levels))), text);
    }

    // One exercise takes the singular, without the final s.
    void countText() {
        QCOMPARE(Q(fiche::CountText(1)), QStringLiteral("1 exercice"));
        QCOMPARE(Q(fiche::CountText(12)), QStringLiteral("12 exercices"));
    }
};

// No application object is created, as these tests work on texts and numbers and draw nothing on a
// page or a screen.
QTEST_APPLESS_MAIN(TestWorksheet)
#include "tst_worksheet.moc"
