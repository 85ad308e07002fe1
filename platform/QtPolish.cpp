/*
 * Loads Qt's qtbase_pl catalogue from Qt's translations folder and installs it. The translator is
 * parented to app, so it lives as long as app.
 */
#include "QtPolish.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace quarn {

bool installQtPolish(QCoreApplication& app)
{
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_pl"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace quarn
