#include "fiche/command.h"

#include <QString>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "fiche/command_line.h"
#include "fiche/pdf.h"
#include "fiche/worksheet.h"
#include "ui/command_application.h"

namespace fiche {
namespace {

constexpr int Written = 0;
constexpr int NotWritten = 1;
constexpr int WrongArguments = 2;

void Print(std::FILE* stream, std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fputc('\n', stream);
}

int Refuse(std::string_view message) {
    Print(stderr, "zorbelin fiche : " + std::string(message));
    Print(stderr, SeeHelp);
    return WrongArguments;
}

// The arguments after "fiche", as UTF-8 whatever the terminal sent.
std::vector<std::string> ArgumentsAfterCommand(int argc, char* argv[]) {
    std::vector<std::string> arguments;
    for (int i = 2; i < argc; ++i) {
        arguments.push_back(QString::fromLocal8Bit(argv[i]).toStdString());
    }
    return arguments;
}

int Write(const Worksheet& sheet, const std::string& output, char* program) {
    const ui::CommandApplication application(program);
    const QString path = QString::fromStdString(output);
    if (const std::optional<QString> problem = WritePdf(sheet, path)) {
        Print(stderr, "zorbelin fiche : " + problem->toStdString());
        return NotWritten;
    }
    Print(stdout, "Fiche écrite : " + output + " (" + CountText(sheet.exercises.size()) + ", " +
                      LevelsText(sheet.levels) + ", graine " + std::to_string(sheet.seed) + ").");
    return Written;
}

}  // namespace

bool IsWorksheetCommand(int argc, char* argv[]) {
    return argc > 1 && argv[1] == CommandName;
}

int RunWorksheetCommand(int argc, char* argv[]) {
    const std::variant<CommandLine, std::string> parsed =
        ParseArguments(ArgumentsAfterCommand(argc, argv));
    if (const auto* message = std::get_if<std::string>(&parsed)) {
        return Refuse(*message);
    }
    const CommandLine& line = std::get<CommandLine>(parsed);
    if (line.help) {
        std::fwrite(Usage.data(), 1, Usage.size(), stdout);
        return Written;
    }
    const std::variant<Request, std::string_view> request = ReadRequest(line.texts, NewSeed());
    if (const auto* message = std::get_if<std::string_view>(&request)) {
        return Refuse(*message);
    }
    return Write(MakeWorksheet(std::get<Request>(request)), line.output, argv[0]);
}

}  // namespace fiche
