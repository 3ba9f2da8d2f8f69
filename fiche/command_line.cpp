#include "fiche/command_line.h"

#include <array>
#include <optional>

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

// The options that take a value, in the order of the help.
constexpr std::array<std::string_view, 5> Options = {"--niveaux", "--nombre", "--graine", "--titre",
                                                     "--sortie"};

std::optional<std::size_t> Find(std::string_view name) {
    for (std::size_t option = 0; option < Options.size(); ++option) {
        if (Options[option] == name) {
            return option;
        }
    }
    return std::nullopt;
}

// Where the value of each option goes, in the order of Options.
std::string& Field(CommandLine& line, std::size_t option) {
    const std::array<std::string*, Options.size()> fields = {
        &line.texts.levels, &line.texts.count, &line.texts.seed, &line.texts.title, &line.output};
    return *fields[option];
}

}  // namespace

std::variant<CommandLine, std::string> ParseArguments(const std::vector<std::string>& arguments) {
    CommandLine line;
    std::array<bool, Options.size()> given{};
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (argument == "--aide" || argument == "--help") {
            return CommandLine{.help = true};
        }
        const std::size_t equals = argument.find('=');
        const std::optional<std::size_t> option =
            argument.starts_with("--") ? Find(argument.substr(0, equals)) : std::nullopt;
        if (!option) {
            const std::string_view what =
                argument.starts_with('-') ? "Option inconnue : " : "Argument inattendu : ";
            return std::string(what) + Quoted(argument) + ".";
        }
        const std::string name(Options[*option]);
        bool& seen = given[*option];
        if (seen) {
            return "L'option " + name + " est donnée deux fois.";
        }
        seen = true;
        if (equals != std::string_view::npos) {
            Field(line, *option) = argument.substr(equals + 1);
        } else if (i + 1 < arguments.size()) {
            Field(line, *option) = arguments[++i];
        } else {
            return "L'option " + name + " attend une valeur.";
        }
    }
    return line;
}

}  // namespace fiche
