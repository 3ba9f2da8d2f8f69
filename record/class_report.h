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
    "croissants » et le message le plus fréquent.\n"
    "\n"
    "  --depuis AAAA-MM-JJ  seulement le travail fait depuis ce jour (compris)\n"
    "  --sortie FICHIER     bilan.pdf (PDF, avec un graphique par niveau) ou bilan.csv\n"
    "                       (pour un tableur) ; bilan.pdf si l'option manque\n"
    "  --aide, --help       affiche cette aide\n"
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

struct ClassReport {
    std::string folder;
    std::string sinceText;        // empty: since the first record
    std::vector<Summary> pupils;  // by name
};

// Reads every record of the folder, or says in French why the report cannot
// be made: the folder is missing, holds no record, or holds a file named as a
// record that is none or cannot be read.
std::variant<ClassReport, std::string> ReadClass(const std::string& folder, Time since,
                                                 const std::string& sinceText = {});

// The report as a spreadsheet reads it in France: UTF-8 with its byte order
// mark, semicolons between columns, decimal commas, CRLF line ends.
std::string Csv(const ClassReport& report);

// The figures of a line, as the report writes them: "83,3" (%), "1 h 05".
std::string Percent(const RowRate& rate);
std::string Duration(Time spent);
std::string Minutes(Time spent);  // "12,5"

}  // namespace record
