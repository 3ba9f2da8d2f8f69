#include "record/own_report_window.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QShortcut>
#include <QStyleOptionFocusRect>
#include <QTableWidget>
#include <chrono>
#include <variant>

#include "record/bar_chart.h"
#include "record/class_report.h"
#include "record/row_text.h"
#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/text.h"

namespace record {

// A chart of the window: drawn as the class report draws its own, taken by
// Tab, and read by a screen reader as a chart whose description says every
// figure it shows.
class ChartView final : public QWidget {
  public:
    ChartView(QWidget* parent, const char* name, const QString& accessibleName) : QWidget(parent) {
        InstallAccessibility();
        setObjectName(QLatin1String(name));
        setAccessibleName(accessibleName);
        setFocusPolicy(Qt::StrongFocus);
    }

    void Show(const BarChart& chart, const QString& description) {
        chart_ = chart;
        setAccessibleDescription(description);
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        if (hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
        }
        if (!chart_.labels.isEmpty()) {
            DrawBarChart(painter, QRectF(rect()).adjusted(2, 2, -2, -2), chart_, font());
        }
    }

  private:
    static QAccessibleInterface* AsChart(const QString&, QObject* object) {
        auto* chart = dynamic_cast<ChartView*>(object);
        return chart ? new QAccessibleWidget(chart, QAccessible::Chart) : nullptr;
    }
    static void InstallAccessibility() {
        static const bool installed = [] {
            QAccessible::installFactory(AsChart);
            return true;
        }();
        Q_UNUSED(installed);
    }

    BarChart chart_;
};

namespace {

constexpr int LevelColumn = 0;
constexpr int SolvedColumn = 1;
constexpr int PlayedColumn = 2;
constexpr int FirstRowColumn = 3;
constexpr int SpentColumn = FirstRowColumn + int(MostRows);

constexpr int KindColumn = 0;
constexpr int TimesColumn = 1;
constexpr int WrittenColumn = 2;
constexpr int RightColumn = 3;
constexpr int TrendColumn = 4;
// The widths of the mistakes' columns but the last, which takes the rest.
constexpr std::array<int, 4> MistakeWidths = {322, 52, 226, 226};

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

QTableWidgetItem* Cell(const QString& text, const QString& hint = {},
                       Qt::Alignment alignment = Qt::AlignCenter) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment);
    item->setToolTip(hint);
    return item;
}

// A table read, never edited: a row a line of figures.
QTableWidget* AddTable(ui::Form& form, const char* name, ui::Bounds at, int rows,
                       const QStringList& titles, const QString& accessibleName) {
    auto* table = new QTableWidget(rows, int(titles.size()), &form);
    table->setObjectName(QLatin1String(name));
    table->setGeometry(at.left, at.top, at.width, at.height);
    table->setAccessibleName(accessibleName);
    table->setHorizontalHeaderLabels(titles);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Tab goes on to the next part of the window; the arrows go from cell to cell.
    table->setTabKeyNavigation(false);
    return table;
}

QString DayText(int day) {
    return QDate(day / 10000, day / 100 % 100, day % 100).toString(QStringLiteral("dd/MM"));
}

// The last sittings: the exercises solved in each, and its rows right at the
// first try.
std::pair<BarChart, QString> SittingsChart(const std::vector<SittingSummary>& sittings) {
    BarChart chart{.labels = {},
                   .values = {},
                   .valuesCaption = QStringLiteral("Exercices réussis"),
                   .rates = {},
                   .ratesCaption = QStringLiteral("Lignes justes du premier coup")};
    QStringList said;
    for (const SittingSummary& sitting : sittings) {
        const QDateTime started = QDateTime::fromMSecsSinceEpoch(sitting.started);
        chart.labels << started.toString(QStringLiteral("dd/MM\nHH:mm"));
        chart.values.push_back(sitting.solved);
        const std::optional<double> rate =
            sitting.rows.tried ? std::optional(100.0 * sitting.rows.firstRight / sitting.rows.tried)
                               : std::nullopt;
        chart.rates.push_back(rate);
        said << QStringLiteral("%1 : %2 réussi%3, %4 des lignes justes du premier coup")
                    .arg(started.toString(QStringLiteral("dd/MM à HH:mm")))
                    .arg(sitting.solved)
                    .arg(sitting.solved > 1 ? QStringLiteral("s") : QString())
                    .arg(rate ? QStringLiteral("%1 %").arg(qRound(*rate)) : QStringLiteral("—"));
    }
    return {chart, said.join(QStringLiteral(" ; "))};
}

// Day by day: the exercises solved, and the rows refused per exercise played.
std::pair<BarChart, QString> DaysChart(const std::vector<DaySummary>& days) {
    BarChart chart{.labels = {},
                   .values = {},
                   .valuesCaption = QStringLiteral("Exercices réussis"),
                   .rates = {},
                   .ratesCaption = QStringLiteral("Erreurs par exercice"),
                   .ratesTop = 1,
                   .ratesUnit = {}};
    QStringList said;
    double largest = 0;
    for (const DaySummary& day : days) {
        chart.labels << DayText(day.day);
        chart.values.push_back(day.solved);
        const double perExercise = day.played ? double(day.refused) / day.played : 0;
        largest = std::max(largest, perExercise);
        chart.rates.push_back(perExercise);
        said << QStringLiteral("%1 : %2 réussi%3, %4 erreur%5 par exercice")
                    .arg(DayText(day.day))
                    .arg(day.solved)
                    .arg(day.solved > 1 ? QStringLiteral("s") : QString())
                    .arg(ChartNumber(std::round(perExercise * 10) / 10))
                    .arg(perExercise >= 2 ? QStringLiteral("s") : QString());
    }
    chart.ratesTop = LineTop(largest);
    return {chart, said.join(QStringLiteral(" ; "))};
}

}  // namespace

QString SpentText(Time spent) {
    return ui::FromUtf8(Duration(spent));
}

QString TrendText(Trend trend) {
    switch (trend) {
        case Trend::Rarer:
            return QStringLiteral("plus rare qu'avant");
        case Trend::AsOften:
            return QStringLiteral("aussi souvent qu'avant");
        case Trend::MoreOften:
            return QStringLiteral("plus souvent qu'avant");
        case Trend::TooSoon:
            break;
    }
    return QStringLiteral("trop tôt pour le dire");
}

OwnReportWindow::OwnReportWindow(std::function<QString()> recordPath)
    : ui::Form("fmBilan", {120, 30, 1010, 760}, QStringLiteral("ZORBELIN Mon bilan")),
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
                                    .at = {16, 10, 962, 28},
                                    .text = QStringLiteral("Mon bilan"),
                                    .font = headingFont});
    totals_ = ui::AddLabel(*this, {.name = "Label2", .at = {16, 42, 962, 22}});

    QStringList titles = {QStringLiteral("Niveau"), QStringLiteral("Réussis"),
                          QStringLiteral("Joués")};
    for (std::size_t row = 0; row < MostRows; ++row) {
        titles << QStringLiteral("Ligne %1").arg(row + 1);
    }
    titles << QStringLiteral("Temps");
    levels_ = AddTable(*this, "Grid1", {16, 70, 560, 240}, int(levels::LevelCount), titles,
                       QStringLiteral("Par niveau"));
    levels_->horizontalHeaderItem(FirstRowColumn)
        ->setToolTip(QStringLiteral("Les lignes justes du premier coup"));
    levels_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    SetTabOrder(0, levels_);

    ui::AddLabel(*this, {.name = "Label3",
                         .at = {592, 70, 386, 20},
                         .text = QStringLiteral("Les messages les plus fréquents :")});
    messages_ = ui::AddLabel(*this, {.name = "Label4", .at = {592, 92, 386, 218}});
    messages_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    messages_->setWordWrap(true);

    ui::AddLabel(*this,
                 {.name = "Label6",
                  .at = {16, 318, 962, 20},
                  .text = QStringLiteral("Mes erreurs les plus fréquentes, sur mes dernières "
                                         "séances :")});
    mistakes_ = AddTable(
        *this, "Grid2", {16, 340, 962, 180}, 0,
        {QStringLiteral("Erreur"), QStringLiteral("Fois"), QStringLiteral("Ce que j'ai écrit"),
         QStringLiteral("La ligne juste"), QStringLiteral("Tendance")},
        QStringLiteral("Mes erreurs les plus fréquentes"));
    for (std::size_t column = 0; column < MistakeWidths.size(); ++column) {
        mistakes_->setColumnWidth(int(column), MistakeWidths[column]);
    }
    mistakes_->horizontalHeader()->setStretchLastSection(true);
    mistakes_->setWordWrap(true);
    mistakes_->setTextElideMode(Qt::ElideRight);
    SetTabOrder(1, mistakes_);

    ui::AddLabel(*this, {.name = "Label5",
                         .at = {16, 528, 473, 20},
                         .text = QStringLiteral("Les dernières séances :")});
    sittings_ = new ChartView(this, "Chart1", QStringLiteral("Les dernières séances"));
    sittings_->setGeometry(16, 550, 473, 126);
    SetTabOrder(2, sittings_);
    ui::AddLabel(
        *this,
        {.name = "Label7", .at = {505, 528, 473, 20}, .text = QStringLiteral("Jour par jour :")});
    days_ = new ChartView(this, "Chart2", QStringLiteral("Jour par jour"));
    days_->setGeometry(505, 550, 473, 126);
    SetTabOrder(3, days_);
    ui::AddButton(*this,
                  {.name = "Button1",
                   .at = {889, 684, 89, 33},
                   .text = QStringLiteral("Fermer"),
                   .tabOrder = 4},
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
    ShowMistakes(summary.recentMistakes);
    const auto [sittings, sittingsSaid] = SittingsChart(summary.sittings);
    sittings_->Show(sittings, sittingsSaid);
    const auto [days, daysSaid] = DaysChart(summary.days);
    days_->Show(days, daysSaid);
}

void OwnReportWindow::ShowMistakes(const std::vector<RecentMistake>& mistakes) {
    mistakes_->clearSpans();
    if (mistakes.empty()) {
        mistakes_->setRowCount(1);
        mistakes_->setSpan(0, 0, 1, mistakes_->columnCount());
        mistakes_->setItem(
            0, 0, Cell(QStringLiteral("Aucune erreur que ZORBELIN sait nommer : bravo !")));
        return;
    }
    mistakes_->setRowCount(int(mistakes.size()));
    const auto left = Qt::AlignLeft | Qt::AlignVCenter;
    for (std::size_t i = 0; i < mistakes.size(); ++i) {
        const RecentMistake& mistake = mistakes[i];
        const int row = int(i);
        const QString written = ui::FromUtf8(RowText(mistake.example, mistake.example.typed));
        QString right = mistake.right ? ui::FromUtf8(RowText(mistake.example, *mistake.right))
                                      : QStringLiteral("pas encore trouvée");
        if (mistake.rightShown) {
            right += QStringLiteral(" (Voir la ligne)");
        }
        const QString where = QStringLiteral("Niveau %1, ligne %2 : %3")
                                  .arg(mistake.example.level)
                                  .arg(mistake.example.row + 1)
                                  .arg(ui::FromUtf8(mistake.example.statement));
        const QString name = ui::FromUtf8(MistakeName(mistake.id));
        mistakes_->setItem(row, KindColumn, Cell(name, name, left));
        mistakes_->setItem(row, TimesColumn, Cell(QString::number(mistake.Times())));
        mistakes_->setItem(row, WrittenColumn, Cell(written, where, left));
        mistakes_->setItem(row, RightColumn, Cell(right, where, left));
        mistakes_->setItem(row, TrendColumn, Cell(TrendText(mistake.trend), {}, left));
    }
}

void OwnReportWindow::ShowNothing(const QString& why) {
    totals_->setText(why);
    levels_->clearContents();
    messages_->clear();
    mistakes_->clearSpans();
    mistakes_->setRowCount(0);
    sittings_->Show({}, {});
    days_->Show({}, {});
}

}  // namespace record
