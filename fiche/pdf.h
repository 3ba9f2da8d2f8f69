#pragma once
// A worksheet on paper: an A4 PDF drawn by Qt's own PDF writer, in the
// windows' faces.

#include <QString>
#include <optional>

#include "fiche/worksheet.h"

namespace fiche {

// Writes the sheet to path: the numbered statements, each with a line to
// write every row on, then the correction, row by row; the seed on every
// page. The file is written whole or not at all, and an existing one is
// replaced only once the new one is complete. Returns the French message of
// what went wrong, or nothing. Needs the application object.
std::optional<QString> WritePdf(const Worksheet& sheet, const QString& path);

}  // namespace fiche
