#include "ui/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace ui {
namespace {

QLocale French() {
    return {QLocale::French, QLocale::France};
}

}  // namespace

void UseFrenchLocale() {
    QLocale::setDefault(French());
}

bool InstallQtFrench(QCoreApplication& application) {
    // Owned by the application, so it lives as long as the texts it translates.
    auto* translator = new QTranslator(&application);
    if (!translator->load(French(), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

bool InstallFrench(QCoreApplication& application) {
    UseFrenchLocale();
    return InstallQtFrench(application);
}

}  // namespace ui
