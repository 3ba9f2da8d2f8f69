#pragma once
// "Mon bilan": the pupil's own record, per level (exercises solved, each row
// right at the first try, time spent), the messages met most often, and a
// chart of the last sittings. Read afresh each time the window opens.

#include <QString>
#include <functional>

#include "record/summary.h"
#include "ui/form.h"

class QLabel;
class QTableWidget;

namespace record {

class SittingsChart;

class OwnReportWindow : public ui::Form {
  public:
    // recordPath: the record of the pupil at work, asked at each opening.
    explicit OwnReportWindow(std::function<QString()> recordPath);

    // Shows what the summary says; what OnShowing does with the record's.
    void ShowSummary(const Summary& summary);
    // Says why there is nothing to show, in place of the figures.
    void ShowNothing(const QString& why);

  protected:
    void OnShowing() override;

  private:
    std::function<QString()> recordPath_;
    QLabel* heading_;
    QLabel* totals_;
    QTableWidget* levels_;
    QLabel* messages_;
    SittingsChart* chart_;
};

// The words of a time spent, in the window and the report: "1 h 05", "12 min".
QString SpentText(Time spent);

}  // namespace record
