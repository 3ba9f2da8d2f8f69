#include "fiche/command_line.h"

namespace fiche {
namespace {

// Long enough to recognise what was typed, short enough to keep a message on
// a line whatever was passed.
constexpr std::size_t LongestQuote = 40;

// What was typed, between French quotation marks, cut at a character's
// boundary when it is too long.
std::string Quoted(std::string_view text) {
    std::size_t characters = 0;
    std::size_t end = 0;
    for (; end < text.size(); ++end) {
        const bool starts = (static_cast<unsigned char>(text[end]) & 0xc0) != 0x80;
        if (starts && characters++ == LongestQuote) {
            break;
        }
    }
    const std::string_view cut = end < text.size() ? "…" : "";
    return "« " + std::string(text.substr(0, end)) + std::string(cut) + " »";
}

}  // namespace

std::vector<ValueOption> RequestOptions(RequestTexts& texts) {
    return {{"--niveaux", &texts.levels},
            {"--nombre", &texts.count},
            {"--graine", &texts.seed},
            {"--titre", &texts.title}};
}

std::variant<Asked, std::string> ReadOptions(const std::vector<std::string>& arguments,
                                             const std::vector<ValueOption>& options) {
    std::vector<bool> given(options.size(), false);
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (argument == "--aide" || argument == "--help") {
            return Asked::Help;
        }
        const std::size_t equals = argument.find('=');
        const std::string_view name = argument.substr(0, equals);
        std::size_t option = 0;
        while (option < options.size() && options[option].name != name) {
            ++option;
        }
        if (!argument.starts_with("--") || option == options.size()) {
            const std::string_view what =
                argument.starts_with('-') ? "Option inconnue : " : "Argument inattendu : ";
            return std::string(what) + Quoted(argument) + ".";
        }
        if (given[option]) {
            return "L'option " + std::string(name) + " est donnée deux fois.";
        }
        given[option] = true;
        if (equals != std::string_view::npos) {
            *options[option].value = argument.substr(equals + 1);
        } else if (i + 1 < arguments.size()) {
            *options[option].value = arguments[++i];
        } else {
            return "L'option " + std::string(name) + " attend une valeur.";
        }
    }
    return Asked::Run;
}

std::variant<CommandLine, std::string> ParseArguments(const std::vector<std::string>& arguments) {
    CommandLine line;
    std::vector<ValueOption> options = RequestOptions(line.texts);
    options.push_back({"--sortie", &line.output});
    const std::variant<Asked, std::string> read = ReadOptions(arguments, options);
    if (const auto* message = std::get_if<std::string>(&read)) {
        return *message;
    }
    if (std::get<Asked>(read) == Asked::Help) {
        return CommandLine{.help = true};
    }
    return line;
}

}  // namespace fiche
