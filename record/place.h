#pragma once
// Whose record is written, and where: the pupil's name, the folder, and the
// settings that remember both.

#include <QString>
#include <memory>

class QSettings;

namespace record {

// The keys of the settings, as a teacher writes them for a whole room in
// /etc/xdg/ZORBELIN/zorbelin.conf:
//   [classe]
//   dossier=/srv/classes/3eB
inline constexpr char ClassFolderKey[] = "classe/dossier";
inline constexpr char PupilKey[] = "eleve/nom";

// The user's settings (~/.config/ZORBELIN/zorbelin.conf), which fall back
// on the system's (/etc/xdg/ZORBELIN/zorbelin.conf) for what they lack.
std::unique_ptr<QSettings> OpenSettings();

// The computer account's full name where the system keeps one, else its login.
QString AccountName();
// The name remembered by "Changer d'élève…", else the account's.
QString PupilName();
void RememberPupil(const QString& name);

// The class folder of the settings; empty for none.
QString ClassFolder();
void SetClassFolder(const QString& folder);
// The user's own data folder, where records go without a class folder.
QString OwnFolder();

// The file of a pupil's record in a folder: letters and digits of the name
// kept, anything else a "-", at most 48 characters, "eleve" when nothing is
// left; then "_" and eight hexadecimal digits that the whole name gives, so
// that "Léa Dupont", "Léa-Dupont" and "léa dupont" each have a file, even on
// a network folder that ignores case. No name can lead out of the folder.
QString FileNameFor(const QString& pupil);
// The name an older ZORBELIN gave the file: the first part alone.
QString EarlierFileNameFor(const QString& pupil);

struct Place {
    QString folder;
    QString pupil;
    // The user's own data folder, which ZORBELIN makes; a class folder is
    // the teacher's to make.
    bool ownFolder = false;

    QString Path() const;
    QString EarlierPath() const;
};

// The class folder given on the command line, else the settings', else the
// user's own data folder; the pupil of the settings.
Place CurrentPlace(const QString& classFolderGiven);

}  // namespace record
