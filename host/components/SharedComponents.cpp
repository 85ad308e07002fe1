/*
 * Creates the shared components through com::createInstance, each one guarded so that a failure or
 * exception leaves its pointer null, and releases them at shutdown. The main window calls
 * createHelpViewers, then createServices, ensures the print manager before each form run and gives
 * the pointers to the form with handOver; releaseAll clears them, writing each step to the close
 * log.
 */
#include "SharedComponents.h"

#include "CloseLog.h"

#include "calc/TaxScaleCheck.h"
#include "interfaces/ClassIds.h"
#include "platform/Dialogs.h"
#include "platform/com/ComCreate.h"
#include "platform/com/ComRegistry.h"

#include <QDir>

namespace quarn::host {
namespace {

const QString kCritical = QStringLiteral("Błąd krytyczny!");

// A creation counts only when the instance is made, is not null and its set-up returns true;
// otherwise, and on any exception, out ends null so no half-set component is kept.
template <class T, class Setup>
bool create(const CLSID& clsid, ComPtr<T>& out, Setup setup)
{
    out = nullptr;
    try {
        if (FAILED(com::createInstance(clsid, out)) || !out || !setup(out.get())) {
            out = nullptr;
            return false;
        }
        return true;
    } catch (...) {
        out = nullptr;
        return false;
    }
}

template <class T>
bool create(const CLSID& clsid, ComPtr<T>& out)
{
    return create(clsid, out, [](T*) { return true; });
}

// Said once at start: a scale the calculator reads as empty would tax every return at 0,00.
void checkTaxScale()
{
    // Without the calculator's registry entry the place of the scale file is unknown, so the check
    // is skipped.
    const std::optional<com::RegisteredClass> calculator = com::lookupClass(CLSID_PodatekDochodowy);
    if (!calculator)
        return;
    const QString problem = calc::taxScaleProblem(calc::taxScaleFileBeside(calculator->libraryPath), 2000);
    if (!problem.isEmpty())
        dialogs::message(dialogs::Kind::Error, problem);
}

} // namespace

void SharedComponents::createHelpViewers()
{
    // Only the first viewer's failure is reported; the second is tried quietly and may stay null.
    if (!create(CLSID_QuarnHelpViewer, HelpViewer))
        dialogs::message(dialogs::Kind::Information, QStringLiteral("Brak zainstalowanego systemu pomocy!"));
    create(CLSID_QuarnHelpViewer, PitHelpViewer);
}

void SharedComponents::createServices(IUnknown* host)
{
    // The database gets the host before it is kept; a failed put_Host counts as a failed creation.
    if (!create(CLSID_FormsDatabase, DBManager, [host](IFormsDatabase* db) { return SUCCEEDED(db->put_Host(host)); }))
        dialogs::message(dialogs::Kind::Error, QStringLiteral("Błąd inicjacji bazy danych!"), kCritical);
    if (!create(CLSID_PodatekDochodowy, TaxCalculator,
                [](IPodatekDochodowy* calc) { return SUCCEEDED(calc->put_Rok(2000)); }))
        dialogs::message(dialogs::Kind::Error, QStringLiteral("Brak zainstalowanego modułu obliczeniowego!"), kCritical);
    else
        checkTaxScale();
    // The importer's start-up defaults; the saved settings replace them at first show.
    create(CLSID_MOVAX_2000, MOVAX_Get, [](IMovax_2000* importer) {
        return SUCCEEDED(importer->put_KprPL(1)) &&
               SUCCEEDED(importer->put_KprPath(QDir::homePath() + QStringLiteral("/firma/movax/"))) &&
               SUCCEEDED(importer->put_KprFirmyFile(QStringLiteral("spisfirm.dat")));
    });
}

void SharedComponents::ensurePrintManager()
{
    // Created once; while creation keeps failing, the information box appears again on every form
    // run.
    if (PrintManager)
        return;
    if (!create(CLSID_QuarnPrintManager, PrintManager))
        dialogs::message(dialogs::Kind::Information,
                         QStringLiteral("Nie mogę uruchomić zarządcy wydruków!\nByć może domyślna drukarka nie jest\n"
                                        "aktualnie dostępna!"));
}

void SharedComponents::handOver(IQuarnDruk* form)
{
    if (!form)
        return;
    form->put_HelpViewer(PitHelpViewer.get());
    form->put_PrintManager(PrintManager.get());
    form->put_TaxCalculator(TaxCalculator.get());
    form->put_MOVAX(MOVAX_Get.get());
    if (OfficeChooser) {
        // The office chooser goes only to forms that also answer IQuarnDrukOffices; other forms
        // are passed over silently.
        if (const ComPtr<IQuarnDrukOffices> offices = ComPtr<IQuarnDruk>(form).as<IQuarnDrukOffices>())
            offices->put_OfficeChooser(OfficeChooser.get());
    }
}

void SharedComponents::releaseAll(CloseLog* log)
{
    // Each release has its own try, so a component that throws while released loses its OK line
    // but does not stop the releases after it.
    auto release = [log](const char* label, auto& ref) {
        try {
            if (log)
                log->add(QString::fromLatin1(label));
            ref = nullptr;
            if (log)
                log->add(QStringLiteral("OK.\r\n"));
        } catch (...) {
        }
    };
    release("HelpViewer Close...", HelpViewer);
    release("PitHelpViewer Close...", PitHelpViewer);
    release("PrintManager Close...", PrintManager);
    release("TaxCalculator Close...", TaxCalculator);
    release("DBManager Close...", DBManager);
    release("MOVAX_Get Close...", MOVAX_Get);
    // The office chooser is dropped last and without a log line.
    OfficeChooser = nullptr;
}

} // namespace quarn::host
