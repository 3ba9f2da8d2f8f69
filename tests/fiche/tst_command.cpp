// "zorbelin fiche", run as a teacher runs it: the real program, its exit
// status, what it prints, and what it leaves in the folder.

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "fiche/command_line.h"
#include "fiche/worksheet.h"
#include "tests/support/command_run.h"
#include "tests/support/examples.h"
#include "tests/support/sheet_text.h"

namespace {

using testing::Q;

using testing::CommandRun;

CommandRun RunProgram(const QTemporaryDir& folder, const QStringList& arguments) {
    return testing::RunCommand(folder.path(), QStringList{QStringLiteral("fiche")} + arguments);
}

QStringList Left(const QTemporaryDir& folder) {
    return QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

const QString Help = Q(fiche::SeeHelp) + u'\n';

QString Refused(std::string_view message) {
    return QStringLiteral("zorbelin fiche : ") + Q(message) + u'\n' + Help;
}

}  // namespace

class TestWorksheetCommand : public QObject {
    Q_OBJECT

  private slots:
    // Each is refused with its message on standard error and status 2, or 1
    // for a file that cannot be written, and leaves nothing behind.
    void badInputIsRefusedAndWritesNothing_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("err");
        const auto row = [](const char* name, QStringList arguments, int exitCode, QString err) {
            QTest::newRow(name) << arguments << exitCode << err;
        };
        row("level 0", {"--niveaux", "0"}, 2, Refused(fiche::WrongLevels));
        row("level 10", {"--niveaux", "10"}, 2, Refused(fiche::WrongLevels));
        row("range past 9", {"--niveaux", "2-10"}, 2, Refused(fiche::WrongLevels));
        row("levels as words", {"--niveaux", "tous"}, 2, Refused(fiche::WrongLevels));
        row("count 0", {"--nombre", "0"}, 2, Refused(fiche::WrongCount));
        row("count 61", {"--nombre", "61"}, 2, Refused(fiche::WrongCount));
        row("count not a number", {"--nombre", "douze"}, 2, Refused(fiche::WrongCount));
        row("seed decimal", {"--graine", "7.5"}, 2, Refused(fiche::WrongSeed));
        row("seed negative", {"--graine=-1"}, 2, Refused(fiche::WrongSeed));
        row("seed too large", {"--graine", "4294967296"}, 2, Refused(fiche::WrongSeed));
        row("seed as a word", {"--graine", "sept"}, 2, Refused(fiche::WrongSeed));
        row("title too long", {"--titre", QString(81, QChar(u'é'))}, 2, Refused(fiche::WrongTitle));
        row("title on two lines", {"--titre", "3e B\n3e C"}, 2, Refused(fiche::WrongTitle));
        row("unknown option", {"--couleur", "rouge"}, 2,
            Refused("Option inconnue : « --couleur »."));
        row("stray argument", {"fiche.pdf"}, 2, Refused("Argument inattendu : « fiche.pdf »."));
        row("missing value", {"--sortie"}, 2, Refused("L'option --sortie attend une valeur."));
        row("Qt's own option is the teacher's", {"-platform", "xcb"}, 2,
            Refused("Option inconnue : « -platform »."));
        row("very long value", {"--niveaux", QString(100000, QChar(u'7'))}, 2,
            Refused(fiche::WrongLevels));
        row("folder that does not exist", {"--sortie", "absent/fiche.pdf"}, 1,
            "zorbelin fiche : Le dossier « @/absent » n'existe pas.\n");
        row("a folder", {"--sortie", "."}, 1,
            "zorbelin fiche : « . » est un dossier : donnez un nom de fichier, comme "
            "fiche.pdf.\n");
        row("a folder where nothing can be written", {"--sortie", "/proc/fiche.pdf"}, 1,
            "zorbelin fiche : Impossible d'écrire « /proc/fiche.pdf » : le dossier est "
            "protégé en écriture, ou le disque est plein.\n");
    }
    void badInputIsRefusedAndWritesNothing() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, err);
        QTemporaryDir folder;
        const CommandRun run = RunProgram(folder, arguments);
        QCOMPARE(run.exitCode, exitCode);
        QCOMPARE(run.err, QString(err).replace(u'@', QDir(folder.path()).canonicalPath()));
        QCOMPARE(run.out, QString());
        QCOMPARE(Left(folder), QStringList{});
    }

    void helpIsInFrenchAndWritesNothing_data() {
        QTest::addColumn<QString>("option");
        QTest::newRow("--aide") << "--aide";
        QTest::newRow("--help") << "--help";
    }
    void helpIsInFrenchAndWritesNothing() {
        QFETCH(QString, option);
        QTemporaryDir folder;
        const CommandRun run = RunProgram(folder, {option});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, Q(fiche::Usage));
        QCOMPARE(run.err, QString());
        QCOMPARE(Left(folder), QStringList{});
    }

    // The sheet asked for is written, and said so; read back, it holds the
    // exercises and the seed asked for.
    void theSheetIsWrittenWhereAsked() {
        if (testing::PdfToText().isEmpty()) {
            QSKIP("pdftotext is missing: ./test installs poppler-utils");
        }
        QTemporaryDir folder;
        const CommandRun run =
            RunProgram(folder, {"--niveaux", "2-6", "--nombre", "12", "--graine", "7", "--titre",
                                "Factorisation, 3e B", "--sortie", "sortie/3eB.pdf"});
        QCOMPARE(run.exitCode, 1);
        QVERIFY(QDir(folder.path()).mkdir("sortie"));
        const CommandRun written =
            RunProgram(folder, {"--niveaux", "2-6", "--nombre", "12", "--graine", "7", "--titre",
                                "Factorisation, 3e B", "--sortie", "sortie/3eB.pdf"});
        QCOMPARE(written.err, QString());
        QCOMPARE(written.exitCode, 0);
        QCOMPARE(written.out, QStringLiteral("Fiche écrite : sortie/3eB.pdf (12 exercices, "
                                             "niveaux 2 à 6, graine 7).\n"));
        QCOMPARE(QDir(folder.filePath("sortie")).entryList(QDir::Files), QStringList{"3eB.pdf"});
        const std::optional<QString> text = testing::PdfText(folder.filePath("sortie/3eB.pdf"));
        QVERIFY(text);
        const testing::SheetText sheet = testing::ReadSheet(*text);
        QCOMPARE(sheet.headings.first(), QStringLiteral("Factorisation, 3e B"));
        QCOMPARE(sheet.statements.size(), 12);
        QCOMPARE(sheet.corrections.size(), 12);
        for (const testing::SheetText::Statement& statement : sheet.statements) {
            QVERIFY(statement.level >= 2 && statement.level <= 6);
        }
        QCOMPARE(sheet.footers.first().seed, QStringLiteral("7"));
    }

    // Without --graine, a seed is drawn and named; given back, it makes the
    // same sheet again, whatever the file's name.
    void aDrawnSeedMakesTheSameSheetAgain() {
        if (testing::PdfToText().isEmpty()) {
            QSKIP("pdftotext is missing: ./test installs poppler-utils");
        }
        QTemporaryDir folder;
        const CommandRun first = RunProgram(folder, {"--niveaux", "1,7,9", "--nombre", "9"});
        QCOMPARE(first.exitCode, 0);
        static const QRegularExpression named(QStringLiteral("graine (\\d+)\\)"));
        const QRegularExpressionMatch seed = named.match(first.out);
        QVERIFY2(seed.hasMatch(), qPrintable(first.out));
        const CommandRun again =
            RunProgram(folder, {"--niveaux", "1,7,9", "--nombre", "9", "--graine", seed.captured(1),
                                "--sortie", "encore.pdf"});
        QCOMPARE(again.exitCode, 0);
        const std::optional<QString> firstText = testing::PdfText(folder.filePath("fiche.pdf"));
        QVERIFY(firstText);
        QCOMPARE(testing::ReadSheet(*firstText).footers.first().seed, seed.captured(1));
        QCOMPARE(testing::PdfText(folder.filePath("encore.pdf")), firstText);
    }
};

QTEST_GUILESS_MAIN(TestWorksheetCommand)
#include "tst_command.moc"
