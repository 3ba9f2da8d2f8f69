#include "record/own_report_window.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QShortcut>
#include <QTableWidget>
#include <chrono>
#include <variant>

#include "record/bar_chart.h"
#include "record/class_report.h"
#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/text.h"

namespace record {

// The last sittings: the exercises solved in each, and its rows right at
// the first try.
class SittingsChart final : public QWidget {
  public:
    explicit SittingsChart(QWidget* parent) : QWidget(parent) {}

    void Show(const std::vector<SittingSummary>& sittings) {
        chart_ = {.labels = {},
                  .values = {},
                  .valuesCaption = QStringLiteral("Exercices réussis"),
                  .rates = {},
                  .ratesCaption = QStringLiteral("Lignes justes du premier coup")};
        for (const SittingSummary& sitting : sittings) {
            chart_.labels << QDateTime::fromMSecsSinceEpoch(sitting.started)
                                 .toString(QStringLiteral("dd/MM\nHH:mm"));
            chart_.values.push_back(sitting.solved);
            chart_.rates.push_back(
                sitting.rows.tried
                    ? std::optional(100.0 * sitting.rows.firstRight / sitting.rows.tried)
                    : std::nullopt);
        }
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        if (chart_.labels.isEmpty()) {
            return;
        }
        QPainter painter(this);
        DrawBarChart(painter, QRectF(rect()), chart_, font());
    }

  private:
    BarChart chart_;
};

namespace {

constexpr int LevelColumn = 0;
constexpr int SolvedColumn = 1;
constexpr int PlayedColumn = 2;
constexpr int FirstRowColumn = 3;
constexpr int SpentColumn = FirstRowColumn + int(MostRows);

// Most records are read in a few milliseconds: shown as the window opens,
// without the busy word flashing first.
constexpr std::chrono::milliseconds QuickRead(50);

const QString NothingYet = QStringLiteral("Aucun exercice n'est encore enregistré.");

// The summary of the record at path, or the words that say why there is none.
std::variant<Summary, std::string> ReadOwnRecord(const QString& path) {
    if (path.isEmpty()) {
        return NothingYet.toStdString();
    }
    std::variant<Summary, std::string> read = ReadSummary(path.toStdString());
    // No record yet is no fault: the pupil has not played.
    if (std::holds_alternative<std::string>(read) && !QFileInfo::exists(path)) {
        return NothingYet.toStdString();
    }
    return read;
}

QString RateText(const RowRate& rate) {
    return rate.tried ? QStringLiteral("%1 %").arg(qRound(100.0 * rate.firstRight / rate.tried))
                      : QString();
}

QTableWidgetItem* Cell(const QString& text, const QString& hint = {}) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    item->setToolTip(hint);
    return item;
}

}  // namespace

QString SpentText(Time spent) {
    return ui::FromUtf8(Duration(spent));
}

OwnReportWindow::OwnReportWindow(std::function<QString()> recordPath)
    : ui::Form("fmBilan", {180, 40, 780, 760}, QStringLiteral("ZORBELIN Mon bilan")),
      recordPath_(std::move(recordPath)),
      reading_([this](std::variant<Summary, std::string> read) {
          if (const auto* summary = std::get_if<Summary>(&read)) {
              ShowSummary(*summary);
              return;
          }
          ShowNothing(ui::FromUtf8(std::get<std::string>(read)));
      }) {
    QFont headingFont = ui::Font(ui::ComicSans, 19);
    headingFont.setBold(true);
    heading_ = ui::AddLabel(*this, {.name = "Label1",
                                    .at = {16, 10, 730, 28},
                                    .text = QStringLiteral("Mon bilan"),
                                    .font = headingFont});
    totals_ = ui::AddLabel(*this, {.name = "Label2", .at = {16, 42, 730, 22}});

    levels_ = new QTableWidget(int(levels::LevelCount), SpentColumn + 1, this);
    levels_->setObjectName(QStringLiteral("Grid1"));
    levels_->setGeometry(16, 70, 730, 302);
    levels_->setAccessibleName(QStringLiteral("Par niveau"));
    QStringList titles = {QStringLiteral("Niveau"), QStringLiteral("Réussis"),
                          QStringLiteral("Joués")};
    for (std::size_t row = 0; row < MostRows; ++row) {
        titles << QStringLiteral("Ligne %1").arg(row + 1);
    }
    titles << QStringLiteral("Temps");
    levels_->setHorizontalHeaderLabels(titles);
    levels_->horizontalHeaderItem(FirstRowColumn)
        ->setToolTip(QStringLiteral("Les lignes justes du premier coup"));
    levels_->verticalHeader()->hide();
    levels_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    levels_->setSelectionMode(QAbstractItemView::NoSelection);
    levels_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    levels_->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    SetTabOrder(0, levels_);

    ui::AddLabel(*this, {.name = "Label3",
                         .at = {16, 380, 730, 20},
                         .text = QStringLiteral("Les messages les plus fréquents :")});
    messages_ = ui::AddLabel(*this, {.name = "Label4", .at = {16, 402, 730, 100}});
    messages_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    ui::AddLabel(*this, {.name = "Label5",
                         .at = {16, 506, 730, 20},
                         .text = QStringLiteral("Les dernières séances :")});
    chart_ = new SittingsChart(this);
    chart_->setObjectName(QStringLiteral("Chart1"));
    chart_->setGeometry(16, 528, 730, 148);
    ui::AddButton(*this,
                  {.name = "Button1",
                   .at = {657, 684, 89, 33},
                   .text = QStringLiteral("Fermer"),
                   .tabOrder = 1},
                  [this] { close(); });
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, [this] { close(); });
}

void OwnReportWindow::OnShowing() {
    const QString path = recordPath_ ? recordPath_() : QString();
    // Nothing of the last opening stays on screen: it may be another pupil's.
    heading_->setText(QStringLiteral("Mon bilan"));
    ShowNothing(QStringLiteral("Lecture du bilan…"));
    reading_.Start([path] { return ReadOwnRecord(path); }, QuickRead);
}

void OwnReportWindow::ShowSummary(const Summary& summary) {
    heading_->setText(QStringLiteral("Bilan de ") + ui::FromUtf8(summary.pupil));
    if (summary.Played() == 0) {
        ShowNothing(NothingYet);
        return;
    }
    const RowRate all = summary.AllRows();
    totals_->setText(
        QStringLiteral("%1 exercice%2 réussi%2 sur %3 ; %4 des lignes justes du "
                       "premier coup ; %5 d'entraînement.")
            .arg(summary.Solved())
            .arg(summary.Solved() > 1 ? QStringLiteral("s") : QString())
            .arg(summary.Played())
            .arg(all.tried ? RateText(all) : QStringLiteral("aucune"), SpentText(summary.Spent())));
    for (std::size_t level = 0; level < levels::LevelCount; ++level) {
        const LevelSummary& figures = summary.levels[level];
        const int row = int(level);
        levels_->setItem(row, LevelColumn, Cell(QString::number(level + 1)));
        levels_->setItem(row, SolvedColumn, Cell(QString::number(figures.solved)));
        levels_->setItem(row, PlayedColumn, Cell(QString::number(figures.played)));
        const std::size_t rows =
            levels::RowCount(*levels::WindowOf(std::uint8_t(level + levels::FirstLevel)));
        for (std::size_t r = 0; r < MostRows; ++r) {
            const RowRate& rate = figures.rows[r];
            levels_->setItem(
                row, FirstRowColumn + int(r),
                r < rows ? Cell(RateText(rate),
                                QStringLiteral("%1 sur %2").arg(rate.firstRight).arg(rate.tried))
                         : Cell(QString()));
        }
        levels_->setItem(row, SpentColumn,
                         Cell(figures.played ? SpentText(figures.spent) : QString()));
    }
    QStringList lines;
    for (const MessageCount& message : summary.messages) {
        lines << QStringLiteral("%1 × %2").arg(message.count).arg(ui::FromUtf8(message.text));
    }
    messages_->setText(lines.isEmpty() ? QStringLiteral("Aucun message : tout juste !")
                                       : lines.join(u'\n'));
    chart_->Show(summary.sittings);
}

void OwnReportWindow::ShowNothing(const QString& why) {
    totals_->setText(why);
    levels_->clearContents();
    messages_->clear();
    chart_->Show({});
}

}  // namespace record
