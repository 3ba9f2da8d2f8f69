#pragma once
// A written worksheet read back as text, as pdftotext (poppler-utils) gives
// it, and cut into what the sheet shows.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace testing {

struct SheetText {
    struct Statement {
        int number = 0;
        int level = 0;
        QString text;
        int writingLines = 0;  // the "=" lines left to write on
    };
    struct Corrected {
        int number = 0;
        QString statement;
        QStringList rows;  // without their "="
    };
    struct Footer {
        QString seed;
        QString about;  // levels and count, as the footer words them
        int page = 0;
        int pages = 0;
    };

    QStringList pages;  // each page's text whole
    QList<Statement> statements;
    QList<Corrected> corrections;
    QList<Footer> footers;
    QStringList headings;  // what stands before the first exercise of each section
    QStringList unread;    // lines that are none of the above
};

// Where pdftotext is, or empty, with a warning, when it is not installed.
QString PdfToText();

// The text of the PDF in the order it was drawn (pdftotext -raw); nothing,
// with a warning, when pdftotext is missing or fails.
std::optional<QString> PdfText(const QString& path);

// The sheet cut into its statements, its correction and its footers.
SheetText ReadSheet(const QString& text);

// The fonts the PDF names (pdffonts), one per line.
QStringList PdfFonts(const QString& path);

}  // namespace testing
