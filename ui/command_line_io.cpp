#include "ui/command_line_io.h"

#include <QString>
#include <cstdio>

namespace ui {
namespace {

void Write(std::FILE* stream, std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stream);
}

void PrintLine(std::FILE* stream, std::string_view text) {
    Write(stream, text);
    std::fputc('\n', stream);
}

}  // namespace

std::vector<std::string> ArgumentsAfterCommand(int argc, char* argv[]) {
    std::vector<std::string> arguments;
    for (int i = 2; i < argc; ++i) {
        arguments.push_back(QString::fromLocal8Bit(argv[i]).toStdString());
    }
    return arguments;
}

void CommandTerminal::Say(std::string_view line) const {
    PrintLine(stdout, line);
}

void CommandTerminal::ShowHelp() const {
    // It ends its own last line.
    Write(stdout, usage_);
}

void CommandTerminal::Complain(std::string_view message) const {
    PrintLine(stderr, "zorbelin " + std::string(command_) + " : " + std::string(message));
}

int CommandTerminal::Refuse(std::string_view message) const {
    Complain(message);
    PrintLine(stderr, seeHelp_);
    return WrongArguments;
}

}  // namespace ui
