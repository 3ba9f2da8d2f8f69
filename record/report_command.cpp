#include "record/report_command.h"

#include <QString>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "record/class_report.h"
#include "record/report_files.h"
#include "ui/command_application.h"

namespace record {
namespace {

constexpr int Written = 0;
constexpr int NotWritten = 1;
constexpr int WrongArguments = 2;
constexpr int Unreadable = 3;
constexpr int WrittenWithoutSome = 4;

void Print(std::FILE* stream, std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fputc('\n', stream);
}

std::vector<std::string> ArgumentsAfterCommand(int argc, char* argv[]) {
    std::vector<std::string> arguments;
    for (int i = 2; i < argc; ++i) {
        arguments.push_back(QString::fromLocal8Bit(argv[i]).toStdString());
    }
    return arguments;
}

}  // namespace

bool IsReportCommand(int argc, char* argv[]) {
    return argc > 1 && argv[1] == ReportCommandName;
}

int RunReportCommand(int argc, char* argv[]) {
    const std::variant<ReportRequest, std::string> parsed =
        ParseReportArguments(ArgumentsAfterCommand(argc, argv));
    if (const auto* message = std::get_if<std::string>(&parsed)) {
        Print(stderr, "zorbelin bilan : " + *message);
        Print(stderr, ReportSeeHelp);
        return WrongArguments;
    }
    const ReportRequest& request = std::get<ReportRequest>(parsed);
    if (request.help) {
        std::fwrite(ReportUsage.data(), 1, ReportUsage.size(), stdout);
        return Written;
    }
    // The fonts of the PDF need an application object.
    const ui::CommandApplication application(argv[0]);
    const std::variant<ClassReport, std::string> report =
        ReadClass(request.folder, request.since, request.sinceText);
    if (const auto* message = std::get_if<std::string>(&report)) {
        Print(stderr, "zorbelin bilan : " + *message);
        return Unreadable;
    }
    const ClassReport& read = std::get<ClassReport>(report);
    for (const LeftOut& file : read.leftOut) {
        Print(stderr, "zorbelin bilan : attention : " + LeftOutSentence(file));
    }
    if (const std::optional<QString> problem =
            WriteReport(read, request.format, QString::fromStdString(request.output))) {
        Print(stderr, "zorbelin bilan : " + problem->toStdString());
        return NotWritten;
    }
    Print(stdout, "Bilan écrit : " + request.output + " (" + CountText(read) + ").");
    return read.leftOut.empty() ? Written : WrittenWithoutSome;
}

}  // namespace record
