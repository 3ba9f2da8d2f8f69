#pragma once
// A bar chart drawn with a painter, alike on screen ("Mon bilan") and on
// paper (the class report): one bar per label on a counted scale, and where
// given a line on a scale of its own, at the right: rates from 0 to 100 %,
// or any figure from 0 to the top it is given.

#include <QFont>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class QPainter;
class QRectF;

namespace record {

struct BarChart {
    QStringList labels;                        // under each bar, on two lines at most ("\n")
    std::vector<double> values;                // one per label
    QString valuesCaption;                     // what the bars count
    std::vector<std::optional<double>> rates;  // one per label, or none at all
    QString ratesCaption;
    // The line's scale: from 0 to its top, in quarters, each tick followed
    // by the unit ("25 %").
    double ratesTop = 100;
    QString ratesUnit = QStringLiteral(" %");
};

// A top for a line's scale that holds largest and cuts in quarters that
// read well: 1, 2, 4, then multiples of 4.
double LineTop(double largest);

// A figure as the charts write it, with a decimal comma: "0,5".
QString ChartNumber(double value);

// Draws the chart inside area, in the font given and its sizes.
void DrawBarChart(QPainter& painter, const QRectF& area, const BarChart& chart, const QFont& font);

}  // namespace record
