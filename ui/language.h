#pragma once
// French wherever Qt itself speaks: standard buttons, context menus, dialogs.

class QCoreApplication;

namespace ui {

// Makes French the default locale, for the widgets made after it.
void UseFrenchLocale();
// Installs Qt's own French translations in the application. Returns false
// when they are not installed; Qt then speaks English, and the program's own
// texts are French regardless. Its dialogs and menus are the only ones to
// need them, so the program installs them once its first window shows.
bool InstallQtFrench(QCoreApplication& application);
// Both.
bool InstallFrench(QCoreApplication& application);

}  // namespace ui
