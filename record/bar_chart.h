#pragma once
// A bar chart drawn with a painter, alike on screen ("Mon bilan") and on
// paper (the class report): one bar per label on a counted scale, and where
// given a line of rates from 0 to 100 % on a scale of its own, at the right.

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
};

// Draws the chart inside area, in the font given and its sizes.
void DrawBarChart(QPainter& painter, const QRectF& area, const BarChart& chart, const QFont& font);

}  // namespace record
