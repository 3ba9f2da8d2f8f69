#include "record/bar_chart.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace record {
namespace {

const QColor Bar = QColor(0x4a, 0x7d, 0xb5);
const QColor Rate = QColor(0xd0, 0x6a, 0x1c);
const QColor Axis = QColor(0x44, 0x44, 0x44);
const QColor Grid = QColor(0xdd, 0xdd, 0xdd);

// A step of 1, 2 or 5 times a power of ten that cuts the scale in about
// five, so that the ticks read as round numbers.
double StepFor(double largest) {
    const double rough = std::max(1.0, largest / 5);
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double multiple : {1.0, 2.0, 5.0}) {
        if (multiple * power >= rough) {
            return multiple * power;
        }
    }
    return 10 * power;
}

}  // namespace

double LineTop(double largest) {
    if (largest <= 1) {
        return 1;
    }
    if (largest <= 2) {
        return 2;
    }
    return 4 * std::ceil(largest / 4);
}

QString ChartNumber(double value) {
    return QString::number(value, 'g', 6).replace(u'.', u',');
}

void DrawBarChart(QPainter& painter, const QRectF& area, const BarChart& chart, const QFont& font) {
    painter.save();
    painter.setFont(font);
    const QFontMetricsF metrics(font, painter.device());
    const double line = metrics.height();
    const bool withRates = !chart.rates.empty();
    const double largest =
        chart.values.empty() ? 0 : *std::max_element(chart.values.begin(), chart.values.end());
    const double step = StepFor(largest);
    const double top = std::max(step, std::ceil(largest / step) * step);

    const double leftAxis = metrics.horizontalAdvance(ChartNumber(top)) + line * 0.6;
    const auto lineTick = [&chart](int quarter) {
        return ChartNumber(chart.ratesTop * quarter / 4) + chart.ratesUnit;
    };
    double widestTick = 0;
    for (int quarter = 0; quarter <= 4; ++quarter) {
        widestTick = std::max(widestTick, metrics.horizontalAdvance(lineTick(quarter)));
    }
    const double rightAxis = withRates ? widestTick + line * 0.6 : line * 0.5;
    const QRectF plot(area.left() + leftAxis, area.top() + line * 1.5,
                      area.width() - leftAxis - rightAxis, area.height() - line * 4);
    if (plot.width() <= 0 || plot.height() <= 0) {
        painter.restore();
        return;
    }
    const auto yOf = [&](double value) { return plot.bottom() - value / top * plot.height(); };

    // The captions above each scale.
    painter.setPen(Bar);
    painter.drawText(QPointF(area.left(), area.top() + line), chart.valuesCaption);
    if (withRates) {
        painter.setPen(Rate);
        const double width = metrics.horizontalAdvance(chart.ratesCaption);
        painter.drawText(QPointF(area.right() - width, area.top() + line), chart.ratesCaption);
    }

    // The counted scale, its ticks and their lines across.
    for (double tick = 0; tick <= top + step / 2; tick += step) {
        const double y = yOf(tick);
        painter.setPen(QPen(Grid, 0));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(Axis);
        const QString text = ChartNumber(tick);
        painter.drawText(QPointF(plot.left() - metrics.horizontalAdvance(text) - line * 0.3,
                                 y + metrics.ascent() / 2.5),
                         text);
    }
    if (withRates) {
        for (int quarter = 0; quarter <= 4; ++quarter) {
            const double y = plot.bottom() - quarter / 4.0 * plot.height();
            painter.setPen(Rate);
            painter.drawText(QPointF(plot.right() + line * 0.3, y + metrics.ascent() / 2.5),
                             lineTick(quarter));
        }
    }

    const auto count = static_cast<double>(std::max<qsizetype>(1, chart.labels.size()));
    const double slot = plot.width() / count;
    QPainterPath rateLine;
    std::vector<QPointF> ratePoints;
    for (qsizetype i = 0; i < chart.labels.size(); ++i) {
        const double centre = plot.left() + slot * (double(i) + 0.5);
        const double value =
            std::size_t(i) < chart.values.size() ? chart.values[std::size_t(i)] : 0;
        const QRectF bar(centre - slot * 0.3, yOf(value), slot * 0.6, plot.bottom() - yOf(value));
        painter.fillRect(bar, Bar);
        painter.setPen(Axis);
        const QStringList lines = chart.labels[i].split(u'\n');
        for (qsizetype k = 0; k < std::min<qsizetype>(lines.size(), 2); ++k) {
            const QString label = metrics.elidedText(lines[k], Qt::ElideRight, slot * 0.98);
            painter.drawText(QPointF(centre - metrics.horizontalAdvance(label) / 2,
                                     plot.bottom() + line * (1.1 + double(k))),
                             label);
        }
        if (withRates && std::size_t(i) < chart.rates.size() && chart.rates[std::size_t(i)]) {
            const QPointF point(centre, plot.bottom() - *chart.rates[std::size_t(i)] /
                                                            chart.ratesTop * plot.height());
            ratePoints.push_back(point);
            if (rateLine.elementCount() == 0) {
                rateLine.moveTo(point);
            } else {
                rateLine.lineTo(point);
            }
        }
    }
    painter.setPen(QPen(Axis, 0));
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
    if (withRates) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Rate, line * 0.15));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(rateLine);
        painter.setBrush(Rate);
        for (const QPointF& point : ratePoints) {
            painter.drawEllipse(point, line * 0.2, line * 0.2);
        }
    }
    painter.restore();
}

}  // namespace record
