/*
 * Lists the shipped component libraries and, for an installed program only, registers them through
 * com::registerOwnLibraries, turning the outcome into a Polish status line with the details in the
 * log.
 */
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
    // A program that isInstalledProgram does not accept for programDir registers nothing and gets
    // an empty status.
    if (!isInstalledProgram(programDir))
        return {};
    const com::OwnRegistration done = com::registerOwnLibraries(programDir, ownComponentLibraries());
    QStringList parts;
    if (!done.registered.isEmpty()) {
        // Said plainly: the file names mean nothing to a taxpayer; the log has them.
        qInfo().noquote() << "registered" << done.registered.join(QStringLiteral(", "));
        // The total is the length of the library list, five, so three registered reads as 3 of 5.
        parts << QString::fromUtf8("Przygotowano składniki programu do pracy (%1 z %2).")
                     .arg(done.registered.size())
                     .arg(ownComponentLibraries().size());
    }
    if (!done.failures.isEmpty()) {
        for (const QString& failure : done.failures)
            qWarning().noquote() << failure;
        parts << QString::fromUtf8("Nie udało się zarejestrować %1 składników programu (szczegóły w dzienniku).")
                     .arg(done.failures.size());
    }
    // When both sentences apply they are joined by a space; with neither, the result is empty.
    return parts.join(QLatin1Char(' '));
}

} // namespace quarn::host
