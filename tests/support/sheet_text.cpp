#include "tests/support/sheet_text.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace testing {
namespace {

// pdftotext ends each page with a form feed.
constexpr QChar PageEnd = u'\f';

std::optional<QString> Run(const QString& program, const QStringList& arguments) {
    if (program.isEmpty()) {
        return std::nullopt;
    }
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        qWarning("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
        return std::nullopt;
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString Poppler(const char* name) {
    const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
    if (found.isEmpty()) {
        qWarning("%s is missing: install poppler-utils", name);
    }
    return found;
}

}  // namespace

QString PdfToText() {
    return Poppler("pdftotext");
}

std::optional<QString> PdfText(const QString& path) {
    return Run(PdfToText(), {QStringLiteral("-raw"), QStringLiteral("-enc"),
                             QStringLiteral("UTF-8"), path, QStringLiteral("-")});
}

SheetText ReadSheet(const QString& text) {
    static const QRegularExpression statement(QStringLiteral("^(\\d+)\\. (\\S+) niveau (\\d)$"));
    static const QRegularExpression corrected(QStringLiteral("^(\\d+)\\. (\\S+)$"));
    static const QRegularExpression row(QStringLiteral("^= (\\S+)$"));
    static const QRegularExpression footer(
        QStringLiteral("^ZORBELIN · graine (\\S+) · (.*) page (\\d+) / (\\d+)$"));

    SheetText sheet;
    sheet.pages = text.split(PageEnd);
    if (sheet.pages.last().trimmed().isEmpty()) {
        sheet.pages.removeLast();
    }
    bool inCorrection = false;
    for (const QString& page : sheet.pages) {
        for (const QString& line : page.split(u'\n', Qt::SkipEmptyParts)) {
            QRegularExpressionMatch match;
            if ((match = footer.match(line)).hasMatch()) {
                sheet.footers.append({match.captured(1), match.captured(2),
                                      match.captured(3).toInt(), match.captured(4).toInt()});
            } else if (line.startsWith(QStringLiteral("Corrigé : "))) {
                inCorrection = true;
                sheet.headings << line;
            } else if (!inCorrection && (match = statement.match(line)).hasMatch()) {
                sheet.statements.append(
                    {match.captured(1).toInt(), match.captured(3).toInt(), match.captured(2), 0});
            } else if (!inCorrection && line == QStringLiteral("=") &&
                       !sheet.statements.isEmpty()) {
                ++sheet.statements.last().writingLines;
            } else if (inCorrection && (match = corrected.match(line)).hasMatch()) {
                sheet.corrections.append({match.captured(1).toInt(), match.captured(2), {}});
            } else if (inCorrection && (match = row.match(line)).hasMatch() &&
                       !sheet.corrections.isEmpty()) {
                sheet.corrections.last().rows << match.captured(1);
            } else if (inCorrection ? sheet.corrections.isEmpty() : sheet.statements.isEmpty()) {
                sheet.headings << line;
            } else {
                sheet.unread << line;
            }
        }
    }
    return sheet;
}

QStringList PdfFonts(const QString& path) {
    const std::optional<QString> listing = Run(Poppler("pdffonts"), {path});
    return listing ? listing->split(u'\n', Qt::SkipEmptyParts) : QStringList{};
}

}  // namespace testing
