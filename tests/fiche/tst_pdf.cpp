// The worksheet as written on paper, read back with pdftotext: its statements,
// its correction checked by the level windows' own checks, its seed.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "fiche/pdf.h"
#include "fiche/worksheet.h"
#include "tests/support/correction.h"
#include "tests/support/examples.h"
#include "tests/support/sheet_text.h"

using fiche::Request;

namespace {

using testing::Q;
using testing::S;

// Writes the sheet of the request into the folder and reads it back.
std::optional<testing::SheetText> WriteAndRead(const QTemporaryDir& folder, const Request& request,
                                               const QString& name = QStringLiteral("fiche.pdf")) {
    const QString path = folder.filePath(name);
    // WritePdf returns a problem or nothing, so a value here means failure.
    if (const std::optional<QString> problem =
            fiche::WritePdf(fiche::MakeWorksheet(request), path)) {
        // The caller sees no more than an empty result, so the reason goes to the test log.
        qWarning("%s", qPrintable(*problem));
        return std::nullopt;
    }
    const std::optional<QString> text = testing::PdfText(path);
    if (!text) {
        return std::nullopt;
    }
    return testing::ReadSheet(*text);
}

// Widens the byte levels to int, the type of the table columns, so that QCOMPARE gets the same
// type on both sides. The braces hold two iterators, which are not ints, so the list is built from
// the range and not from two elements.
QList<int> Ints(const std::vector<std::uint8_t>& levels) {
    return {levels.begin(), levels.end()};
}

// The rows read from the PDF are Qt strings, while CorrectionProblem takes the std::string rows
// that levels::CorrectionRows also gives.
std::vector<std::string> Strings(const QStringList& list) {
    std::vector<std::string> strings;
    for (const QString& text : list) {
        strings.push_back(S(text));
    }
    return strings;
}

}  // namespace

// Each test that writes has its own QTemporaryDir, deleted when the test returns, so the name
// fiche.pdf can serve again without one test seeing another's file.
class TestWorksheetPdf : public QObject {
    Q_OBJECT

  private slots:
    // QtTest calls this slot before the others, and a skip here skips the whole class, including
    // the tests that don't read any text back.
    void initTestCase() {
        if (testing::PdfToText().isEmpty()) {
            QSKIP("pdftotext is missing: ./test installs poppler-utils");
        }
    }

    // Everything asked is on the sheet, in order: statements numbered from 1
    // at the levels in turn, each with a line per row to write; the title;
    // the seed on every page; then the correction, whose every row the level
    // window accepts and which equals the statement.
    void theSheetReadsBackAsAsked_data() {
        QTest::addColumn<QList<int>>("levels");
        QTest::addColumn<int>("count");
        QTest::addColumn<uint>("seed");
        QTest::addColumn<QString>("title");
        QTest::newRow("one exercise") << QList<int>{1} << 1 << 1u << "Factorisation";
        QTest::newRow("one level") << QList<int>{9} << 5 << 2u << "Différences de carrés";
        QTest::newRow("2-6, a class")
            << QList<int>{2, 3, 4, 5, 6} << 12 << 7u << "Factorisation, 3e B";
        // 4294967295 is the largest 32-bit seed; passed through a signed int it would be printed
        // as -1 in the footer.
        QTest::newRow("a list") << QList<int>{1, 4, 9} << 7 << 4294967295u << "Devoir n°3";
        // Sixty is the most a request may ask for, and zero is a seed like another.
        QTest::newRow("sixty over every level")
            << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9} << 60 << 0u << "Révisions";
    }
    void theSheetReadsBackAsAsked() {
        QFETCH(QList<int>, levels);
        QFETCH(int, count);
        QFETCH(uint, seed);
        QFETCH(QString, title);
        // The range constructor narrows each int to a byte, which loses nothing for levels 1 to 9.
        const Request request{.levels = {levels.begin(), levels.end()},
                              .count = count,
                              .seed = seed,
                              .title = S(title)};
        QTemporaryDir folder;
        const std::optional<testing::SheetText> sheet = WriteAndRead(folder, request);
        QVERIFY(sheet);
        QCOMPARE(sheet->unread, QStringList{});
        // The title must be the first heading read; the correction repeats it after "Corrigé : ".
        QCOMPARE(sheet->headings.first(), title);
        QVERIFY(sheet->headings.contains(QStringLiteral("Corrigé : ") + title));

        // The PDF does not hand out its exercises, so they are drawn a second time. This works
        // because the same request, with the same seed, draws the same exercises.
        const std::vector<levels::Exercise> drawn = fiche::DrawExercises(request);
        const QList<int> turn = Ints(fiche::LevelsInTurn(request.levels, count));
        // Both sizes are checked before the loop, which indexes the two lists without any check of
        // its own.
        QCOMPARE(sheet->statements.size(), count);
        QCOMPARE(sheet->corrections.size(), count);
        for (int i = 0; i < count; ++i) {
            const testing::SheetText::Statement& statement = sheet->statements[i];
            const testing::SheetText::Corrected& corrected = sheet->corrections[i];
            const levels::Exercise& exercise = drawn[std::size_t(i)];
            QCOMPARE(statement.number, i + 1);
            // For levels 1, 4 and 9 and seven exercises, the numbers printed must follow
            // LevelsInTurn exercise by exercise, not merely contain the right levels.
            QCOMPARE(statement.level, turn[i]);
            QCOMPARE(statement.text, Q(levels::Statement(exercise)));
            // The space to write has as many lines as the level's window has rows. The level was
            // compared just before, so WindowOf is asked for one that was requested, and its
            // result can be dereferenced.
            QCOMPARE(std::size_t(statement.writingLines),
                     levels::RowCount(*levels::WindowOf(std::uint8_t(statement.level))));
            QCOMPARE(corrected.number, i + 1);
            QCOMPARE(corrected.statement, statement.text);
            // Kept in a variable because c_str() points into it while QVERIFY2 builds its message.
            // An empty text means that no row was refused.
            const std::string problem =
                testing::CorrectionProblem(exercise, Strings(corrected.rows));
            QVERIFY2(problem.empty(), problem.c_str());
        }

        // One footer per page, on the pages of the correction too.
        QCOMPARE(sheet->footers.size(), sheet->pages.size());
        for (int page = 0; page < sheet->footers.size(); ++page) {
            const testing::SheetText::Footer& footer = sheet->footers[page];
            QCOMPARE(footer.seed, QString::number(seed));
            // For levels 1, 4 and 9 and seven exercises this is "niveaux 1, 4 et 9 · 7 exercices".
            QCOMPARE(footer.about,
                     Q(fiche::LevelsText(request.levels) + " · " + fiche::CountText(count)));
            // The index starts at 0 and the printed numbers at 1. The total beside it counts the
            // whole document, statements and correction together.
            QCOMPARE(footer.page, page + 1);
            QCOMPARE(footer.pages, int(sheet->pages.size()));
        }
    }

    // The statements and the correction each start on their own pages, so
    // that the correction can be kept apart.
    void theCorrectionStartsOnAPageOfItsOwn() {
        QTemporaryDir folder;
        const std::optional<testing::SheetText> sheet =
            WriteAndRead(folder, {.levels = {7, 8}, .count = 20, .seed = 3, .title = "T"});
        QVERIFY(sheet);
        // Stays at -1 when no page has the heading, and then fails the check after the loop.
        int firstCorrectionPage = -1;
        for (int page = 0; page < sheet->pages.size(); ++page) {
            if (sheet->pages[page].contains(QStringLiteral("Corrigé : T"))) {
                firstCorrectionPage = page;
                break;
            }
        }
        // The index must be at least 2: the twenty statements take two pages or more before the
        // correction. It also makes the index of the page before it valid for the next check.
        QVERIFY(firstCorrectionPage > 1);
        // The line break in the searched text ties the equals sign to the start of a line, where a
        // row of the correction begins.
        QVERIFY(!sheet->pages[firstCorrectionPage - 1].contains(QStringLiteral("\n= ")));
        // The blanks on both sides matter: the footer of this sheet says "niveaux 7 et 8", and a
        // search for "niveau" alone would find it on the correction's pages.
        QVERIFY(!sheet->pages[firstCorrectionPage].contains(QStringLiteral(" niveau ")));
    }

    void theSameSeedGivesTheSameText() {
        QTemporaryDir folder;
        const Request request{.levels = {1, 5, 9}, .count = 15, .seed = 7, .title = "A"};
        // The same Worksheet is written twice, so this first comparison is about the writing;
        // nothing is drawn again between the two files.
        const fiche::Worksheet sheet = fiche::MakeWorksheet(request);
        for (const char* name : {"first.pdf", "second.pdf"}) {
            QCOMPARE(fiche::WritePdf(sheet, folder.filePath(name)), std::nullopt);
        }
        Request other = request;
        other.seed = 8;
        QCOMPARE(fiche::WritePdf(fiche::MakeWorksheet(other), folder.filePath("other.pdf")),
                 std::nullopt);
        // The extracted texts are compared rather than the bytes, because a PDF can carry data
        // such as its creation time that differs between two writings.
        const std::optional<QString> first = testing::PdfText(folder.filePath("first.pdf"));
        QVERIFY(first);
        QCOMPARE(testing::PdfText(folder.filePath("second.pdf")), first);
        const std::optional<QString> third = testing::PdfText(folder.filePath("other.pdf"));
        QVERIFY(third);
        // Makes sure the third file was read as a full sheet, so that the difference found next
        // does not come from a failed reading.
        QVERIFY(testing::ReadSheet(*third).corrections.size() == 15);
        QVERIFY(*third != *first);
    }

    // Comic Sans MS and Times New Roman italic, as in the windows, or the
    // stand-ins the windows fall back to.
    void theSheetIsInTheWindowsFaces() {
        QTemporaryDir folder;
        const QString path = folder.filePath("fiche.pdf");
        QCOMPARE(
            fiche::WritePdf(fiche::MakeWorksheet({.levels = {1}, .count = 1, .seed = 1}), path),
            std::nullopt);
        // Joined into one text so that a name is found inside a longer one: an embedded subset of
        // a font has a tag and a plus sign before its name.
        const QString fonts = testing::PdfFonts(path).join(u'\n');
        QVERIFY2(fonts.contains(QStringLiteral("ComicNeue")) ||
                     fonts.contains(QStringLiteral("ComicSansMS")),
                 qPrintable(fonts));
        QVERIFY2(fonts.contains(QStringLiteral("LiberationSerif-Italic")) ||
                     fonts.contains(QStringLiteral("TimesNewRomanPS-Italic")),
                 qPrintable(fonts));
    }

    // A title as long as allowed stays on its line, shrunk or cut, and the
    // exercises keep their places.
    void theLongestTitleStaysOnItsLine() {
        QTemporaryDir folder;
        // W is among the widest letters, so this is a hard case for the width of the line as well
        // as for the number of characters.
        const QString title(int(fiche::LongestTitle), QChar(u'W'));
        const std::optional<testing::SheetText> sheet =
            WriteAndRead(folder, {.levels = {2}, .count = 2, .seed = 5, .title = S(title)});
        QVERIFY(sheet);
        // Twenty letters are enough to know the title, as its end may have been cut.
        QVERIFY(sheet->headings.first().startsWith(QString(20, QChar(u'W'))));
        QCOMPARE(sheet->statements.size(), 2);
        QCOMPARE(sheet->unread, QStringList{});
    }

    // Nothing is left where the sheet could not be written, and the folder
    // keeps only what it had.
    void anUnwritablePathLeavesNothing_data() {
        QTest::addColumn<QString>("path");  // "@" stands for the test's folder
        QTest::addColumn<QString>("message");
        QTest::newRow("no name") << ""
                                 << "Aucun fichier n'est donné pour la fiche.";
        QTest::newRow("a folder")
            << "@"
            << "« @ » est un dossier : donnez un nom de fichier, comme fiche.pdf.";
        QTest::newRow("a folder that does not exist") << "@/absent/fiche.pdf"
                                                      << "Le dossier « @/absent » n'existe pas.";
        // On Linux /proc is made by the kernel and takes no new files, whatever the rights of the
        // user running the tests.
        QTest::newRow("a folder where nothing can be written")
            << "/proc/fiche.pdf"
            << "Impossible d'écrire « /proc/fiche.pdf » : le dossier est protégé en écriture, "
               "ou le disque est plein.";
    }
    void anUnwritablePathLeavesNothing() {
        QFETCH(QString, path);
        QFETCH(QString, message);
        QTemporaryDir folder;
        // The table is filled before the test's folder exists, so its path is put in here, in the
        // message as well as in the path.
        path.replace(u'@', folder.path());
        message.replace(u'@', folder.path());
        const fiche::Worksheet sheet = fiche::MakeWorksheet({.levels = {1}, .count = 3, .seed = 1});
        // The expected text is wrapped in an optional: an empty result, which means the sheet was
        // written, would fail here too.
        QCOMPARE(fiche::WritePdf(sheet, path), std::optional<QString>(message));
        // An empty listing also rules out a partly written file under some other visible name.
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{});
        QVERIFY(!QFile::exists(QStringLiteral("/proc/fiche.pdf")));
    }

    void anExistingFileIsReplacedWhole() {
        QTemporaryDir folder;
        const QString path = folder.filePath("fiche.pdf");
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // One mebibyte (1,048,576 bytes), chosen far larger than a sheet of two exercises: writing
        // over the start without shortening the file would leave x's at its end, and the %%EOF
        // check would fail.
        old.write(QByteArray(1 << 20, 'x'));
        old.close();
        QCOMPARE(
            fiche::WritePdf(fiche::MakeWorksheet({.levels = {3}, .count = 2, .seed = 9}), path),
            std::nullopt);
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();
        QVERIFY(bytes.startsWith("%PDF-"));
        // Trimmed first, since a line break may follow the end marker.
        QVERIFY(bytes.trimmed().endsWith("%%EOF"));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"fiche.pdf"});
    }
};

// QTEST_MAIN creates the Qt application object before the tests run, which Qt's fonts need;
// QTEST_APPLESS_MAIN creates none.
QTEST_MAIN(TestWorksheetPdf)
#include "tst_pdf.moc"
