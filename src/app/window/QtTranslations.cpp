/*
 * Installs one translator for Qt's German texts, trying the built-in resource folder before Qt's
 * translations path.
 */
#include "app/window/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace chartlog {

bool InstallGermanQtTexts() {
    auto* translator = new QTranslator(QCoreApplication::instance());
    const QString name = QStringLiteral("qtbase_de.qm");
    for (const QString& folder :
         {QStringLiteral(":/translations"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)}) {
        if (translator->load(name, folder) && QCoreApplication::installTranslator(translator))
            return true;
    }
    // Reached only when neither folder loads or installs, so the unused translator is freed here.
    delete translator;
    return false;
}

}  // namespace chartlog
