#pragma once
// A teacher's file (a worksheet, a class report, an assignment's package)
// written whole or not at all, and why not, in words a teacher can act on.

#include <QIODevice>
#include <QString>
#include <functional>
#include <optional>
#include <string_view>

namespace ui {

// How the messages name the file: "Aucun fichier n'est donné pour la fiche.",
// "« . » est un dossier : donnez un nom de fichier, comme fiche.pdf."
struct FileNaming {
    std::string_view what;     // "la fiche"
    std::string_view example;  // "fiche.pdf"
};

// Writes path through write, which fills the device it is given and returns
// whether all went in. The bytes go to a file beside the target, renamed onto
// it once whole, so that a failure leaves no half file and an earlier one
// stays as it was. Returns the French message of what went wrong, or nothing.
std::optional<QString> SaveWhole(const QString& path, const FileNaming& naming,
                                 const std::function<bool(QIODevice&)>& write);

}  // namespace ui
