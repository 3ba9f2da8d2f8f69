#include "ui/saved_file.h"

#include <QFileInfo>
#include <QSaveFile>

#include "ui/text.h"

namespace ui {
namespace {

QString CannotWrite(const QString& path, const FileNaming& naming) {
    if (path.isEmpty()) {
        return QStringLiteral("Aucun fichier n'est donné pour %1.").arg(FromUtf8(naming.what));
    }
    if (QFileInfo(path).isDir()) {
        return QStringLiteral("« %1 » est un dossier : donnez un nom de fichier, comme %2.")
            .arg(path, FromUtf8(naming.example));
    }
    const QString folder = QFileInfo(path).absolutePath();
    if (!QFileInfo(folder).isDir()) {
        return QStringLiteral("Le dossier « %1 » n'existe pas.").arg(folder);
    }
    return QStringLiteral(
               "Impossible d'écrire « %1 » : le dossier est protégé en écriture, "
               "ou le disque est plein.")
        .arg(path);
}

}  // namespace

std::optional<QString> SaveWhole(const QString& path, const FileNaming& naming,
                                 const std::function<bool(QIODevice&)>& write) {
    // Without a name, QSaveFile would open nothing and say little.
    if (path.isEmpty() || QFileInfo(path).isDir()) {
        return CannotWrite(path, naming);
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return CannotWrite(path, naming);
    }
    if (!write(file)) {
        file.cancelWriting();
    }
    if (!file.commit()) {
        return CannotWrite(path, naming);
    }
    return std::nullopt;
}

}  // namespace ui
