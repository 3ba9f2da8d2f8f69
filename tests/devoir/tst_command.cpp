// "zorbelin devoir", run as a teacher runs it: the real program, its exit
// status, what it prints, and what it leaves in the folder. The browser
// edition's page is a small one the test writes, named by ZORBELIN_PAGE.

#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "devoir/assignment.h"
#include "devoir/command_line.h"
#include "devoir/package.h"
#include "fiche/worksheet.h"
#include "tests/support/command_run.h"
#include "tests/support/examples.h"
#include "tests/support/unzip.h"

namespace {

using testing::Q;

using testing::CommandRun;

// The folder the teacher works in, with the page the program is pointed at.
class Desk {
  public:
    Desk() {
        QDir(folder_.path()).mkdir(QStringLiteral("site"));
        Page(QByteArrayLiteral("<!doctype html>\n<head>\n") +
             QByteArray::fromStdString(std::string(devoir::PageMark)) +
             QByteArrayLiteral("\n<title>ZORBELIN</title>\n</head>\n"));
    }

    QString Path(const QString& name) const { return folder_.filePath(name); }
    QString PagePath() const { return Path(QStringLiteral("site/index.html")); }
    QByteArray PageBytes() const {
        QFile file(PagePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void Page(const QByteArray& bytes) const {
        QFile file(PagePath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), bytes.size());
    }
    // Where the program looks for the page; the test's own page unless changed.
    void PointAt(const QString& page) { page_ = page; }

    // What the folder holds besides the page's folder.
    QStringList Left() const {
        QStringList entries =
            QDir(folder_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        entries.removeAll(QStringLiteral("site"));
        return entries;
    }

    CommandRun Devoir(const QStringList& arguments) const {
        QProcessEnvironment environment = testing::TerminalWithoutDisplay();
        environment.insert(QStringLiteral("ZORBELIN_PAGE"), page_.isNull() ? PagePath() : page_);
        return testing::RunCommand(folder_.path(),
                                   QStringList{QStringLiteral("devoir")} + arguments, environment);
    }

  private:
    QTemporaryDir folder_;
    QString page_;
};

const QString Help = Q(devoir::SeeHelp) + u'\n';

QString Refused(std::string_view message) {
    return QStringLiteral("zorbelin devoir : ") + Q(message) + u'\n' + Help;
}

QString PageMissing(const QString& place) {
    return QStringLiteral(
               "zorbelin devoir : La page de ZORBELIN pour le navigateur, que le devoir emporte, "
               "est introuvable ; elle a été cherchée ici :\n  %1\n"
               "Le paquet Debian de ZORBELIN l'installe ; depuis les sources, « ./run web » la "
               "construit.\n")
        .arg(place);
}

QString NotThePage(const QString& place) {
    return QStringLiteral(
               "zorbelin devoir : « %1 » n'est pas la page de ZORBELIN pour le navigateur, ou "
               "elle vient d'une version plus ancienne : réinstallez le paquet Debian de "
               "ZORBELIN ou, depuis les sources, reconstruisez-la avec « ./run web ».\n")
        .arg(place);
}

QByteArray Utf8(const std::string& text) {
    return QByteArray::fromStdString(text);
}

}  // namespace

class TestAssignmentCommand : public QObject {
    Q_OBJECT

  private slots:
    // Each is refused with the worksheet's message on standard error and
    // status 2, or 1 for a file that cannot be written, and leaves nothing.
    void badInputIsRefusedAndWritesNothing_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("err");
        const auto row = [](const char* name, QStringList arguments, int exitCode, QString err) {
            QTest::newRow(name) << arguments << exitCode << err;
        };
        row("level 0", {"--niveaux", "0"}, 2, Refused(fiche::WrongLevels));
        row("range past 9", {"--niveaux", "2-10"}, 2, Refused(fiche::WrongLevels));
        row("count 61", {"--nombre", "61"}, 2, Refused(fiche::WrongCount));
        row("count not a number", {"--nombre", "douze"}, 2, Refused(fiche::WrongCount));
        row("seed negative", {"--graine=-1"}, 2, Refused(fiche::WrongSeed));
        row("seed too large", {"--graine", "4294967296"}, 2, Refused(fiche::WrongSeed));
        row("title too long", {"--titre", QString(81, QChar(u'é'))}, 2, Refused(fiche::WrongTitle));
        row("title on two lines", {"--titre", "3e B\n3e C"}, 2, Refused(fiche::WrongTitle));
        row("pass mark 101", {"--seuil", "101"}, 2, Refused(devoir::WrongPassMark));
        row("pass mark negative", {"--seuil=-1"}, 2, Refused(devoir::WrongPassMark));
        row("pass mark with its sign", {"--seuil", "70 %"}, 2, Refused(devoir::WrongPassMark));
        row("pass mark decimal", {"--seuil", "70,5"}, 2, Refused(devoir::WrongPassMark));
        row("pass mark as a word", {"--seuil", "soixante"}, 2, Refused(devoir::WrongPassMark));
        row("the levels are judged first", {"--seuil", "200", "--niveaux", "0"}, 2,
            Refused(fiche::WrongLevels));
        row("unknown option", {"--couleur", "rouge"}, 2,
            Refused("Option inconnue : « --couleur »."));
        row("the worksheet's English name", {"--threshold", "70"}, 2,
            Refused("Option inconnue : « --threshold »."));
        row("stray argument", {"devoir.zip"}, 2, Refused("Argument inattendu : « devoir.zip »."));
        row("missing value", {"--seuil"}, 2, Refused("L'option --seuil attend une valeur."));
        row("given twice", {"--seuil", "50", "--seuil=60"}, 2,
            Refused("L'option --seuil est donnée deux fois."));
        row("Qt's own option is the teacher's", {"-platform", "xcb"}, 2,
            Refused("Option inconnue : « -platform »."));
        row("very long value", {"--seuil", QString(100000, QChar(u'7'))}, 2,
            Refused(devoir::WrongPassMark));
        row("no file named", {"--sortie", ""}, 1,
            "zorbelin devoir : Aucun fichier n'est donné pour le devoir.\n");
        row("folder that does not exist", {"--sortie", "absent/devoir.zip"}, 1,
            "zorbelin devoir : Le dossier « @/absent » n'existe pas.\n");
        row("a folder", {"--sortie", "."}, 1,
            "zorbelin devoir : « . » est un dossier : donnez un nom de fichier, comme "
            "devoir.zip.\n");
        row("a folder where nothing can be written", {"--sortie", "/proc/devoir.zip"}, 1,
            "zorbelin devoir : Impossible d'écrire « /proc/devoir.zip » : le dossier est "
            "protégé en écriture, ou le disque est plein.\n");
    }
    void badInputIsRefusedAndWritesNothing() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, err);
        Desk desk;
        const CommandRun run = desk.Devoir(arguments);
        QCOMPARE(run.exitCode, exitCode);
        QCOMPARE(run.err, QString(err).replace(u'@', QDir(desk.Path(".")).canonicalPath()));
        QCOMPARE(run.out, QString());
        QCOMPARE(desk.Left(), QStringList{});
    }

    // Without the browser edition's page there is no package: status 3, where
    // it was looked for, and an earlier package left as it was.
    void withoutThePageNothingIsWritten_data() {
        QTest::addColumn<QString>("page");      // in the desk's folder
        QTest::addColumn<QByteArray>("bytes");  // for the desk's own page
        QTest::addColumn<QString>("err");
        QTest::newRow("no page") << "absent.html" << QByteArray() << PageMissing("@/absent.html");
        QTest::newRow("a page without the mark")
            << "site/index.html" << QByteArray("<!doctype html><head></head>")
            << NotThePage("@/site/index.html");
        QTest::newRow("a page with two marks")
            << "site/index.html"
            << Utf8(std::string(devoir::PageMark) + std::string(devoir::PageMark))
            << NotThePage("@/site/index.html");
        QTest::newRow("an empty page")
            << "site/index.html" << QByteArray("") << NotThePage("@/site/index.html");
        QTest::newRow("a folder") << "site" << QByteArray() << NotThePage("@/site");
        // Opened, it would wait for a writer for ever.
        QTest::newRow("a named pipe") << "tube" << QByteArray() << NotThePage("@/tube");
    }
    void withoutThePageNothingIsWritten() {
        QFETCH(QString, page);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, err);
        Desk desk;
        if (page == u"site/index.html") {
            desk.Page(bytes);
        }
        if (page == u"tube") {
            QCOMPARE(mkfifo(QFile::encodeName(desk.Path(page)).constData(), 0600), 0);
        }
        desk.PointAt(desk.Path(page));
        QFile earlier(desk.Path(QStringLiteral("devoir.zip")));
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("le devoir d'hier");
        earlier.close();

        const CommandRun run = desk.Devoir({"--niveaux", "2-6", "--graine", "7"});
        QCOMPARE(run.exitCode, 3);
        QCOMPARE(run.err, QString(err).replace(u'@', desk.Path(".").chopped(2)));
        QCOMPARE(run.out, QString());
        QVERIFY(earlier.open(QIODevice::ReadOnly));
        QCOMPARE(earlier.readAll(), QByteArray("le devoir d'hier"));
        QStringList left = desk.Left();
        left.removeAll(page);
        QCOMPARE(left, QStringList{"devoir.zip"});
    }

    // The help needs no page.
    void helpIsInFrenchAndWritesNothing_data() {
        QTest::addColumn<QString>("option");
        QTest::newRow("--aide") << "--aide";
        QTest::newRow("--help") << "--help";
    }
    void helpIsInFrenchAndWritesNothing() {
        QFETCH(QString, option);
        Desk desk;
        desk.PointAt(desk.Path("absent.html"));
        const CommandRun run = desk.Devoir({"--seuil", "70", option});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, Q(devoir::Usage));
        QCOMPARE(run.err, QString());
        QCOMPARE(desk.Left(), QStringList{});
    }

    // The package asked for is written, said so, and its link given; read
    // back, it holds the manifest and the page with the assignment in it.
    void thePackageIsWrittenWhereAsked_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("texts");  // levels, count, seed, title, pass mark
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("out");
        QTest::newRow("with a pass mark")
            << QStringList{"--niveaux", "2-6", "--nombre", "12",
                           "--graine",  "7",   "--titre",  "Factorisation, 3e B",
                           "--seuil",   "70",  "--sortie", "sortie/3eB.zip"}
            << QStringList{"2-6", "12", "7", "Factorisation, 3e B", "70"} << "sortie/3eB.zip"
            << "Devoir écrit : sortie/3eB.zip (12 exercices, niveaux 2 à 6, graine 7, seuil de "
               "réussite 70 %).\n"
               "Lien pour le navigateur : index.html?devoir&niveaux=2-6&nombre=12&"
               "graine=7&titre=Factorisation,%203e%20B&seuil=70\n";
        QTest::newRow("the defaults but the seed")
            << QStringList{"--graine=0"} << QStringList{"1-9", "12", "0", "Factorisation", ""}
            << "devoir.zip"
            << "Devoir écrit : devoir.zip (12 exercices, niveaux 1 à 9, graine 0).\n"
               "Lien pour le navigateur : index.html?devoir&niveaux=1-9&nombre=12&graine=0&"
               "titre=Factorisation\n";
        QTest::newRow("the most exercises, no title, a pass mark of 0")
            << QStringList{"--nombre",   "60",      "--niveaux", "9",       "--graine",
                           "4294967295", "--titre", "",          "--seuil", "0"}
            << QStringList{"9", "60", "4294967295", "", "0"} << "devoir.zip"
            << "Devoir écrit : devoir.zip (60 exercices, niveau 9, graine 4294967295, seuil de "
               "réussite 0 %).\n"
               "Lien pour le navigateur : index.html?devoir&niveaux=9&nombre=60&graine=4294967295"
               "&titre=&seuil=0\n";
    }
    void thePackageIsWrittenWhereAsked() {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, texts);
        QFETCH(QString, written);
        QFETCH(QString, out);
        Desk desk;
        QVERIFY(QDir(desk.Path(".")).mkdir("sortie"));
        const CommandRun run = desk.Devoir(arguments);
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, out);
        // Nothing beside the package: no temporary file left.
        QCOMPARE(QFileInfo(desk.Path(written)).dir().entryList(QDir::Files | QDir::Hidden),
                 QStringList{QFileInfo(written).fileName()});

        const auto read = devoir::ReadAssignment({.sheet = {.levels = texts[0].toStdString(),
                                                            .count = texts[1].toStdString(),
                                                            .seed = texts[2].toStdString(),
                                                            .title = texts[3].toStdString()},
                                                  .passMark = texts[4].toStdString()},
                                                 0);
        QVERIFY(std::holds_alternative<devoir::Assignment>(read));
        const devoir::Assignment& assignment = std::get<devoir::Assignment>(read);
        const testing::Unzipped package = testing::Unzip(desk.Path(written));
        QCOMPARE(package.problem, QString());
        QCOMPARE(package.names, (QStringList{"imsmanifest.xml", "index.html"}));
        const QByteArray page = desk.PageBytes();
        QCOMPARE(package.bytes.at(0), Utf8(devoir::Manifest(assignment)));
        QCOMPARE(
            package.bytes.at(1),
            Utf8(*devoir::PageWith(assignment, std::string_view(page.constData(), page.size()))));
    }

    // Without --graine a seed is drawn and named; given back, it makes the
    // same package again, to the byte.
    void aDrawnSeedMakesTheSamePackageAgain() {
        Desk desk;
        const CommandRun first =
            desk.Devoir({"--niveaux", "1,7,9", "--nombre", "9", "--seuil", "80"});
        QCOMPARE(first.exitCode, 0);
        static const QRegularExpression named(QStringLiteral("graine (\\d+),"));
        const QRegularExpressionMatch seed = named.match(first.out);
        QVERIFY2(seed.hasMatch(), qPrintable(first.out));
        const CommandRun again =
            desk.Devoir({"--niveaux", "1,7,9", "--nombre", "9", "--seuil", "80", "--graine",
                         seed.captured(1), "--sortie", "encore.zip"});
        QCOMPARE(again.exitCode, 0);
        QFile firstFile(desk.Path("devoir.zip"));
        QFile againFile(desk.Path("encore.zip"));
        QVERIFY(firstFile.open(QIODevice::ReadOnly) && againFile.open(QIODevice::ReadOnly));
        QCOMPARE(againFile.readAll(), firstFile.readAll());
    }
};

QTEST_GUILESS_MAIN(TestAssignmentCommand)
#include "tst_command.moc"
