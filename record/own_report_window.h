#pragma once
// "Mon bilan": the pupil's own record, per level (exercises solved, each row
// right at the first try, time spent), the messages met most often, the
// kinds of mistake met most often in the last sittings (each with one of the
// pupil's rows, the row right, and whether it comes less often), and two
// charts: the last sittings, and day by day. Read afresh each time the
// window opens, on a thread of its own: a record that another program holds
// locked keeps the window waiting, never frozen.

#include <QString>
#include <functional>
#include <string>
#include <variant>

#include "record/background_read.h"
#include "record/summary.h"
#include "ui/form.h"

class QLabel;
class QTableWidget;

namespace record {

class ChartView;

class OwnReportWindow : public ui::Form {
  public:
    // recordPath: the record of the pupil at work, asked at each opening.
    explicit OwnReportWindow(std::function<QString()> recordPath);

    // Shows what the summary says; what OnShowing does with the record's.
    void ShowSummary(const Summary& summary);
    // Says why there is nothing to show, in place of the figures.
    void ShowNothing(const QString& why);

    // A read of the record has not come back yet, the latest or an older
    // one; for whoever waits for the window to settle.
    bool Reading() const { return reading_.Running(); }

  protected:
    void OnShowing() override;

  private:
    void ShowMistakes(const std::vector<RecentMistake>& mistakes);

    std::function<QString()> recordPath_;
    QLabel* heading_;
    QLabel* totals_;
    QTableWidget* levels_;
    QLabel* messages_;
    QTableWidget* mistakes_;
    ChartView* sittings_;
    ChartView* days_;
    // Last: its reads end before anything they show into goes.
    BackgroundRead<std::variant<Summary, std::string>> reading_;
};

// The words of a time spent, in the window and the report: "1 h 05", "12 min".
QString SpentText(Time spent);

// Whether a kind comes less often, in words: "plus rare qu'avant".
QString TrendText(Trend trend);

}  // namespace record
