#pragma once
// The options of "zorbelin fiche", read without judging their values: the
// request judges them, alike for the command and the home window's dialog.

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "fiche/worksheet.h"

namespace fiche {

// The first argument that turns the program into the worksheet command.
inline constexpr std::string_view CommandName = "fiche";
inline constexpr std::string_view DefaultOutput = "fiche.pdf";

inline constexpr std::string_view Usage =
    "Usage : zorbelin fiche [options]\n"
    "\n"
    "Écrit une fiche d'exercices de factorisation en PDF (A4) : les énoncés numérotés,\n"
    "avec la place d'écrire chaque étape, puis le corrigé, une étape par ligne.\n"
    "\n"
    "  --niveaux NIVEAUX   un niveau (5), une liste (1,4,9) ou une suite (2-6),\n"
    "                      de 1 à 9 ; 1-9 si l'option manque\n"
    "  --nombre N          le nombre d'exercices, de 1 à 60 ; 12 si l'option manque\n"
    "  --graine N          un nombre entier de 0 à 4294967295, imprimé sur chaque page :\n"
    "                      la même graine, avec les mêmes niveaux et le même nombre,\n"
    "                      redonne la même fiche ; tirée au hasard si l'option manque\n"
    "  --titre TITRE       le titre de la fiche, 80 caractères au plus ;\n"
    "                      « Factorisation » si l'option manque\n"
    "  --sortie FICHIER    le fichier PDF à écrire ; fiche.pdf si l'option manque\n"
    "  --aide, --help      affiche cette aide\n"
    "\n"
    "Exemple :\n"
    "  zorbelin fiche --niveaux 2-6 --nombre 12 --graine 7 --titre \"Factorisation, 3e B\" "
    "--sortie fiche.pdf\n";

// Said after every error, so that the way to the help is never far.
inline constexpr std::string_view SeeHelp = "Aide : zorbelin fiche --aide";

struct CommandLine {
    RequestTexts texts{};
    std::string output{DefaultOutput};
    bool help = false;

    bool operator==(const CommandLine&) const = default;
};

// The arguments that follow "fiche", as "--option value" or "--option=value",
// or the French message of the first one that is wrong: an unknown option or
// argument, an option without its value, an option given twice. "--aide" or
// "--help" asks for the help, whatever follows.
std::variant<CommandLine, std::string> ParseArguments(const std::vector<std::string>& arguments);

// What the commands that write a teacher's file share ("zorbelin fiche",
// "zorbelin devoir"): options that each take a value, read the same way and
// refused in the same words.

// An option's name as typed ("--nombre") and the text its value goes to.
struct ValueOption {
    std::string_view name;
    std::string* value;
};

// The options of a sheet's request, in the order of the help, writing to texts.
std::vector<ValueOption> RequestOptions(RequestTexts& texts);

enum class Asked { Run, Help };

// Reads the arguments into the options' texts, as ParseArguments describes,
// or gives the message of the first one that is wrong. A text whose option is
// not given keeps what it held.
std::variant<Asked, std::string> ReadOptions(const std::vector<std::string>& arguments,
                                             const std::vector<ValueOption>& options);

}  // namespace fiche
