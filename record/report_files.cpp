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
#include <functional>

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

// The kinds of the class the chart shows, the most met first; the table
// lists them all, numbered as the chart's bars.
constexpr std::size_t KindsCharted = 10;
constexpr std::size_t KindsPerPupil = 3;

std::vector<Column> KindColumns() {
    std::vector<Column> columns = {{QStringLiteral("N°"), 9},
                                   {QStringLiteral("Erreur"), 0},
                                   {QStringLiteral("Élèves"), 14},
                                   {QStringLiteral("Fois"), 13}};
    for (int level = levels::FirstLevel; level <= levels::LastLevel; ++level) {
        columns.push_back({QStringLiteral("N%1").arg(level), 15});
    }
    return columns;
}

// A level's figures of a kind: "2 / 5" (pupils / times), empty for none.
QString PupilsAndTimes(int pupils, int times) {
    return times ? QStringLiteral("%1 / %2").arg(pupils).arg(times) : QString();
}

QStringList KindCells(std::size_t rank, const ClassMistake& kind) {
    QStringList cells = {QString::number(rank + 1), ui::FromUtf8(MistakeName(kind.id)),
                         QString::number(kind.allPupils), QString::number(kind.allTimes)};
    for (std::size_t level = 0; level < kind.times.size(); ++level) {
        cells << PupilsAndTimes(kind.pupils[level], kind.times[level]);
    }
    return cells;
}

std::vector<Column> PupilKindColumns() {
    return {{QStringLiteral("Élève"), 48},
            {QStringLiteral("Erreur la plus fréquente"), 0},
            {QStringLiteral("Deuxième"), 0},
            {QStringLiteral("Troisième"), 0}};
}

QStringList PupilKindCells(const Summary& pupil) {
    QStringList cells = {ui::FromUtf8(pupil.pupil)};
    for (std::size_t i = 0; i < KindsPerPupil; ++i) {
        cells << (i < pupil.mistakes.size()
                      ? QStringLiteral("%1 (%2)")
                            .arg(ui::FromUtf8(MistakeName(pupil.mistakes[i].id)))
                            .arg(pupil.mistakes[i].Times())
                      : QString());
    }
    return cells;
}

// The kinds the class met most: how many times, and the share of the
// pupils who made each; the bars numbered as the table's lines.
BarChart KindsChart(const std::vector<ClassMistake>& kinds, std::size_t pupils) {
    BarChart chart{.labels = {},
                   .values = {},
                   .valuesCaption = QStringLiteral("Erreurs de la classe (fois)"),
                   .rates = {},
                   .ratesCaption = QStringLiteral("Élèves qui l'ont faite")};
    for (std::size_t i = 0; i < std::min(KindsCharted, kinds.size()); ++i) {
        chart.labels << QStringLiteral("n° %1").arg(i + 1);
        chart.values.push_back(kinds[i].allTimes);
        chart.rates.push_back(pupils ? std::optional(100.0 * kinds[i].allPupils / double(pupils))
                                     : std::nullopt);
    }
    return chart;
}

// A character the PDF cannot carry, written visibly as its code point,
// "[U+1F389]": one that no font of this computer draws (it would be an empty
// box), or one beyond the first plane (an emoji), which Qt's PDF writer
// draws but leaves out of the text that a search, a copy or a screen reader
// finds. Characters drawn as nothing on purpose (joiners, accents that
// combine) stay as they are.
QString Drawable(const QString& text, const QFontMetricsF& metrics) {
    QString drawable;
    for (const char32_t c : text.toUcs4()) {
        const bool drawn = metrics.inFontUcs4(c) || QChar::category(c) == QChar::Other_Format ||
                           QChar::category(c) == QChar::Mark_NonSpacing;
        if (drawn && c <= 0xFFFF) {
            drawable += QString::fromUcs4(&c, 1);
            continue;
        }
        drawable += QStringLiteral("[U+%1]").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
    }
    return drawable;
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
        std::vector<std::function<void()>> pages;
        const double firstTop = 22 + ChartHeight + 6;
        const std::size_t lines = report_.pupils.size() + report_.leftOut.size();
        for (const auto& [from, to, top] : Cut(lines, firstTop)) {
            pages.emplace_back([this, from, to, top, first = from == 0] {
                if (first) {
                    DrawHeading();
                    DrawBarChart(painter_, Area(0, 22, width_, ChartHeight), ClassChart(report_),
                                 Comic(8.5));
                }
                DrawTable(top, from, to);
            });
        }
        PlanMistakes(pages);
        for (std::size_t page = 0; page < pages.size(); ++page) {
            if (page > 0) {
                writer_.newPage();
            }
            pages[page]();
            DrawFooter(page + 1, pages.size());
        }
        return painter_.end();
    }

  private:
    // A table of lines cut into pages: each page's lines and where its table
    // starts, the first at firstTop, the others at the top of the page.
    struct TablePage {
        std::size_t from;
        std::size_t to;
        double top;
    };
    std::vector<TablePage> Cut(std::size_t lines, double firstTop) const {
        std::vector<TablePage> pages;
        std::size_t next = 0;
        double top = firstTop;
        do {
            const auto fit =
                static_cast<std::size_t>(std::max(1.0, (height_ - top) / RowHeight - 1));
            const std::size_t last = std::min(lines, next + fit);
            pages.push_back({next, last, top});
            next = last;
            top = 10;
        } while (next < lines);
        return pages;
    }

    // The class's kinds of mistake, from a new page: a chart of the most
    // met, every kind by level, then each pupil's most met kinds.
    void PlanMistakes(std::vector<std::function<void()>>& pages) {
        kinds_ = ClassMistakes(report_);
        const double headed = 10 + 8;
        if (kinds_.empty()) {
            pages.emplace_back([this] {
                Title(QStringLiteral("Les erreurs de la classe"));
                Text(QStringLiteral("Aucune erreur que ZORBELIN sait nommer n'est enregistrée."),
                     Comic(10), 0, 16, width_, Pale);
            });
            return;
        }
        const double kindsTop = headed + ChartHeight + 10;
        for (const auto& [from, to, top] : Cut(kinds_.size(), kindsTop)) {
            pages.emplace_back([this, from, to, top, headed, first = from == 0] {
                if (first) {
                    Title(QStringLiteral("Les erreurs de la classe"));
                    Text(QStringLiteral("Pour chaque erreur que ZORBELIN sait nommer : combien "
                                        "d'élèves l'ont faite et combien de fois, en tout et "
                                        "par niveau (élèves / fois)."),
                         Comic(9), 0, 14.5, width_, Pale);
                    DrawBarChart(painter_, Area(0, headed, width_, ChartHeight),
                                 KindsChart(kinds_, report_.pupils.size()), Comic(8.5));
                }
                DrawLines(KindColumns(), top, from, to,
                          [this](std::size_t i) { return KindCells(i, kinds_[i]); });
            });
        }
        // Each pupil's kinds go on below the last of the class's, or on a
        // page of their own when too few lines would fit there.
        const TablePage last = Cut(kinds_.size(), kindsTop).back();
        const double below = last.top + RowHeight * double(last.to - last.from + 1) + 8;
        const bool onTheSamePage = below + 4 * RowHeight < height_;
        bool first = true;
        for (const auto& [from, to, top] :
             Cut(report_.pupils.size(), (onTheSamePage ? below : 10) + 8)) {
            std::function<void()> draw = [this, from, to, top, first, titleAt = top - 8] {
                if (first) {
                    Title(QStringLiteral("Les erreurs les plus fréquentes de chaque élève"),
                          titleAt);
                }
                DrawLines(PupilKindColumns(), top, from, to,
                          [this](std::size_t i) { return PupilKindCells(report_.pupils[i]); });
            };
            if (first && onTheSamePage) {
                pages.back() = [before = pages.back(), draw] {
                    before();
                    draw();
                };
            } else {
                pages.push_back(draw);
            }
            first = false;
        }
    }

    void Title(const QString& title, double top = 10) {
        Text(title, Comic(14, true), 0, top - 1, width_);
    }

    // Lines from..to of a table whose columns of width 0 share what is left.
    void DrawLines(std::vector<Column> columns, double top, std::size_t from, std::size_t to,
                   const std::function<QStringList(std::size_t)>& cellsOf) {
        double used = 0;
        int shared = 0;
        for (const Column& column : columns) {
            used += column.width;
            shared += column.width == 0;
        }
        for (Column& column : columns) {
            column.width = column.width == 0 ? (width_ - used) / shared : column.width;
        }
        const QFont head = Comic(8.5, true);
        const QFont body = Comic(8.5);
        double left = 0;
        for (const Column& column : columns) {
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
            const QStringList cells = cellsOf(i);
            left = 0;
            for (qsizetype c = 0; c < cells.size(); ++c) {
                Text(cells[c], body, left + 1, rowTop + RowHeight - 1.8,
                     columns[std::size_t(c)].width - 2);
                left += columns[std::size_t(c)].width;
            }
        }
    }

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

    // A line of text on its baseline, cut short where it would run past its
    // width, every character drawn or written as its code point.
    void Text(const QString& text, const QFont& font, double left, double baseline, double width,
              const QColor& colour = Ink) {
        const QFontMetricsF metrics(font, painter_.device());
        const QString shown =
            metrics.elidedText(Drawable(text, metrics), Qt::ElideRight, Device(width));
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
    std::vector<ClassMistake> kinds_;
    QPainter painter_;
};

}  // namespace

std::optional<QString> WriteReport(const ClassReport& report, ReportFormat format,
                                   const QString& path) {
    const ui::FileNaming naming{.what = "le bilan", .example = "bilan.pdf"};
    if (format == ReportFormat::Csv) {
        // The kinds' file is written once the report's is whole, and the
        // report's takes its place only once the kinds' has: a failure of
        // either leaves the earlier report as it was.
        std::optional<QString> kindsProblem;
        const std::optional<QString> problem = ui::SaveWhole(path, naming, [&](QIODevice& file) {
            const std::string csv = Csv(report);
            if (file.write(csv.data(), qint64(csv.size())) != qint64(csv.size())) {
                return false;
            }
            kindsProblem = ui::SaveWhole(
                ui::FromUtf8(MistakesFileFor(path.toStdString())),
                {.what = "le bilan des erreurs", .example = "bilan-erreurs.csv"},
                [&](QIODevice& kinds) {
                    const std::string text = MistakesCsv(report);
                    return kinds.write(text.data(), qint64(text.size())) == qint64(text.size());
                });
            return !kindsProblem;
        });
        return kindsProblem ? kindsProblem : problem;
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
