#include "app/program.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QResource>
#include <QSysInfo>

#include "fiche/dialog.h"
#include "record/dialogs.h"
#include "record/own_report_window.h"
#include "record/place.h"
#include "record/recorder.h"
#include "ui/fonts.h"
#include "ui/icon.h"
#include "ui/language.h"
#include "ui/messages.h"

namespace app {

void SetUpApplication(QCoreApplication& application, QtFrench qtFrench) {
    QApplication::setApplicationName(QStringLiteral("ZORBELIN"));
    QApplication::setDesktopFileName(QStringLiteral("fr.zorbelin.Zorbelin"));
    // Raw pixels made by the build: read from the PNG, the icon cost a few
    // milliseconds before the home window could show, for the image-format
    // plugins a reader loads or reads and for the PNG's decoding.
    const QResource icon(QStringLiteral(":/zorbelin.argb"));
    QApplication::setWindowIcon(
        QIcon(QPixmap::fromImage(ui::ImageFromPixels(icon.uncompressedData()))));
    ui::UseFrenchLocale();
    if (qtFrench == QtFrench::Now) {
        ui::InstallQtFrench(application);
    }
    ui::InstallProgramFonts();
}

QString ClassFolderArgument(const QStringList& arguments) {
    const QString option = QStringLiteral("--classe");
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == option && i + 1 < arguments.size()) {
            return arguments[i + 1];
        }
        if (arguments[i].startsWith(option + u'=')) {
            return arguments[i].mid(option.size() + 1);
        }
    }
    return {};
}

record::Recorder* Program::Recorder() {
    if (!recorder_ && keeping_.keep) {
        // Both run on the windows' thread: place when the record starts and
        // when the pupil changes, tell when a problem comes.
        recorder_ = std::make_unique<record::Recorder>(record::Recorder::Options{
            .place = [this] { return record::CurrentPlace(ClassFolderNow()); },
            .tell = [this](const QString& text) { ui::ShowMessage(home_, text.toStdString()); },
            .retryAfter = keeping_.retryAfter,
            .machine = QSysInfo::machineHostName().toStdString(),
            .journalFolder = keeping_.journalFolder});
    }
    return recorder_.get();
}

void Program::Told::Started(levels::Window window, std::uint8_t level, levels::Mode mode,
                            const std::string& statement) {
    program_.Recorder()->Started(window, level, mode, statement);
}

void Program::Told::Validated(levels::Window window, std::size_t row, const levels::Typed& typed,
                              const toolkit::Verdict& verdict, const help::Explanation* why) {
    program_.Recorder()->Validated(window, row, typed, verdict, why);
}

void Program::Told::RowShown(levels::Window window, std::size_t row, const levels::Typed& shown) {
    program_.Recorder()->RowShown(window, row, shown);
}

void Program::Told::Ended(levels::Window window, levels::Ending ending) {
    program_.Recorder()->Ended(window, ending);
}

Program::Program(RecordOptions keeping)
    : classFolderGiven_(keeping.classFolder),
      keeping_(std::move(keeping)),
      home_({.showLevelWindow = [this](levels::Window window) { WindowOf(window).Show(); },
             .printWorksheet = [this] { Worksheet().Show(); },
             .showOwnReport = [this] { OwnReport().Show(); },
             .changePupil = [this] { Pupil().Show(); },
             .writeClassReport = [this] { ClassReport().Show(); },
             .chooseClassFolder = [this] { ClassFolder().Show(); },
             .leaving = [this] { SayWhatIsKept(); }}),
      binomial_(home_.State(), HandOff()),
      twoProducts_(home_.State(), HandOff()),
      productAndTerms_(home_.State(), HandOff()),
      differenceOfSquares_(home_.State(), HandOff()) {}

Program::~Program() = default;

levels::LevelScreen::HandOff Program::HandOff() {
    return {.launch = [this] { home_.Launch(); },
            .goHome = [this] { home_.Show(); },
            .events = keeping_.keep ? &told_ : nullptr};
}

levels::LevelScreen& Program::WindowOf(levels::Window window) {
    switch (window) {
        case levels::Window::Binomial:
            return binomial_;
        case levels::Window::TwoProducts:
            return twoProducts_;
        case levels::Window::ProductAndTerms:
            return productAndTerms_;
        case levels::Window::DifferenceOfSquares:
            break;
    }
    return differenceOfSquares_;
}

QString Program::ClassFolderNow() const {
    return classFolderGiven_;
}

// Work that the record could not take yet is not lost on leaving; the pupil
// hears where it waits. A recorder not made yet was told nothing.
void Program::SayWhatIsKept() {
    if (!recorder_) {
        return;
    }
    if (const QString said = recorder_->OnLeaving(); !said.isEmpty()) {
        ui::ShowMessage(home_, said.toStdString());
    }
}

void Program::StartRecord() {
    if (record::Recorder* recorder = Recorder()) {
        recorder->Start();
    }
}

QString Program::RecordPath() const {
    const QString path = recorder_ ? recorder_->Path() : QString();
    return path.isEmpty() ? record::CurrentPlace(ClassFolderNow()).Path() : path;
}

record::OwnReportWindow& Program::OwnReport() {
    if (!ownReport_) {
        ownReport_ = std::make_unique<record::OwnReportWindow>([this] { return RecordPath(); });
    }
    return *ownReport_;
}

record::PupilDialog& Program::Pupil() {
    if (!pupil_) {
        pupil_ = std::make_unique<record::PupilDialog>([this](const QString& name) {
            record::RememberPupil(name);
            if (record::Recorder* recorder = Recorder()) {
                recorder->ChangePupil();
            }
        });
    }
    pupil_->SetName(record::PupilName());
    return *pupil_;
}

record::ClassFolderDialog& Program::ClassFolder() {
    if (!classFolder_) {
        classFolder_ = std::make_unique<record::ClassFolderDialog>([this](const QString& folder) {
            record::SetClassFolder(folder);
            // The teacher's choice wins, for this run too, over the command line's.
            classFolderGiven_ = folder;
            if (record::Recorder* recorder = Recorder()) {
                recorder->ChangePupil();
            }
        });
    }
    const QString given = ClassFolderNow();
    classFolder_->SetFolder(given.isEmpty() ? record::ClassFolder() : given);
    return *classFolder_;
}

record::ClassReportDialog& Program::ClassReport() {
    if (!classReport_) {
        classReport_ = std::make_unique<record::ClassReportDialog>();
    }
    const QString given = ClassFolderNow();
    classReport_->SetFolder(given.isEmpty() ? record::ClassFolder() : given);
    return *classReport_;
}

fiche::WorksheetDialog& Program::Worksheet() {
    if (!worksheet_) {
        worksheet_ = std::make_unique<fiche::WorksheetDialog>();
    }
    return *worksheet_;
}

}  // namespace app
