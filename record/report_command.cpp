#include "record/report_command.h"

#include <QString>
#include <optional>
#include <string>
#include <variant>

#include "record/class_report.h"
#include "record/report_files.h"
#include "ui/command_application.h"
#include "ui/command_line_io.h"

namespace record {
namespace {

constexpr int Written = 0;
constexpr int NotWritten = 1;
constexpr int Unreadable = 3;
constexpr int WrittenWithoutSome = 4;

constexpr ui::CommandTerminal Terminal(ReportCommandName, ReportUsage, ReportSeeHelp);

}  // namespace

bool IsReportCommand(int argc, char* argv[]) {
    return Terminal.StartedAs(argc, argv);
}

int RunReportCommand(int argc, char* argv[]) {
    const std::variant<ReportRequest, int> options =
        Terminal.ReadOptions(argc, argv, ParseReportArguments);
    if (const int* status = std::get_if<int>(&options)) {
        return *status;
    }
    const ReportRequest& request = std::get<ReportRequest>(options);
    // The fonts of the PDF need an application object.
    const ui::CommandApplication application(argv[0]);
    const std::variant<ClassReport, std::string> report =
        ReadClass(request.folder, request.since, request.sinceText);
    if (const auto* message = std::get_if<std::string>(&report)) {
        Terminal.Complain(*message);
        return Unreadable;
    }
    const ClassReport& read = std::get<ClassReport>(report);
    for (const LeftOut& file : read.leftOut) {
        Terminal.Complain("attention : " + LeftOutSentence(file));
    }
    if (const std::optional<QString> problem =
            WriteReport(read, request.format, QString::fromStdString(request.output))) {
        Terminal.Complain(problem->toStdString());
        return NotWritten;
    }
    Terminal.Say("Bilan écrit : " + WrittenFiles(request.output, request.format) + " (" +
                 CountText(read) + ").");
    return read.leftOut.empty() ? Written : WrittenWithoutSome;
}

}  // namespace record
