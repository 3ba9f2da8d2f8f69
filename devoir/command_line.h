#pragma once
// The options of "zorbelin devoir": the worksheet's, read the worksheet's way,
// with the pass mark and the package to write.

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "devoir/assignment.h"
#include "devoir/package.h"

namespace devoir {

// The first argument that turns the program into the assignment command.
inline constexpr std::string_view CommandName = "devoir";

inline constexpr std::string_view Usage =
    "Usage : zorbelin devoir [options]\n"
    "\n"
    "Écrit un devoir pour la plateforme de l'établissement (Moodle, Éléa) : un paquet\n"
    "SCORM 1.2 où les élèves font, dans le navigateur, les exercices d'une fiche,\n"
    "une étape après l'autre, et dont la plateforme garde le score. Donne aussi le\n"
    "lien qui ouvre le même devoir dans la page de ZORBELIN pour le navigateur.\n"
    "\n"
    "  --niveaux NIVEAUX   un niveau (5), une liste (1,4,9) ou une suite (2-6),\n"
    "                      de 1 à 9 ; 1-9 si l'option manque\n"
    "  --nombre N          le nombre d'exercices, de 1 à 60 ; 12 si l'option manque\n"
    "  --graine N          un nombre entier de 0 à 4294967295 : la même graine, avec\n"
    "                      les mêmes niveaux et le même nombre, redonne les mêmes\n"
    "                      exercices, ceux de la fiche ; tirée au hasard si l'option manque\n"
    "  --titre TITRE       le titre du devoir, 80 caractères au plus ;\n"
    "                      « Factorisation » si l'option manque\n"
    "  --seuil N           le score, de 0 à 100, à partir duquel le devoir est réussi ;\n"
    "                      sans seuil, le devoir est seulement terminé\n"
    "  --sortie FICHIER    le paquet à écrire ; devoir.zip si l'option manque\n"
    "  --aide, --help      affiche cette aide\n"
    "\n"
    "Exemple :\n"
    "  zorbelin devoir --niveaux 2-6 --nombre 12 --graine 7 --titre \"Factorisation, 3e B\" "
    "--seuil 70 --sortie devoir.zip\n";

// Said after every error, so that the way to the help is never far.
inline constexpr std::string_view SeeHelp = "Aide : zorbelin devoir --aide";

struct CommandLine {
    AssignmentTexts texts{};
    std::string output{DefaultPackageName};
    bool help = false;

    bool operator==(const CommandLine&) const = default;
};

// The arguments that follow "devoir", read as the worksheet command reads its
// own (fiche::ReadOptions), or the French message of the first one that is wrong.
std::variant<CommandLine, std::string> ParseArguments(const std::vector<std::string>& arguments);

}  // namespace devoir
