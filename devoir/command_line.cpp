#include "devoir/command_line.h"

#include "fiche/command_line.h"

namespace devoir {

std::variant<CommandLine, std::string> ParseArguments(const std::vector<std::string>& arguments) {
    CommandLine line;
    std::vector<fiche::ValueOption> options = fiche::RequestOptions(line.texts.sheet);
    options.push_back({"--seuil", &line.texts.passMark});
    options.push_back({"--sortie", &line.output});
    const std::variant<fiche::Asked, std::string> read = fiche::ReadOptions(arguments, options);
    if (const auto* message = std::get_if<std::string>(&read)) {
        return *message;
    }
    if (std::get<fiche::Asked>(read) == fiche::Asked::Help) {
        return CommandLine{.help = true};
    }
    return line;
}

}  // namespace devoir
