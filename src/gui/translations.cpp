/*
 * Installs Qt's French translations from Qt's translations folder; the translator is parented to
 * the application so that it lives as long as the application.
 */
#include "gui/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace qv::ui {

bool installFrenchTranslations(QCoreApplication *app)
{
    auto *translator = new QTranslator(app);
    const QLocale french(QLocale::French, QLocale::France);
    // The locale, the "_" prefix and the folder make Qt look for files such as qtbase_fr_FR, then
    // qtbase_fr.
    if (!translator->load(french, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    // Returns false also when the file loaded but could not be installed.
    return QCoreApplication::installTranslator(translator);
}

} // namespace qv::ui
