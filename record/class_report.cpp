#include "record/class_report.h"

#include <QCollator>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QString>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <future>
#include <map>

namespace record {
namespace {

std::string Quoted(std::string_view text) {
    return "« " + std::string(text) + " »";
}

// Two decimals rounded to one, with a comma: 83.333 → "83,3".
std::string Decimal(double value) {
    const auto tenths = static_cast<long long>(std::llround(value * 10));
    return std::to_string(tenths / 10) + "," + std::to_string(tenths % 10);
}

// A spreadsheet cell: quoted where the text holds a separator, a quote or a
// line end; a text that a spreadsheet would take for a formula starts with an
// apostrophe, so that a pupil's name is never run.
std::string Cell(std::string_view text) {
    std::string cell(text);
    if (!cell.empty() && std::string_view("=+-@\t\r").find(cell.front()) != std::string::npos) {
        cell.insert(0, "'");
    }
    if (cell.find_first_of(";\"\r\n") == std::string::npos) {
        return cell;
    }
    std::string quoted = "\"";
    for (const char c : cell) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + "\"";
}

namespace fs = std::filesystem;

bool IsRecordFile(const fs::path& path) {
    return path.extension() == FileSuffix;
}

// A file's name as the report shows it: valid UTF-8 on one line, whatever
// bytes the folder holds.
std::string ShownName(const fs::path& path) {
    return OneLine(
        QFile::decodeName(QByteArray::fromStdString(path.filename().string())).toStdString());
}

// Why an entry named as a record is no file to read, or nothing when it is
// one. A link is never followed: a pupil could point one at another pupil's
// record, or anywhere else.
std::optional<std::string> NoFileToRead(const fs::directory_entry& entry) {
    std::error_code error;
    const fs::file_status status = entry.symlink_status(error);
    if (error) {
        // Gone since the folder was listed: the read says so.
        return std::nullopt;
    }
    if (fs::is_symlink(status)) {
        return "est un lien : ZORBELIN ne suit pas les liens";
    }
    if (fs::is_directory(status)) {
        return "est un dossier";
    }
    if (!fs::is_regular_file(status)) {
        return "n'est pas un fichier ordinaire";
    }
    return std::nullopt;
}

// Why a file that was in the folder could not be read.
std::string WhyLeftOut(Readable readable) {
    return readable == Readable::Missing ? "a disparu du dossier pendant la lecture"
                                         : std::string(ReasonOf(readable));
}

std::vector<std::string> CsvTitles() {
    std::vector<std::string> titles = {"Élève", "Exercices réussis"};
    for (int level = levels::FirstLevel; level <= levels::LastLevel; ++level) {
        titles.push_back("Niveau " + std::to_string(level));
    }
    for (const char* title :
         {"Réussite du premier coup (%)", "Temps (min)", "Niveau atteint (croissants)",
          "Message le plus fréquent", "Erreurs les plus fréquentes", "Remarque"}) {
        titles.emplace_back(title);
    }
    return titles;
}

}  // namespace

std::string BadDayMessage(std::string_view text) {
    return "La date " + Quoted(text) + " n'est pas un jour écrit AAAA-MM-JJ, comme 2026-09-01.";
}

std::string BadOutputMessage(std::string_view output) {
    return "Le fichier " + Quoted(output) + " doit finir par .pdf ou .csv.";
}

std::optional<Time> ReadDay(std::string_view text) {
    const bool shaped = text.size() == 10 && text[4] == '-' && text[7] == '-' &&
                        std::all_of(text.begin(), text.end(),
                                    [](char c) { return c == '-' || (c >= '0' && c <= '9'); });
    if (!shaped) {
        return std::nullopt;
    }
    const QDate day = QDate::fromString(QString::fromLatin1(text.data(), 10), Qt::ISODate);
    if (!day.isValid()) {
        return std::nullopt;
    }
    return day.startOfDay().toMSecsSinceEpoch();
}

std::optional<ReportFormat> FormatOf(std::string_view output) {
    const QString suffix =
        QString::fromUtf8(output.data(), qsizetype(output.size())).section(u'.', -1).toLower();
    if (!QString::fromUtf8(output.data(), qsizetype(output.size())).contains(u'.')) {
        return std::nullopt;
    }
    if (suffix == u"pdf") {
        return ReportFormat::Pdf;
    }
    if (suffix == u"csv") {
        return ReportFormat::Csv;
    }
    return std::nullopt;
}

std::variant<ReportRequest, std::string> ParseReportArguments(
    const std::vector<std::string>& arguments) {
    ReportRequest request;
    std::map<std::string, std::string> given;
    bool folderGiven = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--aide" || argument == "--help") {
            request.help = true;
            return request;
        }
        if (!argument.starts_with("--")) {
            if (folderGiven) {
                return "Un seul dossier est attendu : " + Quoted(argument) + " est de trop.";
            }
            request.folder = argument;
            folderGiven = true;
            continue;
        }
        std::string name = argument;
        std::optional<std::string> value;
        if (const std::size_t equals = argument.find('='); equals != std::string::npos) {
            name = argument.substr(0, equals);
            value = argument.substr(equals + 1);
        }
        if (name != "--depuis" && name != "--sortie") {
            return "Option inconnue : " + Quoted(name) + ".";
        }
        if (!value) {
            if (i + 1 == arguments.size()) {
                return "L'option " + name + " attend une valeur.";
            }
            value = arguments[++i];
        }
        if (!given.emplace(name, *value).second) {
            return "L'option " + name + " est donnée deux fois.";
        }
    }
    if (!folderGiven || request.folder.empty()) {
        return std::string("Donnez le dossier de la classe : zorbelin bilan DOSSIER.");
    }
    if (const auto since = given.find("--depuis"); since != given.end()) {
        const std::optional<Time> day = ReadDay(since->second);
        if (!day) {
            return BadDayMessage(since->second);
        }
        request.since = *day;
        request.sinceText = since->second;
    }
    if (const auto output = given.find("--sortie"); output != given.end()) {
        request.output = output->second;
    }
    const std::optional<ReportFormat> format = FormatOf(request.output);
    if (request.output.empty() || !format) {
        return BadOutputMessage(request.output);
    }
    request.format = *format;
    return request;
}

std::variant<ClassReport, std::string> ReadClass(const std::string& folder, Time since,
                                                 const std::string& sinceText) {
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        return fs::exists(folder, error) ? Quoted(folder) + " n'est pas un dossier."
                                         : "Le dossier " + Quoted(folder) + " n'existe pas.";
    }
    std::vector<fs::directory_entry> entries;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (IsRecordFile(entry->path())) {
            entries.push_back(*entry);
        }
    }
    if (error) {
        return "Le dossier " + Quoted(folder) + " ne peut pas être lu.";
    }
    if (entries.empty()) {
        return "Le dossier " + Quoted(folder) +
               " ne contient aucun bilan d'élève (aucun fichier .zorbelin).";
    }
    ClassReport report{.folder = folder, .sinceText = sinceText, .pupils = {}, .leftOut = {}};
    // The records are read side by side, one task a file: each has its own
    // connection and reads nothing of the others, and a busy one holds up
    // none of the others.
    std::vector<std::pair<std::string, std::future<std::variant<Summary, Readable>>>> reading;
    for (const fs::directory_entry& entry : entries) {
        if (std::optional<std::string> reason = NoFileToRead(entry)) {
            report.leftOut.push_back({ShownName(entry.path()), std::move(*reason)});
            continue;
        }
        reading.emplace_back(
            ShownName(entry.path()),
            std::async(std::launch::async, [file = entry.path().string(), since] {
                return Summarise(
                    file,
                    {.since = since, .messages = 1, .sittings = 0, .recentMistakes = 0, .days = 0});
            }));
    }
    for (auto& [file, read] : reading) {
        std::variant<Summary, Readable> summary = read.get();
        if (auto* pupil = std::get_if<Summary>(&summary)) {
            report.pupils.push_back(std::move(*pupil));
        } else {
            report.leftOut.push_back({file, WhyLeftOut(std::get<Readable>(summary))});
        }
    }
    QCollator collator{QLocale(QLocale::French)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    const auto before = [&collator](const std::string& a, const std::string& b) {
        return collator.compare(QString::fromStdString(a), QString::fromStdString(b)) < 0;
    };
    std::stable_sort(
        report.pupils.begin(), report.pupils.end(),
        [&before](const Summary& a, const Summary& b) { return before(a.pupil, b.pupil); });
    std::stable_sort(
        report.leftOut.begin(), report.leftOut.end(),
        [&before](const LeftOut& a, const LeftOut& b) { return before(a.file, b.file); });
    return report;
}

std::string LeftOutSentence(const LeftOut& file) {
    return Quoted(file.file) + " " + file.reason + ".";
}

std::string CountText(const ClassReport& report) {
    const std::size_t pupils = report.pupils.size();
    std::string text = std::to_string(pupils) + (pupils > 1 ? " élèves" : " élève");
    if (const std::size_t files = report.leftOut.size(); files > 0) {
        text += " ; " + std::to_string(files) +
                (files > 1 ? " fichiers laissés de côté" : " fichier laissé de côté");
    }
    return text;
}

std::string Percent(const RowRate& rate) {
    if (rate.tried == 0) {
        return {};
    }
    return Decimal(100.0 * rate.firstRight / rate.tried);
}

std::string Minutes(Time spent) {
    return Decimal(double(spent) / 60000.0);
}

std::string Duration(Time spent) {
    const Time minutes = (spent + 30000) / 60000;
    if (minutes < 60) {
        return std::to_string(minutes) + " min";
    }
    const Time rest = minutes % 60;
    return std::to_string(minutes / 60) + " h " + (rest < 10 ? "0" : "") + std::to_string(rest);
}

std::string Csv(const ClassReport& report) {
    const std::string end = "\r\n";
    std::string csv = "\xEF\xBB\xBF";
    // Appended a piece at a time: g++ 12 warns, wrongly, of an overlap in
    // ";" + std::to_string(n) at -O2.
    const auto field = [&csv](std::string_view text) {
        csv += ';';
        csv += text;
    };
    const std::vector<std::string> titles = CsvTitles();
    csv += titles.front();
    for (std::size_t title = 1; title < titles.size(); ++title) {
        field(titles[title]);
    }
    csv += end;
    for (const Summary& pupil : report.pupils) {
        csv += Cell(pupil.pupil);
        field(std::to_string(pupil.Solved()));
        for (const LevelSummary& level : pupil.levels) {
            field(std::to_string(level.solved));
        }
        field(Percent(pupil.AllRows()));
        field(Minutes(pupil.Spent()));
        field(pupil.increasingLevel ? std::to_string(pupil.increasingLevel) : "");
        field(pupil.messages.empty() ? "" : Cell(pupil.messages.front().text));
        field(Cell(TopMistakes(pupil)));
        field("");
        csv += end;
    }
    for (const LeftOut& file : report.leftOut) {
        csv += Cell(file.file);
        // The figures' columns, between the name and the remark.
        for (std::size_t column = 2; column < titles.size(); ++column) {
            field("");
        }
        field(Cell(file.reason));
        csv += end;
    }
    return csv;
}

std::vector<ClassMistake> ClassMistakes(const ClassReport& report) {
    std::map<std::string, ClassMistake> byId;
    for (const Summary& pupil : report.pupils) {
        for (const MistakeCount& kind : pupil.mistakes) {
            ClassMistake& inClass = byId[kind.id];
            inClass.id = kind.id;
            for (std::size_t level = 0; level < kind.byLevel.size(); ++level) {
                inClass.pupils[level] += kind.byLevel[level] > 0;
                inClass.times[level] += kind.byLevel[level];
            }
            inClass.allPupils += kind.Times() > 0;
            inClass.allTimes += kind.Times();
        }
    }
    std::vector<ClassMistake> kinds;
    for (auto& [id, kind] : byId) {
        kinds.push_back(std::move(kind));
    }
    std::sort(kinds.begin(), kinds.end(), [](const ClassMistake& a, const ClassMistake& b) {
        return MetMore(a.allTimes, a.id, b.allTimes, b.id);
    });
    return kinds;
}

std::string TopMistakes(const Summary& pupil, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < std::min(count, pupil.mistakes.size()); ++i) {
        if (i > 0) {
            text += " ; ";
        }
        text += MistakeName(pupil.mistakes[i].id);
        text += " (";
        text += std::to_string(pupil.mistakes[i].Times());
        text += ")";
    }
    return text;
}

std::string MistakesCsv(const ClassReport& report) {
    const std::string end = "\r\n";
    std::string csv = "\xEF\xBB\xBF";
    const auto field = [&csv](std::string_view text) {
        csv += ';';
        csv += text;
    };
    csv += "Erreur;Élèves;Fois";
    for (int level = levels::FirstLevel; level <= levels::LastLevel; ++level) {
        const std::string title = "Niveau " + std::to_string(level);
        field(title + " : élèves");
        field(title + " : fois");
    }
    csv += end;
    for (const ClassMistake& kind : ClassMistakes(report)) {
        csv += Cell(MistakeName(kind.id));
        field(std::to_string(kind.allPupils));
        field(std::to_string(kind.allTimes));
        for (std::size_t level = 0; level < kind.times.size(); ++level) {
            field(std::to_string(kind.pupils[level]));
            field(std::to_string(kind.times[level]));
        }
        csv += end;
    }
    return csv;
}

std::string WrittenFiles(std::string_view output, ReportFormat format) {
    return format == ReportFormat::Csv ? std::string(output) + " et " + MistakesFileFor(output)
                                       : std::string(output);
}

std::string MistakesFileFor(std::string_view csv) {
    const std::size_t dot = csv.rfind('.');
    const std::size_t slash = csv.rfind('/');
    const std::size_t cut =
        dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)
            ? csv.size()
            : dot;
    return std::string(csv.substr(0, cut)) + "-erreurs" + std::string(csv.substr(cut));
}

}  // namespace record
