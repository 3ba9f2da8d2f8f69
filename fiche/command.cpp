#include "fiche/command.h"

#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "fiche/command_line.h"
#include "fiche/pdf.h"
#include "fiche/worksheet.h"
#include "ui/command_application.h"
#include "ui/command_line_io.h"

namespace fiche {
namespace {

constexpr int Written = 0;
constexpr int NotWritten = 1;

constexpr ui::CommandTerminal Terminal(CommandName, Usage, SeeHelp);

int Write(const Worksheet& sheet, const std::string& output, char* program) {
    const ui::CommandApplication application(program);
    const QString path = QString::fromStdString(output);
    if (const std::optional<QString> problem = WritePdf(sheet, path)) {
        Terminal.Complain(problem->toStdString());
        return NotWritten;
    }
    Terminal.Say("Fiche écrite : " + output + " (" + CountText(sheet.exercises.size()) + ", " +
                 LevelsText(sheet.levels) + ", graine " + std::to_string(sheet.seed) + ").");
    return Written;
}

}  // namespace

bool IsWorksheetCommand(int argc, char* argv[]) {
    return Terminal.StartedAs(argc, argv);
}

int RunWorksheetCommand(int argc, char* argv[]) {
    const std::variant<CommandLine, int> options = Terminal.ReadOptions(argc, argv, ParseArguments);
    if (const int* status = std::get_if<int>(&options)) {
        return *status;
    }
    const CommandLine& line = std::get<CommandLine>(options);
    const std::variant<Request, std::string_view> request = ReadRequest(line.texts, NewSeed());
    if (const auto* message = std::get_if<std::string_view>(&request)) {
        return Terminal.Refuse(*message);
    }
    return Write(MakeWorksheet(std::get<Request>(request)), line.output, argv[0]);
}

}  // namespace fiche
