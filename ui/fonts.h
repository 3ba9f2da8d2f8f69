#pragma once
// The fonts the windows are drawn in, with stand-ins where a font is missing.

#include <QFont>
#include <QString>

namespace ui {

inline const QString ComicSans = QStringLiteral("Comic Sans MS");
inline const QString TimesNewRoman = QStringLiteral("Times New Roman");

enum class Slant { Upright, Italic };

// A font of the given family and character height in pixels.
QFont Font(const QString& family, int pixelSize, Slant slant = Slant::Upright);
// The font of every window and of the controls that name no other.
QFont FormFont();
// The font of statements and answers: Times New Roman, 27 pixels, italic.
QFont AnswerFont();

// Lets "Comic Sans MS" and "Times New Roman" fall back to Comic Neue and
// Liberation Serif where they are not installed; the first call does it for
// the whole program. Needs the application object.
void InstallFontSubstitutes();
// The stand-ins, and the form font as the application's: what names no font
// of its own (a drop-down list, a hint, a context menu, a dialog) is drawn in
// it too, and no third face is loaded at start. Needs the application object.
void InstallProgramFonts();

}  // namespace ui
