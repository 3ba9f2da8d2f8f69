#pragma once
// What the teachers' commands ("zorbelin fiche", "zorbelin devoir", "zorbelin
// bilan") share at the terminal: how they read their arguments, and how they
// answer.

#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace ui {

// The exit statuses every command gives alike.
inline constexpr int HelpShown = 0;
inline constexpr int WrongArguments = 2;

// The arguments after the command's name, as UTF-8 whatever the terminal sent.
std::vector<std::string> ArgumentsAfterCommand(int argc, char* argv[]);

// One command at the terminal, in UTF-8: what it did on standard output, what
// went wrong on standard error, each complaint opened by "zorbelin <command> :"
// so that a script's log says which command spoke.
class CommandTerminal {
  public:
    // command: its name after "zorbelin"; usage: its help; seeHelp: the line
    // said after every refusal, so that the way to the help is never far.
    constexpr CommandTerminal(std::string_view command, std::string_view usage,
                              std::string_view seeHelp)
        : command_(command), usage_(usage), seeHelp_(seeHelp) {}

    // The program was started as "zorbelin <command> …".
    bool StartedAs(int argc, char* argv[]) const { return argc > 1 && argv[1] == command_; }

    // The options that parse reads from the arguments after the command's
    // name; or, when one is wrong or the help is asked for, the status to end
    // with, the refusal or the help already shown. Options has a help flag.
    template <class Options>
    std::variant<Options, int> ReadOptions(
        int argc, char* argv[],
        std::variant<Options, std::string> (*parse)(const std::vector<std::string>&)) const {
        std::variant<Options, std::string> parsed = parse(ArgumentsAfterCommand(argc, argv));
        if (const auto* message = std::get_if<std::string>(&parsed)) {
            return Refuse(*message);
        }
        if (std::get<Options>(parsed).help) {
            ShowHelp();
            return HelpShown;
        }
        return std::move(std::get<Options>(parsed));
    }

    // A line on standard output.
    void Say(std::string_view line) const;
    void Complain(std::string_view message) const;
    // The complaint, then the way to the help; returns WrongArguments.
    int Refuse(std::string_view message) const;

  private:
    void ShowHelp() const;

    std::string_view command_;
    std::string_view usage_;
    std::string_view seeHelp_;
};

}  // namespace ui
