#pragma once
// French wherever Qt itself speaks: standard buttons, context menus, dialogs.

class QCoreApplication;

namespace ui {

// Makes French the default locale and installs Qt's own French translations
// in the application. Returns false when those translations are not installed;
// Qt then speaks English, and the program's own texts are French regardless.
bool InstallFrench(QCoreApplication& application);

}  // namespace ui
