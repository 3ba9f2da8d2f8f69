#pragma once
// The class report written to a file: a PDF (A4, landscape) with a chart of
// the class per level and a line per pupil, then the class's kinds of
// mistake (a chart, every kind by level, each pupil's most met), or the CSV
// of class_report.h with the kinds' CSV beside it.

#include <QString>
#include <optional>

#include "record/class_report.h"

namespace record {

// Writes the report to path, in the format its suffix names (a CSV with its
// kinds' file, MistakesFileFor); each file is there whole or not at all, and an existing one is
// replaced only once the new one is complete. Returns the French message of what went wrong, or
// nothing. Needs the application object (the PDF's fonts).
std::optional<QString> WriteReport(const ClassReport& report, ReportFormat format,
                                   const QString& path);

}  // namespace record
