// The class report of a class folder made here: its CSV as a spreadsheet
// reads it, its PDF read back with pdftotext, and "zorbelin bilan" run as a
// teacher runs it, bad input included.

#include <sqlite3.h>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <map>
#include <random>

#include "help/mistakes.h"
#include "record/class_report.h"
#include "record/report_files.h"
#include "tests/support/command_run.h"
#include "tests/support/record.h"
#include "tests/support/sheet_text.h"

namespace {

using levels::Ending;
using levels::Mode;

// Noon of a day of 2026, local time.
record::Time Noon(int month, int day) {
    return QDateTime(QDate(2026, month, day), QTime(12, 0)).toMSecsSinceEpoch();
}

constexpr record::Time Minute = 60000;

const QString HeaderLine = QStringLiteral(
    "Élève;Exercices réussis;Niveau 1;Niveau 2;Niveau 3;Niveau 4;Niveau 5;Niveau 6;Niveau 7;"
    "Niveau 8;Niveau 9;Réussite du premier coup (%);Temps (min);Niveau atteint (croissants);"
    "Message le plus fréquent;Erreurs les plus fréquentes;Remarque");

// A kind of the catalogue, by its place in it: its identifier and its name.
std::string KindAt(std::size_t place) {
    return std::string(help::Mistakes()[place].id);
}
QString NameAt(std::size_t place) {
    const std::string_view name = help::Mistakes()[place].name;
    return QString::fromUtf8(name.data(), qsizetype(name.size()));
}

// One file of each kind that the class report cannot read, beside the class:
// their names, sorted as the report sorts them, and the reasons it gives.
const QList<std::pair<QString, QString>> FilesLeftOut = {
    {"Abîmé.zorbelin", "est endommagé : il ne peut pas être lu"},
    {"Dossier.zorbelin", "est un dossier"},
    {"Futur.zorbelin",
     "a été écrit par une version plus récente de ZORBELIN : mettez ZORBELIN à jour pour le lire"},
    {"Lien.zorbelin", "est un lien : ZORBELIN ne suit pas les liens"},
    {"Occupé.zorbelin", "est occupé par un autre programme : réessayez dans un moment"},
    {"Paul.zorbelin", "n'est pas un bilan de ZORBELIN"},
    {"Perdu.zorbelin", "est un lien : ZORBELIN ne suit pas les liens"},
};

// Spoils the class folder with the files of FilesLeftOut, but for the busy
// one, which is a good record that the caller locks.
bool AddFilesLeftOut(const QDir& folder) {
    const auto path = [&folder](const char* name) {
        return folder.filePath(QString::fromUtf8(name));
    };
    // Page 1 past the header: the file says it is a database, and its tables are gone.
    if (!testing::WriteSitting(path("Abîmé.zorbelin").toStdString(), "Abîmé", {})) {
        return false;
    }
    QFile damaged(path("Abîmé.zorbelin"));
    if (!damaged.open(QIODevice::ReadWrite) || !damaged.seek(100) ||
        damaged.write(QByteArray(3996, '\xA5')) != 3996) {
        return false;
    }
    damaged.close();
    QFile text(path("Paul.zorbelin"));
    if (!text.open(QIODevice::WriteOnly) || text.write("Paul : 12/20\n") < 0) {
        return false;
    }
    text.close();
    const QString newer = QStringLiteral("PRAGMA user_version = %1").arg(record::SchemaVersion + 1);
    std::error_code linked;
    std::filesystem::create_symlink("Léa-Dupont.zorbelin", path("Lien.zorbelin").toStdString(),
                                    linked);
    std::error_code dangling;
    std::filesystem::create_symlink("Parti.zorbelin", path("Perdu.zorbelin").toStdString(),
                                    dangling);
    return !linked && !dangling &&
           testing::WriteSitting(path("Futur.zorbelin").toStdString(), "Futur", {}) &&
           testing::RunSql(path("Futur.zorbelin"), qPrintable(newer)) &&
           folder.mkdir(QStringLiteral("Dossier.zorbelin")) &&
           testing::WriteSitting(path("Occupé.zorbelin").toStdString(), "Occupé", {});
}

// Three pupils: one who worked in September and October, one who came once in
// October, one whose name a spreadsheet would take for a formula and holds
// a semicolon.
bool MakeClass(const QString& folder) {
    const std::string first = "Le facteur commun n'est pas correct";
    const std::string second = "Les signes sont absents ou incorrects";
    const bool lea = testing::WriteSitting(
        QDir(folder).filePath("Léa-Dupont.zorbelin").toStdString(), "Léa Dupont",
        {
            {1,
             Mode::Increasing,
             Noon(9, 14),
             Noon(9, 14) + 2 * Minute,
             Ending::Solved,
             {{0, first, KindAt(0)}, {0, ""}, {1, ""}}},
            {2,
             Mode::Increasing,
             Noon(10, 5),
             Noon(10, 5) + 3 * Minute,
             Ending::Solved,
             {{0, ""}, {1, second, KindAt(1)}, {1, first, KindAt(0)}, {1, ""}, {2, ""}}},
            {3,
             Mode::Increasing,
             Noon(10, 5) + 4 * Minute,
             Noon(10, 5) + 5 * Minute,
             Ending::LeftForHome,
             {{0, first}}},
        });
    const bool zoe = testing::WriteSitting(
        QDir(folder).filePath("Zoé-Martin.zorbelin").toStdString(), "Zoé Martin",
        {{9,
          Mode::Random,
          Noon(10, 6),
          Noon(10, 6) + 90 * Minute,
          Ending::Solved,
          {{0, ""}, {1, ""}, {2, ""}}}});
    const bool formula = testing::WriteSitting(
        QDir(folder).filePath("SOMME-A1-1.zorbelin").toStdString(), "=SOMME(A1;1)",
        {{1, Mode::Choice, Noon(10, 7), Noon(10, 7) + Minute / 2, Ending::Replaced, {}}});
    return lea && zoe && formula;
}

// Léa's line of the CSV, her kinds of mistake among her figures.
QString LeasLine() {
    return "Léa Dupont;2;1;1;0;0;0;0;0;0;0;50,0;6,0;3;Le facteur commun n'est pas correct;\"" +
           NameAt(0) + " (2) ; " + NameAt(1) + " (1)\";";
}

// The CSV of the class's kinds, for the class of MakeClass.
QByteArray KindsCsv() {
    QString csv = QStringLiteral("\uFEFFErreur;Élèves;Fois");
    for (int level = 1; level <= 9; ++level) {
        csv += QStringLiteral(";Niveau %1 : élèves;Niveau %1 : fois").arg(level);
    }
    csv += "\r\n" + NameAt(0) + ";1;2;1;1;1;1" + QStringLiteral(";0;0").repeated(7) + "\r\n";
    csv += NameAt(1) + ";1;1;0;0;1;1" + QStringLiteral(";0;0").repeated(7) + "\r\n";
    return csv.toUtf8();
}

// Every row of an SQL query on a record, each as its values joined by "|".
QStringList Rows(const QString& path, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    QStringList rows;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            QStringList values;
            for (int column = 0; column < sqlite3_column_count(statement); ++column) {
                values << QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_column_text(statement, column)));
            }
            rows << values.join(u'|');
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

// A class of seven over three weeks, drawn from a seed: levels, refusals,
// the kinds the help named (and one a newer ZORBELIN would name) at random.
bool MakeLargerClass(const QString& folder) {
    std::mt19937 random(1807);
    for (int pupil = 1; pupil <= 7; ++pupil) {
        const std::string path =
            QDir(folder).filePath(QStringLiteral("Élève-%1.zorbelin").arg(pupil)).toStdString();
        for (int lesson = 0; lesson < 8; ++lesson) {
            record::Time at = Noon(11, 2 + 3 * lesson) - 2 * 3600000;
            std::vector<testing::PlayedExercise> played;
            for (int i = 0; i < 3 + int(random() % 5); ++i) {
                const int level = 1 + int(random() % 9);
                testing::PlayedExercise exercise{.level = level,
                                                 .mode = Mode::Random,
                                                 .started = at,
                                                 .ended = at + Minute,
                                                 .ending = Ending::Solved,
                                                 .validations = {}};
                for (std::size_t row = 0; row < 2; ++row) {
                    while (random() % 3 == 0) {
                        const unsigned kind = random() % 14;
                        exercise.validations.push_back({row, "Faux",
                                                        kind == 13
                                                            ? "une-erreur-d-une-version-future"
                                                        : kind == 12 ? ""
                                                                     : KindAt(kind)});
                    }
                    exercise.validations.push_back({row, ""});
                }
                played.push_back(exercise);
                at += 2 * Minute;
            }
            if (!testing::WriteSitting(path, "Élève " + std::to_string(pupil), played)) {
                return false;
            }
        }
    }
    return true;
}

using testing::CommandRun;

// Runs "zorbelin bilan" in the folder.
CommandRun RunReport(const QString& workingFolder, const QStringList& arguments) {
    return testing::RunCommand(workingFolder, QStringList{"bilan"} + arguments);
}

QStringList Files(const QString& folder) {
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// Whatever the folder holds, links that lead nowhere included.
QStringList AllEntries(const QString& folder) {
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// The control characters of a text, as their code points.
QString ControlsIn(const QString& text) {
    QString found;
    for (const char32_t c : text.toUcs4()) {
        if (QChar::category(c) == QChar::Other_Control || c == 0x2028 || c == 0x2029) {
            found += QStringLiteral("U+%1 ").arg(uint(c), 4, 16, QLatin1Char('0'));
        }
    }
    return found;
}

}  // namespace

class TestClassReport : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        QVERIFY(class_.isValid());
        QVERIFY(MakeClass(class_.path()));
        QVERIFY(MakeLargerClass(larger_.path()));
    }

    void argumentsThatAreWrong_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("no folder")
            << QStringList{} << "Donnez le dossier de la classe : zorbelin bilan DOSSIER.";
        QTest::newRow("two folders")
            << QStringList{"a", "b"} << "Un seul dossier est attendu : « b » est de trop.";
        QTest::newRow("unknown option")
            << QStringList{"a", "--format", "csv"} << "Option inconnue : « --format ».";
        QTest::newRow("no date") << QStringList{"a", "--depuis"}
                                 << "L'option --depuis attend une valeur.";
        QTest::newRow("twice") << QStringList{"a", "--depuis=2026-09-01", "--depuis", "2026-10-01"}
                               << "L'option --depuis est donnée deux fois.";
        for (const char* day :
             {"2026-02-30", "2026-9-1", "01/09/2026", "demain", "2026-09-01x", "+026-09-01", ""}) {
            QTest::newRow(day) << QStringList{"a", "--depuis", day}
                               << QStringLiteral(
                                      "La date « %1 » n'est pas un jour écrit "
                                      "AAAA-MM-JJ, comme 2026-09-01.")
                                      .arg(QString::fromUtf8(day));
        }
        for (const char* output : {"bilan.txt", "bilan", "", "pdf"}) {
            QTest::newRow(output) << QStringList{"a", "--sortie", output}
                                  << QStringLiteral(
                                         "Le fichier « %1 » doit finir par .pdf ou "
                                         ".csv.")
                                         .arg(QString::fromUtf8(output));
        }
    }
    void argumentsThatAreWrong() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        std::vector<std::string> given;
        for (const QString& argument : arguments) {
            given.push_back(argument.toStdString());
        }
        const auto parsed = record::ParseReportArguments(given);
        QVERIFY(std::holds_alternative<std::string>(parsed));
        QCOMPARE(QString::fromStdString(std::get<std::string>(parsed)), message);
    }

    void argumentsThatAreRight() {
        const auto parsed = record::ParseReportArguments(
            {"/srv/3eB", "--depuis", "2026-10-01", "--sortie=Bilan.CSV"});
        QVERIFY(std::holds_alternative<record::ReportRequest>(parsed));
        const record::ReportRequest& request = std::get<record::ReportRequest>(parsed);
        QCOMPARE(request.folder, std::string("/srv/3eB"));
        QCOMPARE(request.since, QDate(2026, 10, 1).startOfDay().toMSecsSinceEpoch());
        QCOMPARE(request.format, record::ReportFormat::Csv);
        const auto defaults = record::ParseReportArguments({"/srv/3eB"});
        QCOMPARE(std::get<record::ReportRequest>(defaults).output, std::string("bilan.pdf"));
        QCOMPARE(std::get<record::ReportRequest>(defaults).since, record::Time{0});
    }

    // One line per pupil in the order of their names; semicolons, decimal
    // commas, UTF-8 with its mark, and no cell a spreadsheet would run.
    void theCsvAsASpreadsheetReadsIt() {
        const auto read = record::ReadClass(class_.path().toStdString(), 0);
        QVERIFY(std::holds_alternative<record::ClassReport>(read));
        const QByteArray csv =
            QByteArray::fromStdString(record::Csv(std::get<record::ClassReport>(read)));
        QVERIFY(csv.startsWith("\xEF\xBB\xBF"));
        const QStringList lines = QString::fromUtf8(csv.mid(3)).split(QStringLiteral("\r\n"));
        QCOMPARE(lines,
                 (QStringList{HeaderLine, "\"'=SOMME(A1;1)\";0;0;0;0;0;0;0;0;0;0;;0,5;;;;",
                              LeasLine(), "Zoé Martin;1;0;0;0;0;0;0;0;0;1;100,0;90,0;;;;", ""}));
    }

    void sinceADayLeavesOutWhatCameBefore() {
        const auto read = record::ReadClass(class_.path().toStdString(),
                                            *record::ReadDay("2026-10-01"), "2026-10-01");
        const QStringList lines =
            QString::fromStdString(record::Csv(std::get<record::ClassReport>(read))).split(u'\n');
        QCOMPARE(lines[2],
                 "Léa Dupont;1;0;1;0;0;0;0;0;0;0;50,0;4,0;3;Le facteur commun n'est pas "
                 "correct;\"" +
                     NameAt(0) + " (1) ; " + NameAt(1) + " (1)\";\r");
    }

    void thePdfReadBack() {
        const QTemporaryDir out;
        const auto read = record::ReadClass(class_.path().toStdString(), 0);
        const QString path = out.filePath("bilan.pdf");
        QCOMPARE(record::WriteReport(std::get<record::ClassReport>(read), record::ReportFormat::Pdf,
                                     path),
                 std::optional<QString>());
        const std::optional<QString> text = testing::PdfText(path);
        QVERIFY(text);
        const QString folderName = QFileInfo(class_.path()).fileName();
        for (const QString& expected :
             {QStringLiteral("Bilan de la classe : ") + folderName,
              QStringLiteral("3 élèves ; travail du 14/09/2026 au 07/10/2026 (tout le travail "
                             "enregistré)"),
              QStringLiteral("Exercices réussis par la classe"),
              QStringLiteral("Lignes justes du premier coup"), QStringLiteral("Niveau 9"),
              QStringLiteral("Léa Dupont 2 1 1 0 0 0 0 0 0 0 50,0 % 6 min 3 Le facteur commun "
                             "n'est pas correct"),
              QStringLiteral("Zoé Martin 1 0 0 0 0 0 0 0 0 1 100,0 % 1 h 30"),
              QStringLiteral("=SOMME(A1;1) 0"), QStringLiteral("Les erreurs de la classe"),
              QStringLiteral("Erreurs de la classe (fois)"),
              QStringLiteral("Élèves qui l'ont faite"), "1 " + NameAt(0) + " 1 2 1 / 1 1 / 1",
              "2 " + NameAt(1) + " 1 1 1 / 1",
              QStringLiteral("Les erreurs les plus fréquentes de chaque élève"),
              "Léa Dupont " + NameAt(0) + " (2) " + NameAt(1) + " (1)",
              QStringLiteral("page 1 / 2"), QStringLiteral("page 2 / 2")}) {
            QVERIFY2(text->contains(expected), qPrintable(expected + "\n---\n" + *text));
        }
    }

    // The report's figures per kind are those of the records' own rows,
    // counted in SQL: every kind at every level, how many pupils and how
    // many times, for the whole work and since a day.
    void theKindsAreTheRecordsOwn_data() {
        QTest::addColumn<QString>("since");
        QTest::newRow("all the work") << QString();
        QTest::newRow("since a day") << "2026-11-12";
    }
    void theKindsAreTheRecordsOwn() {
        QFETCH(QString, since);
        const record::Time from = since.isEmpty() ? 0 : *record::ReadDay(since.toStdString());
        const auto read = record::ReadClass(larger_.path().toStdString(), from);
        QVERIFY(std::holds_alternative<record::ClassReport>(read));
        const record::ClassReport& report = std::get<record::ClassReport>(read);
        QCOMPARE(report.pupils.size(), std::size_t(7));
        // id|level → pupils, times
        std::map<QString, std::pair<int, int>> counted;
        const QByteArray query = QStringLiteral(
                                     "SELECT v.mistake, e.level, count(*) FROM validation AS v "
                                     "JOIN exercise AS e ON e.id = v.exercise "
                                     "WHERE v.mistake IS NOT NULL AND e.started >= %1 "
                                     "GROUP BY v.mistake, e.level")
                                     .arg(from)
                                     .toUtf8();
        for (const QString& file : Files(larger_.path())) {
            for (const QString& row : Rows(QDir(larger_.path()).filePath(file), query)) {
                const QStringList values = row.split(u'|');
                auto& [pupils, times] = counted[values[0] + "|" + values[1]];
                pupils += 1;
                times += values[2].toInt();
            }
        }
        std::map<QString, std::pair<int, int>> reported;
        int lastTimes = std::numeric_limits<int>::max();
        for (const record::ClassMistake& kind : record::ClassMistakes(report)) {
            QVERIFY(kind.allTimes <= lastTimes);
            lastTimes = kind.allTimes;
            for (std::size_t level = 0; level < kind.times.size(); ++level) {
                if (kind.times[level] > 0) {
                    reported[QString::fromStdString(kind.id) + "|" + QString::number(level + 1)] = {
                        kind.pupils[level], kind.times[level]};
                }
            }
        }
        QVERIFY(counted.size() > 40);
        QVERIFY(std::any_of(counted.begin(), counted.end(), [](const auto& kind) {
            return kind.first.startsWith(QStringLiteral("une-erreur-d-une-version-future|"));
        }));
        QCOMPARE(reported, counted);
    }

    // A name's every character is drawn in the PDF and found in its text, or
    // written as its code point: where no font of this computer has it, and
    // beyond the first plane (an emoji), which Qt's PDF writer draws but
    // leaves out of the text. Never an empty box, never a name cut short.
    void everyCharacterOfANameIsDrawnOrShown() {
        const QTemporaryDir out;
        const QDir folder(out.filePath("classe"));
        QVERIFY(QDir().mkdir(folder.path()));
        for (const char* name : {"Zoé 🎉", "Ana \uE000 Núñez"}) {
            QVERIFY(testing::WriteSitting(
                folder.filePath(QString::fromUtf8(name) + ".zorbelin").toStdString(), name,
                {{1, Mode::Choice, Noon(10, 7), Noon(10, 7) + Minute, Ending::Solved, {{0, ""}}}}));
        }
        const CommandRun run = RunReport(out.path(), {"classe"});
        QCOMPARE(run.exitCode, 0);
        const std::optional<QString> text = testing::PdfText(out.filePath("bilan.pdf"));
        QVERIFY(text);
        for (const QString& line :
             {QStringLiteral("Zoé [U+1F389] 1 1 0"), QStringLiteral("Ana [U+E000] Núñez 1 1 0")}) {
            QVERIFY2(text->contains(line), qPrintable(line + "\n---\n" + *text));
        }
        // Drawn in the program's face alone: no other font stood in for a
        // character with an empty box. pdffonts: two lines of titles, then a
        // font a line.
        const QStringList fonts = testing::PdfFonts(out.filePath("bilan.pdf")).mid(2);
        QVERIFY(!fonts.isEmpty());
        for (const QString& font : fonts) {
            QVERIFY2(font.startsWith(QStringLiteral("ComicNeue")), qPrintable(fonts.join(u'\n')));
        }
    }

    // When the kinds' file cannot be written, neither is the report: the
    // teacher is told which, and the earlier report stays as it was.
    void theKindsFileGoesWithTheReport() {
        const QTemporaryDir out;
        const QString csv = out.filePath("bilan.csv");
        QFile earlier(csv);
        QVERIFY(earlier.open(QIODevice::WriteOnly) && earlier.write("avant") == 5);
        earlier.close();
        QVERIFY(QDir().mkdir(out.filePath("bilan-erreurs.csv")));
        const auto read = record::ReadClass(class_.path().toStdString(), 0);
        QCOMPARE(record::WriteReport(std::get<record::ClassReport>(read), record::ReportFormat::Csv,
                                     csv),
                 std::optional<QString>("« " + out.filePath("bilan-erreurs.csv") +
                                        " » est un dossier : donnez un nom de fichier, comme "
                                        "bilan-erreurs.csv."));
        QCOMPARE(testing::Bytes(csv), QByteArray("avant"));
        QCOMPARE(AllEntries(out.path()), (QStringList{"bilan-erreurs.csv", "bilan.csv"}));
    }

    // Where the report cannot be written, in either format, the teacher is
    // told why and nothing is left behind.
    void anUnwritablePathLeavesNothing_data() {
        QTest::addColumn<QString>("path");  // "@" stands for the test's folder
        QTest::addColumn<bool>("csv");
        QTest::addColumn<QString>("message");
        for (const bool csv : {false, true}) {
            const QString suffix = csv ? QStringLiteral(".csv") : QStringLiteral(".pdf");
            const auto row = [&](const char* name, const QString& path, const QString& message) {
                QTest::addRow("%s, %s", name, csv ? "csv" : "pdf") << path << csv << message;
            };
            row("no name", "", "Aucun fichier n'est donné pour le bilan.");
            row("a folder", "@",
                "« @ » est un dossier : donnez un nom de fichier, comme bilan.pdf.");
            row("a folder that does not exist", "@/absent/bilan" + suffix,
                "Le dossier « @/absent » n'existe pas.");
            row("a folder where nothing can be written", "/proc/bilan" + suffix,
                "Impossible d'écrire « /proc/bilan" + suffix +
                    " » : le dossier est protégé en écriture, ou le disque est plein.");
        }
    }
    void anUnwritablePathLeavesNothing() {
        QFETCH(QString, path);
        QFETCH(bool, csv);
        QFETCH(QString, message);
        const QTemporaryDir out;
        path.replace(u'@', out.path());
        message.replace(u'@', out.path());
        const auto read = record::ReadClass(class_.path().toStdString(), 0);
        QCOMPARE(
            record::WriteReport(std::get<record::ClassReport>(read),
                                csv ? record::ReportFormat::Csv : record::ReportFormat::Pdf, path),
            std::optional<QString>(message));
        QCOMPARE(AllEntries(out.path()), QStringList());
        QVERIFY(!QFileInfo(path).isFile());
    }

    void zorbelinBilanWritesTheReport() {
        const QTemporaryDir out;
        const CommandRun csv = RunReport(out.path(), {class_.path(), "--sortie", "classe.csv"});
        QCOMPARE(csv.err, QString());
        QCOMPARE(csv.out,
                 QStringLiteral("Bilan écrit : classe.csv et classe-erreurs.csv (3 élèves).\n"));
        QCOMPARE(csv.exitCode, 0);
        QCOMPARE(testing::Bytes(out.filePath("classe-erreurs.csv")), KindsCsv());
        const CommandRun pdf = RunReport(out.path(), {class_.path(), "--depuis", "2026-10-06"});
        QCOMPARE(pdf.exitCode, 0);
        QCOMPARE(Files(out.path()), (QStringList{"bilan.pdf", "classe-erreurs.csv", "classe.csv"}));
        const std::optional<QString> text = testing::PdfText(out.filePath("bilan.pdf"));
        QVERIFY(text && text->contains(QStringLiteral("3 élèves ; travail du 06/10/2026 au "
                                                      "07/10/2026 (depuis le 06/10/2026)")));
        const CommandRun help = RunReport(out.path(), {"--aide"});
        QCOMPARE(help.exitCode, 0);
        QCOMPARE(help.out.toStdString(), std::string(record::ReportUsage));
    }

    // A French message, a status that is not 0, and nothing written.
    void zorbelinBilanRefusesBadInput_data() {
        QTest::addColumn<QString>("spoil");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("a missing folder")
            << "" << QStringList{"absent"} << 3 << "Le dossier « absent » n'existe pas.";
        QTest::newRow("a file for a folder")
            << "file" << QStringList{"classe"} << 3 << "« classe » n'est pas un dossier.";
        QTest::newRow("a folder with no record")
            << "empty" << QStringList{"classe"} << 3
            << "Le dossier « classe » ne contient aucun bilan d'élève (aucun fichier .zorbelin).";
        QTest::newRow("a bad date")
            << "record" << QStringList{"classe", "--depuis", "2026-02-30"} << 2
            << "La date « 2026-02-30 » n'est pas un jour écrit AAAA-MM-JJ, "
               "comme 2026-09-01.\nAide : zorbelin bilan --aide";
        QTest::newRow("an unknown option") << "record" << QStringList{"classe", "--tout"} << 2
                                           << "Option inconnue : « --tout ».\nAide : zorbelin "
                                              "bilan --aide";
        QTest::newRow("a file in no folder")
            << "record" << QStringList{"classe", "--sortie", "absent/bilan.pdf"} << 1
            << "Le dossier « %OUT%/absent » n'existe pas.";
        QTest::newRow("a folder where nothing can be written")
            << "record" << QStringList{"classe", "--sortie", "/proc/bilan.csv"} << 1
            << "Impossible d'écrire « /proc/bilan.csv » : le dossier est protégé en écriture, ou "
               "le disque est plein.";
    }
    void zorbelinBilanRefusesBadInput() {
        QFETCH(QString, spoil);
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, message);
        const QTemporaryDir out;
        const QString folder = out.filePath("classe");
        if (spoil == u"file") {
            QFile file(folder);
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else if (!spoil.isEmpty()) {
            QVERIFY(QDir().mkdir(folder));
        }
        if (spoil == u"record") {
            QVERIFY(testing::WriteSitting(QDir(folder).filePath("Léa.zorbelin").toStdString(),
                                          "Léa", {}));
        }
        const QStringList before = Files(out.path()) + Files(folder);
        message.replace(QStringLiteral("%OUT%"), out.path());
        const CommandRun run = RunReport(out.path(), arguments);
        QCOMPARE(run.err, "zorbelin bilan : " + message + "\n");
        QCOMPARE(run.out, QString());
        QCOMPARE(run.exitCode, status);
        QCOMPARE(Files(out.path()) + Files(folder), before);
    }

    // A damaged file, another program's, a newer record, a busy one, a folder
    // and links, all named as records: each is a warning and a line of the
    // report, the class is reported without them, and the status says so.
    // Nothing in the folder is moved or changed.
    void aClassWithFilesThatCannotBeRead() {
        const QTemporaryDir out;
        const QDir folder(out.filePath("classe"));
        QVERIFY(QDir().mkdir(folder.path()));
        QVERIFY(MakeClass(folder.path()));
        QVERIFY(AddFilesLeftOut(folder));
        const QStringList before = AllEntries(folder.path());
        testing::LockedRecord busy(folder.filePath("Occupé.zorbelin"));
        QVERIFY(busy.Locked());
        // Side by side, so that the busy record's wait is paid once.
        QProcess csvRun;
        QProcess pdfRun;
        testing::StartCommand(csvRun, out.path(), {"bilan", "classe", "--sortie", "classe.csv"});
        testing::StartCommand(pdfRun, out.path(), {"bilan", "classe", "--sortie", "classe.pdf"});
        const CommandRun csv = testing::FinishCommand(csvRun);
        const CommandRun pdf = testing::FinishCommand(pdfRun);
        busy.Release();

        QString warnings;
        for (const auto& [file, reason] : FilesLeftOut) {
            warnings += "zorbelin bilan : attention : « " + file + " » " + reason + ".\n";
        }
        QCOMPARE(csv.err, warnings);
        QCOMPARE(csv.out, QStringLiteral("Bilan écrit : classe.csv et classe-erreurs.csv (3 élèves "
                                         "; 7 fichiers laissés de côté).\n"));
        QCOMPARE(csv.exitCode, 4);
        QCOMPARE(pdf.err, warnings);
        QCOMPARE(pdf.exitCode, 4);
        QCOMPARE(AllEntries(folder.path()), before);

        const QString expected =
            QStringLiteral("\uFEFF") + HeaderLine + "\r\n" +
            "\"'=SOMME(A1;1)\";0;0;0;0;0;0;0;0;0;0;;0,5;;;;\r\n" + LeasLine() +
            "\r\n"
            "Zoé Martin;1;0;0;0;0;0;0;0;0;1;100,0;90,0;;;;\r\n"
            "Abîmé.zorbelin;;;;;;;;;;;;;;;;est endommagé : il ne peut pas être lu\r\n"
            "Dossier.zorbelin;;;;;;;;;;;;;;;;est un dossier\r\n"
            "Futur.zorbelin;;;;;;;;;;;;;;;;a été écrit par une version plus récente de ZORBELIN : "
            "mettez ZORBELIN à jour pour le lire\r\n"
            "Lien.zorbelin;;;;;;;;;;;;;;;;est un lien : ZORBELIN ne suit pas les liens\r\n"
            "Occupé.zorbelin;;;;;;;;;;;;;;;;est occupé par un autre programme : réessayez dans un "
            "moment\r\n"
            "Paul.zorbelin;;;;;;;;;;;;;;;;n'est pas un bilan de ZORBELIN\r\n"
            "Perdu.zorbelin;;;;;;;;;;;;;;;;est un lien : ZORBELIN ne suit pas les liens\r\n";
        QCOMPARE(testing::Bytes(out.filePath("classe.csv")), expected.toUtf8());

        const std::optional<QString> text = testing::PdfText(out.filePath("classe.pdf"));
        QVERIFY(text);
        QStringList lines = {
            QStringLiteral("3 élèves ; travail du 14/09/2026 au 07/10/2026 (tout le travail "
                           "enregistré) ; 7 fichiers laissés de côté, en fin de tableau"),
            QStringLiteral("Léa Dupont 2 1 1 0 0 0 0 0 0 0 50,0 % 6 min 3 Le facteur commun "
                           "n'est pas correct"),
            QStringLiteral("Zoé Martin 1 0 0 0 0 0 0 0 0 1 100,0 % 1 h 30"),
        };
        for (const auto& [file, reason] : FilesLeftOut) {
            lines << file + " " + reason;
        }
        for (const QString& line : lines) {
            QVERIFY2(text->contains(line), qPrintable(line + "\n---\n" + *text));
        }
    }

    // A file left out keeps the spreadsheet's rules: its name quoted where it
    // holds a separator, and never run as a formula.
    void aFileLeftOutKeepsTheCsvsRules() {
        const record::ClassReport report{
            .folder = "classe",
            .sinceText = {},
            .pupils = {},
            .leftOut = {{"=SOMME(A1;1).zorbelin", "n'est pas un bilan de ZORBELIN"},
                        {"@Paul \"P\".zorbelin", "est un dossier"}}};
        QCOMPARE(QByteArray::fromStdString(record::Csv(report)),
                 (QStringLiteral("\uFEFF") + HeaderLine +
                  "\r\n"
                  "\"'=SOMME(A1;1).zorbelin\";;;;;;;;;;;;;;;;n'est pas un bilan de ZORBELIN\r\n"
                  "\"'@Paul \"\"P\"\".zorbelin\";;;;;;;;;;;;;;;;est un dossier\r\n")
                     .toUtf8());
    }

    // A name is kept as typed, but no output shows a control character: each
    // run of them is one space, in the pupil's name and in a file's.
    void namesOnOneLine_data() {
        QTest::addColumn<QByteArray>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("fileShown");
        QTest::newRow("escape sequences")
            << QByteArray("L\x1b[31méa\x1b[0m Dupont\x1b[2J") << "L [31méa [0m Dupont [2J"
            << "L [31méa [0m Dupont [2J.zorbelin";
        QTest::newRow("tab") << QByteArray("Léa\tDupont") << "Léa Dupont"
                             << "Léa Dupont.zorbelin";
        QTest::newRow("line ends") << QByteArray("\r\nLéa\r\n\nDupont\n") << "Léa Dupont"
                                   << "Léa Dupont .zorbelin";
        QTest::newRow("C1") << QByteArray(
                                   "Léa\xC2\x9B"
                                   "31m\xC2\x85\xC2\x80"
                                   "Dupont")
                            << "Léa 31m Dupont"
                            << "Léa 31m Dupont.zorbelin";
        QTest::newRow("DEL") << QByteArray(
                                    "\x7FLéa\x7F\x7F"
                                    "Dupont\x7F")
                             << "Léa Dupont"
                             << "Léa Dupont .zorbelin";
        QTest::newRow("line and paragraph separators") << QByteArray(
                                                              "Léa\xE2\x80\xA8\xE2\x80\xA9"
                                                              "Dupont")
                                                       << "Léa Dupont"
                                                       << "Léa Dupont.zorbelin";
        QTest::newRow("nothing but control characters") << QByteArray("\x1b\x07\t\x7f") << "Élève"
                                                        << ".zorbelin";
        QTest::newRow("none at all") << QByteArray("Zoé d'Aubigné-Núñez") << "Zoé d'Aubigné-Núñez"
                                     << "Zoé d'Aubigné-Núñez.zorbelin";
    }
    void namesOnOneLine() {
        QFETCH(QByteArray, typed);
        QFETCH(QString, shown);
        QFETCH(QString, fileShown);
        const QTemporaryDir out;
        const QDir folder(out.filePath("classe"));
        QVERIFY(QDir().mkdir(folder.path()));
        const std::string path = folder.filePath("Élève.zorbelin").toStdString();
        QVERIFY(testing::WriteSitting(
            path, typed.toStdString(),
            {{1, Mode::Choice, Noon(10, 7), Noon(10, 7) + Minute, Ending::Solved, {{0, ""}}}}));
        QFile other(QFile::decodeName(folder.path().toUtf8() + "/" + typed + ".zorbelin"));
        QVERIFY(other.open(QIODevice::WriteOnly));
        QVERIFY(other.write("Paul : 12/20\n") > 0);
        other.close();

        const auto summary = record::ReadSummary(path);
        QCOMPARE(QString::fromStdString(std::get<record::Summary>(summary).pupil), shown);
        const auto read = record::ReadClass(folder.path().toStdString(), 0);
        const auto& report = std::get<record::ClassReport>(read);
        QCOMPARE(report.leftOut.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(report.leftOut[0].file), fileShown);
        const QString csv = QString::fromStdString(record::Csv(report));
        QVERIFY2(csv.contains("\r\n" + shown + ";1;1;"), qPrintable(csv));
        QVERIFY2(csv.contains("\r\n" + fileShown + ";;"), qPrintable(csv));
        QCOMPARE(ControlsIn(QString(csv).remove(QStringLiteral("\r\n"))), QString());

        const CommandRun run = RunReport(out.path(), {"classe"});
        QCOMPARE(run.exitCode, 4);
        QCOMPARE(run.err, "zorbelin bilan : attention : « " + fileShown +
                              " » n'est pas un bilan de ZORBELIN.\n");
        const std::optional<QString> text = testing::PdfText(out.filePath("bilan.pdf"));
        QVERIFY(text);
        QVERIFY2(text->contains(shown + " 1 1 0"), qPrintable(*text));
        QVERIFY2(text->contains(fileShown + " n'est pas"), qPrintable(*text));
    }

    // From ssh or cron, there is no XDG_RUNTIME_DIR: the commands say nothing
    // of it, and leave nothing behind in the temporary folder.
    void commandsFromSshOrCronAreQuiet_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("written");
        QTest::newRow("bilan") << QStringList{"bilan", class_.path(), "--sortie", "classe.csv"}
                               << "classe.csv";
        QTest::newRow("fiche") << QStringList{"fiche"} << "fiche.pdf";
    }
    void commandsFromSshOrCronAreQuiet() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, written);
        const QTemporaryDir out;
        const QTemporaryDir temporary;
        QProcessEnvironment environment = testing::TerminalWithoutDisplay();
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        environment.insert(QStringLiteral("TMPDIR"), temporary.path());
        const CommandRun run = testing::RunCommand(out.path(), arguments, environment);
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);
        QVERIFY(QFile::exists(out.filePath(written)));
        QCOMPARE(AllEntries(temporary.path()), QStringList());
    }

  private:
    QTemporaryDir class_;
    QTemporaryDir larger_;
};

QTEST_MAIN(TestClassReport)
#include "tst_class_report.moc"
