#pragma once
// The components the main window creates by class identifier and holds for the whole
// run, with their set-up values and failure messages, and their logged release.

#include "interfaces/IFormsDatabase.h"
#include "interfaces/IMovax_2000.h"
#include "interfaces/IPodatekDochodowy.h"
#include "interfaces/IQuarnDruk.h"
#include "interfaces/IQuarnHelpViewer.h"
#include "interfaces/IQuarnPrintManager.h"
#include "interfaces/IQuarnOfficeDirectory.h"
#include "platform/com/ComPtr.h"

#include <QString>

namespace quarn::host {

class CloseLog;

struct SharedComponents {
    ComPtr<IQuarnHelpViewer> HelpViewer;
    ComPtr<IQuarnHelpViewer> PitHelpViewer;
    ComPtr<IQuarnPrintManager> PrintManager;
    ComPtr<IFormsDatabase> DBManager;
    ComPtr<IPodatekDochodowy> TaxCalculator;
    ComPtr<IMovax_2000> MOVAX_Get;
    // The program's own: the tax office directory for the forms' office boxes.
    ComPtr<IQuarnOfficeChooser> OfficeChooser;

    // The help viewers, in this order; the catalogue comes between these and the rest.
    void createHelpViewers();
    // The forms database (handed the host), the tax calculator (year 2000) and the
    // importer (its start-up defaults). Each failure has its own message, or none.
    void createServices(IUnknown* host);
    // The print manager, on demand before a form run; an information box on failure.
    void ensurePrintManager();
    // Before every form run: the four services in the order the forms expect them,
    // then the tax office directory to a form that takes it.
    void handOver(IQuarnDruk* form);
    // At shutdown, in the fixed order, each release logged and guarded by itself.
    void releaseAll(CloseLog* log);
};

} // namespace quarn::host
