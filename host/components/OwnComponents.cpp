#include "OwnComponents.h"

#include "interfaces/ClassIds.h"
#include "platform/Paths.h"

#include <QLoggingCategory>

namespace quarn::host {

std::vector<com::OwnLibrary> ownComponentLibraries()
{
    return {
        {QStringLiteral("zefo_2000.so"), CLSID_Pit37_2000},
        {QStringLiteral("quarn_obliczenia.so"), CLSID_PodatekDochodowy},
        {QStringLiteral("quarnprintmanager.so"), CLSID_QuarnPrintManager},
        {QStringLiteral("movax_2000_com.so"), CLSID_MOVAX_2000},
        {QStringLiteral("formsdb.so"), CLSID_FormsDatabase},
    };
}

QString registerOwnComponents(const QString& programDir)
{
    if (!isInstalledProgram(programDir))
        return {};
    const com::OwnRegistration done = com::registerOwnLibraries(programDir, ownComponentLibraries());
    QStringList parts;
    if (!done.registered.isEmpty())
        parts << QString::fromUtf8("Zarejestrowano składniki programu w rejestrze użytkownika: %1.")
                     .arg(done.registered.join(QStringLiteral(", ")));
    if (!done.failures.isEmpty()) {
        for (const QString& failure : done.failures)
            qWarning().noquote() << failure;
        parts << QString::fromUtf8("Nie udało się zarejestrować %1 składników programu (szczegóły w dzienniku).")
                     .arg(done.failures.size());
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace quarn::host
