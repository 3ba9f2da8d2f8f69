#pragma once
// The class report: every pupil's record of a class folder summed up, one
// line each, and the options of "zorbelin bilan" that ask for it.

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "record/summary.h"

namespace record {

// The first argument that turns the program into the class report command.
inline constexpr std::string_view ReportCommandName = "bilan";
inline constexpr std::string_view DefaultReportOutput = "bilan.pdf";

inline constexpr std::string_view ReportUsage =
    "Usage : zorbelin bilan DOSSIER [options]\n"
    "\n"
    "Écrit le bilan d'une classe : une ligne par élève dont le bilan est dans DOSSIER\n"
    "(les fichiers .zorbelin du dossier de la classe), avec les exercices réussis par\n"
    "niveau, la réussite du premier coup, le temps passé, le niveau atteint en « Niveaux\n"
    "croissants », le message le plus fréquent et les erreurs les plus fréquentes ; puis\n"
    "les erreurs de la classe : pour chacune, par niveau, combien d'élèves l'ont faite\n"
    "et combien de fois.\n"
    "\n"
    "  --depuis AAAA-MM-JJ  seulement le travail fait depuis ce jour (compris)\n"
    "  --sortie FICHIER     bilan.pdf (PDF, avec un graphique par niveau et un des\n"
    "                       erreurs) ou bilan.csv (pour un tableur ; les erreurs de la\n"
    "                       classe vont à côté, dans bilan-erreurs.csv) ; bilan.pdf si\n"
    "                       l'option manque\n"
    "  --aide, --help       affiche cette aide\n"
    "\n"
    "Un fichier .zorbelin illisible (abîmé, occupé, d'une version plus récente…) est\n"
    "signalé et laissé de côté ; les autres élèves sont dans le bilan.\n"
    "\n"
    "Code de sortie : 0 bilan écrit ; 1 bilan non écrit ; 2 option ou valeur fausse ;\n"
    "3 dossier absent, illisible ou sans aucun bilan ; 4 bilan écrit sans les fichiers\n"
    "signalés.\n"
    "\n"
    "Exemple :\n"
    "  zorbelin bilan /srv/classes/3eB --depuis 2026-09-01 --sortie bilan-3eB.csv\n";

inline constexpr std::string_view ReportSeeHelp = "Aide : zorbelin bilan --aide";

enum class ReportFormat { Pdf, Csv };

struct ReportRequest {
    std::string folder;
    // Midnight, local time, of the --depuis day; 0 for all.
    Time since = 0;
    std::string sinceText;  // as given, for the report's heading
    std::string output{DefaultReportOutput};
    ReportFormat format = ReportFormat::Pdf;
    bool help = false;
};

// The arguments after "bilan", or the French message of the first wrong one.
std::variant<ReportRequest, std::string> ParseReportArguments(
    const std::vector<std::string>& arguments);

// What is said of a day or a file name that the report cannot take.
std::string BadDayMessage(std::string_view text);
std::string BadOutputMessage(std::string_view output);

// "2026-09-01" as midnight of that day, local time; nothing for anything else.
std::optional<Time> ReadDay(std::string_view text);

// The format a file name asks for by its suffix, .pdf or .csv, in any case.
std::optional<ReportFormat> FormatOf(std::string_view output);

// A file of the class folder, named as a record, that the report leaves out.
struct LeftOut {
    std::string file;    // its name in the folder, on one line
    std::string reason;  // what it is, as the end of a French sentence about it
};

struct ClassReport {
    std::string folder;
    std::string sinceText;         // empty: since the first record
    std::vector<Summary> pupils;   // by name
    std::vector<LeftOut> leftOut;  // by file name
};

// Reads every record of the folder. A file named as a record that cannot be
// read (damaged, another program's, newer, busy, gone meanwhile), or a folder
// or a link named so, is left out with the reason, and the others are
// reported. The French message says why no report can be made at all: the
// folder is missing or unreadable, or holds nothing named as a record.
std::variant<ClassReport, std::string> ReadClass(const std::string& folder, Time since,
                                                 const std::string& sinceText = {});

// "« Paul.zorbelin » n'est pas un bilan de ZORBELIN.", for a warning.
std::string LeftOutSentence(const LeftOut& file);

// "3 élèves", or "3 élèves ; 2 fichiers laissés de côté".
std::string CountText(const ClassReport& report);

// The report as a spreadsheet reads it in France: UTF-8 with its byte order
// mark, semicolons between columns, decimal commas, CRLF line ends. A file
// left out is a line of its own after the pupils: its name, no figures, and
// the reason in the last column.
std::string Csv(const ClassReport& report);

// A kind of mistake in the class: at each level and in all, how many pupils
// made it and how many times.
struct ClassMistake {
    std::string id;
    std::array<int, levels::LevelCount> pupils{};
    std::array<int, levels::LevelCount> times{};
    int allPupils = 0;
    int allTimes = 0;
};

// Every kind met in the class, the most met first.
std::vector<ClassMistake> ClassMistakes(const ClassReport& report);

// The pupil's most met kinds, at most count: "Un nombre faux (7) ; Un terme
// oublié (3)"; empty for none.
std::string TopMistakes(const Summary& pupil, std::size_t count = 3);

// The class's kinds of mistake by level, in a CSV of its own with the same
// conventions: a line per kind, how many pupils and how many times in all
// and at each level.
std::string MistakesCsv(const ClassReport& report);

// Where the CSV of the kinds goes, beside the report's:
// "bilan-3eB.csv" gives "bilan-3eB-erreurs.csv".
std::string MistakesFileFor(std::string_view csv);

// The files a report of this format writes, as the teacher is told:
// "bilan.pdf", or "bilan.csv et bilan-erreurs.csv".
std::string WrittenFiles(std::string_view output, ReportFormat format);

// The figures of a line, as the report writes them: "83,3" (%), "1 h 05".
std::string Percent(const RowRate& rate);
std::string Duration(Time spent);
std::string Minutes(Time spent);  // "12,5"

}  // namespace record
