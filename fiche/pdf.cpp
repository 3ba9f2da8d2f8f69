#include "fiche/pdf.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QtMath>
#include <algorithm>
#include <string_view>
#include <vector>

#include "ui/fonts.h"
#include "ui/saved_file.h"
#include "ui/text.h"

namespace fiche {
namespace {

// All lengths are in millimetres and all font sizes in points until they
// reach the painter, which works in the writer's device units.
constexpr double SideMargin = 18;
constexpr double TopMargin = 14;
constexpr double BottomMargin = 12;
constexpr double FooterBand = 8;  // kept free of exercises at the foot of every page

// The statements: a line for the statement, then one per row to write, each
// opened by its "=", tall enough for a pupil's hand.
constexpr double StatementLine = 9;
constexpr double WritingLine = 10;
constexpr double StatementGap = 5;
constexpr double StatementIndent = 11;  // room for the number, up to "60."
constexpr double StatementsOpening = 32;

// The correction, in two columns: the statement, then the rows under it.
constexpr int CorrectionColumns = 2;
constexpr double ColumnGap = 8;
constexpr double CorrectionLine = 6.5;
constexpr double CorrectionGap = 4;
constexpr double CorrectionIndent = 9;
constexpr double CorrectionOpening = 22;

// Below this share of its size, a text too wide for its place is cut rather
// than shrunk further.
constexpr double SmallestShrink = 0.6;

const QColor Ink = Qt::black;
const QColor Pale = QColor(0x55, 0x55, 0x55);
const QColor Ruling = QColor(0x99, 0x99, 0x99);

enum class Section { Statements, Correction };

// An exercise's place on a page, from the top left of the area inside the margins.
struct Placed {
    std::size_t exercise;
    double left;
    double top;
};

struct Page {
    Section section;
    bool opensSection;
    std::vector<Placed> blocks;
};

// Fills columns top down, then the next column, then a new page, with the
// blocks of the given heights; the page that opens the section gives its top
// to the section's heading.
void Place(std::vector<Page>& pages, Section section, const std::vector<double>& heights,
           int columns, double areaWidth, double areaHeight, double opening) {
    const double columnWidth = (areaWidth - (columns - 1) * ColumnGap) / columns;
    pages.push_back({section, true, {}});
    int column = 0;
    double top = opening;
    for (std::size_t i = 0; i < heights.size(); ++i) {
        const bool columnStarted = top > (pages.back().opensSection ? opening : 0);
        if (columnStarted && top + heights[i] > areaHeight) {
            if (++column == columns) {
                pages.push_back({section, false, {}});
                column = 0;
            }
            top = pages.back().opensSection ? opening : 0;
        }
        pages.back().blocks.push_back({i, column * (columnWidth + ColumnGap), top});
        top += heights[i];
    }
}

class SheetPainter {
  public:
    SheetPainter(QPdfWriter& writer, const Worksheet& sheet)
        : writer_(writer),
          sheet_(sheet),
          perMm_(writer.resolution() / 25.4),
          areaWidth_(writer.width() / perMm_),
          areaHeight_(writer.height() / perMm_ - FooterBand) {}

    // False when the painter could not start on the writer.
    bool Draw() {
        const std::vector<Page> pages = Layout();
        if (!painter_.begin(&writer_)) {
            return false;
        }
        for (std::size_t i = 0; i < pages.size(); ++i) {
            if (i > 0) {
                writer_.newPage();
            }
            DrawPage(pages[i]);
            DrawFooter(i + 1, pages.size());
        }
        return painter_.end();
    }

  private:
    std::vector<Page> Layout() const {
        std::vector<double> statementHeights;
        std::vector<double> correctionHeights;
        for (const WorkedExercise& exercise : sheet_.exercises) {
            const auto rows = static_cast<double>(exercise.rows.size());
            statementHeights.push_back(StatementLine + rows * WritingLine + StatementGap);
            correctionHeights.push_back((1 + rows) * CorrectionLine + CorrectionGap);
        }
        std::vector<Page> pages;
        Place(pages, Section::Statements, statementHeights, 1, areaWidth_, areaHeight_,
              StatementsOpening);
        Place(pages, Section::Correction, correctionHeights, CorrectionColumns, areaWidth_,
              areaHeight_, CorrectionOpening);
        return pages;
    }

    void DrawPage(const Page& page) {
        if (page.opensSection) {
            page.section == Section::Statements ? DrawStatementsOpening() : DrawCorrectionOpening();
        }
        const double columnWidth =
            page.section == Section::Statements
                ? areaWidth_
                : (areaWidth_ - (CorrectionColumns - 1) * ColumnGap) / CorrectionColumns;
        for (const Placed& block : page.blocks) {
            const WorkedExercise& exercise = sheet_.exercises[block.exercise];
            const QString number = QString::number(block.exercise + 1) + QStringLiteral(".");
            if (page.section == Section::Statements) {
                DrawStatement(exercise, number, block.left, block.top, columnWidth);
            } else {
                DrawCorrection(exercise, number, block.left, block.top, columnWidth);
            }
        }
    }

    // Title, the pupil's name and class, and what to do.
    void DrawStatementsOpening() {
        Text(Title(), Comic(18, true), 0, 8, areaWidth_);
        const QFont form = Comic(11);
        const double line = 16.5;
        Text(QStringLiteral("Nom :"), form, 0, line, 20);
        DottedLine(13, 110, line + 0.8);
        Text(QStringLiteral("Classe :"), form, 116, line, 20);
        DottedLine(132, areaWidth_, line + 0.8);
        Text(QStringLiteral("Factorisez chaque expression. Écrivez chaque étape sur sa ligne, "
                            "après le signe =."),
             form, 0, 24.5, areaWidth_);
        Rule(28);
    }

    void DrawCorrectionOpening() {
        Text(QStringLiteral("Corrigé : ") + Title(), Comic(18, true), 0, 8, areaWidth_);
        Text(QStringLiteral("Chaque étape telle que ZORBELIN l'accepte."), Comic(10), 0, 14.5,
             areaWidth_);
        Rule(18);
    }

    void DrawStatement(const WorkedExercise& exercise, const QString& number, double left,
                       double top, double width) {
        const double baseline = top + StatementLine - 2.5;
        Text(number, Comic(12, true), left, baseline, StatementIndent);
        const QString level = QStringLiteral("niveau %1").arg(exercise.level);
        const QFont tag = Comic(9);
        const double tagWidth = TextWidth(level, tag);
        Text(ui::FromUtf8(exercise.statement), Times(15), left + StatementIndent, baseline,
             width - StatementIndent - tagWidth - 4);
        Text(level, tag, left + width - tagWidth, baseline, tagWidth, Pale);
        for (std::size_t row = 0; row < exercise.rows.size(); ++row) {
            const double rowBaseline = top + StatementLine + (row + 1) * WritingLine - 2.5;
            Text(QStringLiteral("="), Times(15), left + StatementIndent, rowBaseline, 6);
            DottedLine(left + StatementIndent + 6, left + width, rowBaseline + 0.8);
        }
    }

    void DrawCorrection(const WorkedExercise& exercise, const QString& number, double left,
                        double top, double width) {
        const double firstBaseline = top + CorrectionLine - 1.5;
        const double textWidth = width - CorrectionIndent;
        Text(number, Comic(11, true), left, firstBaseline, CorrectionIndent);
        Text(ui::FromUtf8(exercise.statement), Times(13), left + CorrectionIndent, firstBaseline,
             textWidth);
        for (std::size_t row = 0; row < exercise.rows.size(); ++row) {
            Text(QStringLiteral("= ") + ui::FromUtf8(exercise.rows[row]), Times(13),
                 left + CorrectionIndent, firstBaseline + (row + 1) * CorrectionLine, textWidth);
        }
    }

    // What a teacher needs to make the same sheet again, on every page.
    void DrawFooter(std::size_t page, std::size_t pages) {
        const QFont font = Comic(8);
        const double baseline = areaHeight_ + FooterBand - 1;
        Text(QStringLiteral("ZORBELIN · graine %1 · %2 · %3")
                 .arg(sheet_.seed)
                 .arg(ui::FromUtf8(LevelsText(sheet_.levels)),
                      ui::FromUtf8(CountText(sheet_.exercises.size()))),
             font, 0, baseline, areaWidth_ * 0.75, Pale);
        const QString number = QStringLiteral("page %1 / %2").arg(page).arg(pages);
        const double width = TextWidth(number, font);
        Text(number, font, areaWidth_ - width, baseline, width, Pale);
    }

    QString Title() const {
        return sheet_.title.empty() ? ui::FromUtf8(DefaultTitle) : ui::FromUtf8(sheet_.title);
    }

    QFont Comic(double points, bool bold = false) const {
        QFont font = ui::Font(ui::ComicSans, Pixels(points));
        font.setBold(bold);
        return font;
    }

    QFont Times(double points) const {
        return ui::Font(ui::TimesNewRoman, Pixels(points), ui::Slant::Italic);
    }

    int Pixels(double points) const { return qRound(points * 25.4 / 72 * perMm_); }
    double Device(double mm) const { return mm * perMm_; }

    double TextWidth(const QString& text, const QFont& font) const {
        return QFontMetricsF(font, painter_.device()).horizontalAdvance(text) / perMm_;
    }

    // Draws a line of text on its baseline, shrunk to the width it may take,
    // and past a point cut short: nothing runs into its neighbour or off the page.
    void Text(const QString& text, QFont font, double left, double baseline, double width,
              const QColor& colour = Ink) {
        const double natural = TextWidth(text, font);
        QString shown = text;
        if (natural > width) {
            const int size = font.pixelSize();
            font.setPixelSize(
                std::max(1, qFloor(size * std::max(SmallestShrink, width / natural))));
            shown = QFontMetricsF(font, painter_.device())
                        .elidedText(text, Qt::ElideRight, Device(width));
        }
        painter_.setFont(font);
        painter_.setPen(colour);
        painter_.drawText(QPointF(Device(left), Device(baseline)), shown);
    }

    void DottedLine(double from, double to, double height) {
        painter_.setPen(QPen(Ruling, Device(0.25), Qt::DotLine));
        painter_.drawLine(QPointF(Device(from), Device(height)),
                          QPointF(Device(to), Device(height)));
    }

    void Rule(double height) {
        painter_.setPen(QPen(Pale, Device(0.3)));
        painter_.drawLine(QPointF(0, Device(height)), QPointF(Device(areaWidth_), Device(height)));
    }

    QPdfWriter& writer_;
    const Worksheet& sheet_;
    double perMm_;
    double areaWidth_;
    double areaHeight_;  // above the footer band
    QPainter painter_;
};

}  // namespace

std::optional<QString> WritePdf(const Worksheet& sheet, const QString& path) {
    ui::InstallFontSubstitutes();
    return ui::SaveWhole(path, {.what = "la fiche", .example = "fiche.pdf"}, [&](QIODevice& file) {
        QPdfWriter writer(&file);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(SideMargin, TopMargin, SideMargin, BottomMargin),
                                         QPageLayout::Millimeter));
        writer.setTitle(ui::FromUtf8(sheet.title));
        writer.setCreator(QStringLiteral("ZORBELIN"));
        return SheetPainter(writer, sheet).Draw();
    });
}

}  // namespace fiche
