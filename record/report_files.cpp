#include "record/report_files.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <array>

#include "record/bar_chart.h"
#include "ui/fonts.h"
#include "ui/saved_file.h"
#include "ui/text.h"

namespace record {
namespace {

// Millimetres, until they reach the painter.
constexpr double Margin = 12;
constexpr double FooterBand = 7;
constexpr double RowHeight = 6.2;
constexpr double ChartHeight = 72;

const QColor Ink = Qt::black;
const QColor Pale = QColor(0x55, 0x55, 0x55);
const QColor Stripe = QColor(0xf0, 0xf3, 0xf7);
const QColor Alarm = QColor(0x8b, 0x00, 0x00);

// The table's columns: their titles and widths, the last taking what is left.
struct Column {
    QString title;
    double width;
};

std::vector<Column> Columns() {
    std::vector<Column> columns = {{QStringLiteral("Élève"), 48}, {QStringLiteral("Réussis"), 16}};
    for (int level = levels::FirstLevel; level <= levels::LastLevel; ++level) {
        columns.push_back({QStringLiteral("N%1").arg(level), 10});
    }
    columns.push_back({QStringLiteral("1er coup"), 17});
    columns.push_back({QStringLiteral("Temps"), 17});
    columns.push_back({QStringLiteral("Croiss."), 15});
    columns.push_back({QStringLiteral("Message le plus fréquent"), 0});
    return columns;
}

QStringList CellsOf(const Summary& pupil) {
    QStringList cells = {ui::FromUtf8(pupil.pupil), QString::number(pupil.Solved())};
    for (const LevelSummary& level : pupil.levels) {
        cells << QString::number(level.solved);
    }
    const std::string rate = Percent(pupil.AllRows());
    cells << (rate.empty() ? QString() : ui::FromUtf8(rate) + QStringLiteral(" %"))
          << ui::FromUtf8(Duration(pupil.Spent()))
          << (pupil.increasingLevel ? QString::number(pupil.increasingLevel) : QString())
          << (pupil.messages.empty() ? QString() : ui::FromUtf8(pupil.messages.front().text));
    return cells;
}

// The class per level: the exercises solved, and the rows right at the first try.
BarChart ClassChart(const ClassReport& report) {
    BarChart chart{.labels = {},
                   .values = {},
                   .valuesCaption = QStringLiteral("Exercices réussis par la classe"),
                   .rates = {},
                   .ratesCaption = QStringLiteral("Lignes justes du premier coup")};
    for (std::size_t level = 0; level < levels::LevelCount; ++level) {
        int solved = 0;
        RowRate rows;
        for (const Summary& pupil : report.pupils) {
            solved += pupil.levels[level].solved;
            rows.tried += pupil.levels[level].AllRows().tried;
            rows.firstRight += pupil.levels[level].AllRows().firstRight;
        }
        chart.labels << QStringLiteral("Niveau %1").arg(level + 1);
        chart.values.push_back(solved);
        chart.rates.push_back(rows.tried ? std::optional(100.0 * rows.firstRight / rows.tried)
                                         : std::nullopt);
    }
    return chart;
}

class ReportPainter {
  public:
    ReportPainter(QPdfWriter& writer, const ClassReport& report)
        : writer_(writer),
          report_(report),
          perMm_(writer.resolution() / 25.4),
          width_(writer.width() / perMm_),
          height_(writer.height() / perMm_ - FooterBand),
          columns_(Columns()) {
        double used = 0;
        for (const Column& column : columns_) {
            used += column.width;
        }
        columns_.back().width = width_ - used;
    }

    bool Draw() {
        if (!painter_.begin(&writer_)) {
            return false;
        }
        // Pages first, so that each footer can say how many there are.
        std::vector<std::pair<std::size_t, std::size_t>> pages;
        const double firstTop = 22 + ChartHeight + 6;
        const std::size_t lines = report_.pupils.size() + report_.leftOut.size();
        std::size_t next = 0;
        double top = firstTop;
        do {
            const auto fit =
                static_cast<std::size_t>(std::max(1.0, (height_ - top) / RowHeight - 1));
            const std::size_t last = std::min(lines, next + fit);
            pages.emplace_back(next, last);
            next = last;
            top = 10;
        } while (next < lines);
        for (std::size_t page = 0; page < pages.size(); ++page) {
            if (page > 0) {
                writer_.newPage();
            }
            double tableTop = 10;
            if (page == 0) {
                DrawHeading();
                DrawBarChart(painter_, Area(0, 22, width_, ChartHeight), ClassChart(report_),
                             Comic(8.5));
                tableTop = firstTop;
            }
            DrawTable(tableTop, pages[page].first, pages[page].second);
            DrawFooter(page + 1, pages.size());
        }
        return painter_.end();
    }

  private:
    void DrawHeading() {
        const QString folder = QFileInfo(ui::FromUtf8(report_.folder)).fileName();
        Text(QStringLiteral("Bilan de la classe : ") + folder, Comic(16, true), 0, 8, width_);
        Time first = 0;
        Time last = 0;
        for (const Summary& pupil : report_.pupils) {
            if (pupil.first && (!first || pupil.first < first)) {
                first = pupil.first;
            }
            last = std::max(last, pupil.last);
        }
        const int count = int(report_.pupils.size());
        QString about = QStringLiteral("%1 élève%2")
                            .arg(count)
                            .arg(count > 1 ? QStringLiteral("s") : QString());
        if (first) {
            about += QStringLiteral(" ; travail du %1 au %2").arg(Day(first), Day(last));
        } else {
            about += QStringLiteral(" ; aucun exercice");
        }
        about += report_.sinceText.empty()
                     ? QStringLiteral(" (tout le travail enregistré)")
                     : QStringLiteral(" (depuis le %1)")
                           .arg(QDate::fromString(ui::FromUtf8(report_.sinceText), Qt::ISODate)
                                    .toString(QStringLiteral("dd/MM/yyyy")));
        if (const auto files = qsizetype(report_.leftOut.size()); files > 0) {
            about += QStringLiteral(" ; %1 fichier%2 laissé%2 de côté, en fin de tableau")
                         .arg(files)
                         .arg(files > 1 ? QStringLiteral("s") : QString());
        }
        Text(about, Comic(10), 0, 14.5, width_, Pale);
    }

    static QString Day(Time time) {
        return QDateTime::fromMSecsSinceEpoch(time).toString(QStringLiteral("dd/MM/yyyy"));
    }

    void DrawTable(double top, std::size_t from, std::size_t to) {
        const QFont head = Comic(8.5, true);
        const QFont body = Comic(8.5);
        double left = 0;
        for (const Column& column : columns_) {
            Text(column.title, head, left + 1, top + RowHeight - 1.8, column.width - 2);
            left += column.width;
        }
        painter_.setPen(QPen(Pale, Device(0.3)));
        painter_.drawLine(QPointF(0, Device(top + RowHeight)),
                          QPointF(Device(width_), Device(top + RowHeight)));
        for (std::size_t i = from; i < to; ++i) {
            const double rowTop = top + RowHeight * double(i - from + 1);
            if ((i - from) % 2 == 1) {
                painter_.fillRect(Area(0, rowTop, width_, RowHeight), Stripe);
            }
            const double baseline = rowTop + RowHeight - 1.8;
            if (i >= report_.pupils.size()) {
                DrawLeftOut(report_.leftOut[i - report_.pupils.size()], body, baseline);
                continue;
            }
            const QStringList cells = CellsOf(report_.pupils[i]);
            left = 0;
            for (qsizetype c = 0; c < cells.size(); ++c) {
                Text(cells[c], body, left + 1, baseline, columns_[std::size_t(c)].width - 2);
                left += columns_[std::size_t(c)].width;
            }
        }
    }

    // The file's name where a pupil's goes, and why it is left out across
    // the figures' columns.
    void DrawLeftOut(const LeftOut& file, const QFont& font, double baseline) {
        const double nameWidth = columns_.front().width;
        Text(ui::FromUtf8(file.file), font, 1, baseline, nameWidth - 2);
        Text(ui::FromUtf8(file.reason), font, nameWidth + 1, baseline, width_ - nameWidth - 2,
             Alarm);
    }

    void DrawFooter(std::size_t page, std::size_t pages) {
        const QFont font = Comic(7.5);
        const double baseline = height_ + FooterBand - 1;
        Text(QStringLiteral("ZORBELIN · bilan de la classe · ") + ui::FromUtf8(report_.folder),
             font, 0, baseline, width_ * 0.75, Pale);
        const QString number = QStringLiteral("page %1 / %2").arg(page).arg(pages);
        const double width = TextWidth(number, font);
        Text(number, font, width_ - width, baseline, width, Pale);
    }

    QRectF Area(double left, double top, double width, double height) const {
        return {Device(left), Device(top), Device(width), Device(height)};
    }

    QFont Comic(double points, bool bold = false) const {
        QFont font = ui::Font(ui::ComicSans, qRound(points * 25.4 / 72 * perMm_));
        font.setBold(bold);
        return font;
    }

    double Device(double mm) const { return mm * perMm_; }

    double TextWidth(const QString& text, const QFont& font) const {
        return QFontMetricsF(font, painter_.device()).horizontalAdvance(text) / perMm_;
    }

    // A line of text on its baseline, cut short where it would run past its width.
    void Text(const QString& text, const QFont& font, double left, double baseline, double width,
              const QColor& colour = Ink) {
        const QString shown =
            QFontMetricsF(font, painter_.device()).elidedText(text, Qt::ElideRight, Device(width));
        painter_.setFont(font);
        painter_.setPen(colour);
        painter_.drawText(QPointF(Device(left), Device(baseline)), shown);
    }

    QPdfWriter& writer_;
    const ClassReport& report_;
    double perMm_;
    double width_;
    double height_;  // above the footer band
    std::vector<Column> columns_;
    QPainter painter_;
};

}  // namespace

std::optional<QString> WriteReport(const ClassReport& report, ReportFormat format,
                                   const QString& path) {
    const ui::FileNaming naming{.what = "le bilan", .example = "bilan.pdf"};
    if (format == ReportFormat::Csv) {
        return ui::SaveWhole(path, naming, [&](QIODevice& file) {
            const std::string csv = Csv(report);
            return file.write(csv.data(), qint64(csv.size())) == qint64(csv.size());
        });
    }
    return ui::SaveWhole(path, naming, [&](QIODevice& file) {
        ui::InstallFontSubstitutes();
        QPdfWriter writer(&file);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                         QMarginsF(Margin, Margin, Margin, Margin),
                                         QPageLayout::Millimeter));
        writer.setTitle(QStringLiteral("Bilan de la classe"));
        writer.setCreator(QStringLiteral("ZORBELIN"));
        return ReportPainter(writer, report).Draw();
    });
}

}  // namespace record
