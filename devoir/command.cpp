#include "devoir/command.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "devoir/assignment.h"
#include "devoir/command_line.h"
#include "devoir/package.h"
#include "fiche/worksheet.h"
#include "ui/command_line_io.h"
#include "ui/saved_file.h"
#include "ui/text.h"

namespace devoir {
namespace {

constexpr int Written = 0;
constexpr int NotWritten = 1;
constexpr int NoPage = 3;

// The page is about 140 kB; anything far larger is not it, and is not read
// whole into memory to find that out.
constexpr qint64 LargestPage = 16 * 1024 * 1024;

constexpr ui::CommandTerminal Terminal(CommandName, Usage, SeeHelp);

// Where the browser edition's page may be, in the order it is looked for: where
// the Debian package installs it, then where web/build.sh builds it in the
// source tree. ZORBELIN_PAGE, for the tests and for packagers, names the one
// place to look instead.
QStringList PagePlaces() {
    const QString named = qEnvironmentVariable("ZORBELIN_PAGE");
    if (!named.isEmpty()) {
        return {named};
    }
    return {QStringLiteral(ZORBELIN_INSTALLED_PAGE), QStringLiteral(ZORBELIN_BUILT_PAGE)};
}

QString PageMissing(const QStringList& places) {
    return QStringLiteral(
               "La page de ZORBELIN pour le navigateur, que le devoir emporte, est "
               "introuvable ; elle a été cherchée ici :\n  %1\n"
               "Le paquet Debian de ZORBELIN l'installe ; depuis les sources, « ./run web » "
               "la construit.")
        .arg(places.join(QStringLiteral("\n  ")));
}

QString NotThePage(const QString& path) {
    return QStringLiteral(
               "« %1 » n'est pas la page de ZORBELIN pour le navigateur, ou elle vient d'une "
               "version plus ancienne : réinstallez le paquet Debian de ZORBELIN ou, depuis les "
               "sources, reconstruisez-la avec « ./run web ».")
        .arg(path);
}

struct Page {
    QString place;
    QByteArray bytes;
};

// The page's bytes, or the message that says why there are none. Only a
// plain file is opened: a pipe named there would wait for ever.
std::variant<Page, QString> ReadPage() {
    const QStringList places = PagePlaces();
    for (const QString& place : places) {
        const QFileInfo info(place);
        if (!info.exists()) {
            continue;
        }
        if (!info.isFile() || info.size() > LargestPage) {
            return NotThePage(place);
        }
        QFile file(place);
        if (!file.open(QIODevice::ReadOnly)) {
            return QStringLiteral(
                       "Impossible de lire la page de ZORBELIN pour le navigateur, "
                       "« %1 » : %2.")
                .arg(place, file.errorString());
        }
        QByteArray bytes = file.read(LargestPage + 1);
        if (bytes.size() > LargestPage) {
            return NotThePage(place);
        }
        return Page{.place = place, .bytes = std::move(bytes)};
    }
    return PageMissing(places);
}

std::optional<QString> WritePackage(const std::string& bytes, const QString& path) {
    const auto size = static_cast<qint64>(bytes.size());
    return ui::SaveWhole(path, {.what = "le devoir", .example = DefaultPackageName},
                         [&](QIODevice& file) { return file.write(bytes.data(), size) == size; });
}

std::string Summary(const Assignment& assignment, const std::string& output) {
    std::string summary = "Devoir écrit : " + output + " (" +
                          fiche::CountText(static_cast<std::size_t>(assignment.sheet.count)) +
                          ", " + fiche::LevelsText(assignment.sheet.levels) + ", graine " +
                          std::to_string(assignment.sheet.seed);
    if (assignment.passMark) {
        summary += ", seuil de réussite " + std::to_string(*assignment.passMark) + " %";
    }
    return summary + ").";
}

}  // namespace

bool IsAssignmentCommand(int argc, char* argv[]) {
    return Terminal.StartedAs(argc, argv);
}

int RunAssignmentCommand(int argc, char* argv[]) {
    const std::variant<CommandLine, int> options = Terminal.ReadOptions(argc, argv, ParseArguments);
    if (const int* status = std::get_if<int>(&options)) {
        return *status;
    }
    const CommandLine& line = std::get<CommandLine>(options);
    const std::variant<Assignment, std::string_view> read =
        ReadAssignment(line.texts, fiche::NewSeed());
    if (const auto* message = std::get_if<std::string_view>(&read)) {
        return Terminal.Refuse(*message);
    }
    const Assignment& assignment = std::get<Assignment>(read);
    const std::variant<Page, QString> found = ReadPage();
    if (const auto* message = std::get_if<QString>(&found)) {
        Terminal.Complain(message->toStdString());
        return NoPage;
    }
    const Page& page = std::get<Page>(found);
    const std::optional<std::string> package = Package(
        assignment,
        std::string_view(page.bytes.constData(), static_cast<std::size_t>(page.bytes.size())));
    if (!package) {
        Terminal.Complain(NotThePage(page.place).toStdString());
        return NoPage;
    }
    const QString output = ui::FromUtf8(line.output);
    if (const std::optional<QString> problem = WritePackage(*package, output)) {
        Terminal.Complain(problem->toStdString());
        return NotWritten;
    }
    Terminal.Say(Summary(assignment, line.output));
    Terminal.Say("Lien pour le navigateur : " + std::string(PageName) + "?" +
                 LinkQuery(assignment));
    return Written;
}

}  // namespace devoir
