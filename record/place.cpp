#include "record/place.h"

#include <pwd.h>
#include <unistd.h>
#include <QCryptographicHash>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>

#include <vector>

#include "record/database.h"

namespace record {
namespace {

constexpr qsizetype LongestFileName = 48;

}  // namespace

std::unique_ptr<QSettings> OpenSettings() {
    return std::make_unique<QSettings>(QSettings::UserScope, QStringLiteral("ZORBELIN"),
                                       QStringLiteral("zorbelin"));
}

QString AccountName() {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found) {
        // The GECOS field: the full name, then office and telephones after commas.
        const QString full =
            QString::fromLocal8Bit(found->pw_gecos ? found->pw_gecos : "").section(u',', 0, 0);
        if (!full.trimmed().isEmpty()) {
            return full.trimmed();
        }
        return QString::fromLocal8Bit(found->pw_name);
    }
    const QString user = qEnvironmentVariable("USER");
    return user.isEmpty() ? QStringLiteral("élève") : user;
}

QString PupilName() {
    const QString remembered = OpenSettings()->value(QLatin1String(PupilKey)).toString().trimmed();
    return remembered.isEmpty() ? AccountName() : remembered;
}

void RememberPupil(const QString& name) {
    OpenSettings()->setValue(QLatin1String(PupilKey), name.trimmed());
}

QString ClassFolder() {
    return OpenSettings()->value(QLatin1String(ClassFolderKey)).toString().trimmed();
}

void SetClassFolder(const QString& folder) {
    const std::unique_ptr<QSettings> settings = OpenSettings();
    if (folder.trimmed().isEmpty()) {
        settings->remove(QLatin1String(ClassFolderKey));
        return;
    }
    settings->setValue(QLatin1String(ClassFolderKey), folder.trimmed());
}

QString OwnFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

namespace {

QString Suffix() {
    return QString::fromLatin1(FileSuffix.data(), qsizetype(FileSuffix.size()));
}

QString CleanedName(const QString& pupil) {
    QString name;
    for (const QChar c : pupil.normalized(QString::NormalizationForm_C)) {
        if (name.size() >= LongestFileName) {
            break;
        }
        if (c.isLetterOrNumber() || c.isMark()) {
            name += c;
        } else if (!name.endsWith(u'-') && !name.isEmpty()) {
            name += u'-';
        }
    }
    while (name.endsWith(u'-')) {
        name.chop(1);
    }
    if (name.isEmpty()) {
        name = QStringLiteral("eleve");
    }
    return name;
}

}  // namespace

QString FileNameFor(const QString& pupil) {
    const QByteArray whole = pupil.trimmed().normalized(QString::NormalizationForm_C).toUtf8();
    const QByteArray digest = QCryptographicHash::hash(whole, QCryptographicHash::Sha256);
    return CleanedName(pupil) + u'_' + QString::fromLatin1(digest.first(4).toHex()) + Suffix();
}

QString EarlierFileNameFor(const QString& pupil) {
    return CleanedName(pupil) + Suffix();
}

QString Place::Path() const {
    return QDir(folder).filePath(FileNameFor(pupil));
}

QString Place::EarlierPath() const {
    return QDir(folder).filePath(EarlierFileNameFor(pupil));
}

Place CurrentPlace(const QString& classFolderGiven) {
    QString folder = classFolderGiven.trimmed();
    if (folder.isEmpty()) {
        folder = ClassFolder();
    }
    const bool own = folder.isEmpty();
    if (own) {
        folder = OwnFolder();
    }
    return {QDir::cleanPath(folder), PupilName(), own};
}

}  // namespace record
