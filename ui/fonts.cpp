#include "ui/fonts.h"

#include <QApplication>
#include <QFontDatabase>

namespace ui {

QFont Font(const QString& family, int pixelSize, Slant slant) {
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setItalic(slant == Slant::Italic);
    return font;
}

QFont FormFont() {
    return Font(ComicSans, 13);
}

QFont AnswerFont() {
    return Font(TimesNewRoman, 27, Slant::Italic);
}

void InstallFontSubstitutes() {
    // The fonts installed do not change while the program runs: asked once.
    static const bool installed = [] {
        const struct {
            const QString& family;
            QString standIn;
        } substitutes[] = {
            {ComicSans, QStringLiteral("Comic Neue")},
            {TimesNewRoman, QStringLiteral("Liberation Serif")},
        };
        for (const auto& [family, standIn] : substitutes) {
            if (!QFontDatabase::hasFamily(family)) {
                QFont::insertSubstitution(family, standIn);
            }
        }
        return true;
    }();
    (void)installed;
}

void InstallProgramFonts() {
    InstallFontSubstitutes();
    QApplication::setFont(FormFont());
}

}  // namespace ui
