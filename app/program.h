#pragma once
// The program as it runs: the application set up, then its windows created in
// order and handed what each reaches of the others. main.cpp, the tests and
// the captures all make it here, so that what they drive is what pupils get.

#include <QString>
#include <chrono>
#include <memory>
#include <string>

#include "accueil/home_window.h"
#include "levels/catalogue.h"
#include "levels/exercise_events.h"
#include "niv1/window.h"
#include "niv2/window.h"
#include "niv3/window.h"
#include "niv4/window.h"

class QCoreApplication;

namespace fiche {
class WorksheetDialog;
}

namespace record {
class Recorder;
class OwnReportWindow;
class PupilDialog;
class ClassFolderDialog;
class ClassReportDialog;
}  // namespace record

namespace app {

// Qt's own texts in French (standard buttons, context menus, dialogs): with
// the rest of the set-up, or left for ui::InstallQtFrench once the first
// window shows, as main.cpp does; none of them is on it.
enum class QtFrench { Now, Later };

// Names the application, gives it its icon, the French locale and the
// program's fonts, and Qt's own texts in French unless they come later. Once
// per run, before the first window.
void SetUpApplication(QCoreApplication& application, QtFrench qtFrench = QtFrench::Now);

// The class folder of "zorbelin --classe DOSSIER" (or --classe=DOSSIER);
// empty when not given.
QString ClassFolderArgument(const QStringList& arguments);

// The pupil's record: kept or not (tests of other things keep none), the
// class folder given on the command line, which wins over the settings', how
// long a record that cannot be written waits before it is tried again (the
// wait doubles, up to a minute), and where this computer keeps what the
// record does not have yet (empty: the user's state folder).
struct RecordOptions {
    bool keep = true;
    QString classFolder = {};
    std::chrono::milliseconds retryAfter = std::chrono::seconds(2);
    std::string journalFolder = {};
};

class Program {
  public:
    // The home window first, which seeds the random source; then the level
    // windows, hidden, in the order of their levels.
    explicit Program(RecordOptions record = {});
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    accueil::HomeWindow& Home() { return home_; }
    levels::LevelScreen& WindowOf(levels::Window window);
    // Made on its first use: pupils who never print pay nothing for it at start.
    fiche::WorksheetDialog& Worksheet();

    // Opens the record on the recorder's own thread: called once the home
    // window shows, so that start-up pays nothing for the database.
    void StartRecord();
    // Null when no record is kept. Made on its first use (the record opening,
    // or a level window telling what happens, whichever comes first), so that
    // its code and its journal's folder are not on the way to the home window.
    record::Recorder* Recorder();
    // The pupil's record file as it is written now.
    QString RecordPath() const;
    // Made on their first use, as the worksheet dialog is.
    record::OwnReportWindow& OwnReport();
    record::PupilDialog& Pupil();
    record::ClassFolderDialog& ClassFolder();
    record::ClassReportDialog& ClassReport();

  private:
    // What the level windows tell the record, passed on to the recorder.
    class Told final : public levels::ExerciseEvents {
      public:
        explicit Told(Program& program) : program_(program) {}
        void Started(levels::Window window, std::uint8_t level, levels::Mode mode,
                     const std::string& statement) override;
        void Validated(levels::Window window, std::size_t row, const levels::Typed& typed,
                       const toolkit::Verdict& verdict, const help::Explanation* why) override;
        void RowShown(levels::Window window, std::size_t row, const levels::Typed& shown) override;
        void Ended(levels::Window window, levels::Ending ending) override;

      private:
        Program& program_;
    };

    levels::LevelScreen::HandOff HandOff();
    void SayWhatIsKept();
    QString ClassFolderNow() const;

    QString classFolderGiven_;  // the command line's, or the dialog's of this run
    const RecordOptions keeping_;
    // Before the windows, which tell it what happens, and gone after them.
    std::unique_ptr<record::Recorder> recorder_;
    Told told_{*this};
    accueil::HomeWindow home_;
    niv1::BinomialWindow binomial_;
    niv2::TwoProductsWindow twoProducts_;
    niv3::ProductAndTermsWindow productAndTerms_;
    niv4::DifferenceOfSquaresWindow differenceOfSquares_;
    std::unique_ptr<fiche::WorksheetDialog> worksheet_;
    std::unique_ptr<record::OwnReportWindow> ownReport_;
    std::unique_ptr<record::PupilDialog> pupil_;
    std::unique_ptr<record::ClassFolderDialog> classFolder_;
    std::unique_ptr<record::ClassReportDialog> classReport_;
};

}  // namespace app
