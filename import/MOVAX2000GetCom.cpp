/*
 * Implements the importer component's members: each property reads or writes one setting of the
 * single reader built at construction, and the two Pobierz members map the declaration's class
 * identifier to an import and run it on the form. ledgerImportFor and previousImportFor pick the
 * import, and an identifier with neither returns S_OK without touching the form. runImport asks
 * the form for IQuarnDruk, keeps a snapshot of its Values and runs the chosen import through an
 * ImportTarget. Refused fields become a warning, while an exception restores the snapshot where it
 * can and is reported through ui_. The reader is given ui_, which the header declares before
 * reader_, so ui_ already exists when reader_ is built.
 */
#include "MOVAX2000GetCom.h"

#include "import/ledger/LedgerError.h"
#include "import/model/AdvancePaymentImport.h"
#include "import/model/EmployeeImport.h"
#include "import/model/FlatRate.h"
#include "import/model/PersonalData.h"
#include "import/model/PreviousEditionImport.h"

#include "interfaces/ClassIds.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Guarded.h"

namespace quarn::movax {
namespace {

// None stands for an identifier with no ledger import; Pobierz returns before its switch is
// reached with it.
enum class LedgerImport { Pit36, Pit37, Pit28, Pit28A, Pit28B, Pit40, Pit16A, None };

// The declarations with a ledger import, in the order they are compared.
LedgerImport ledgerImportFor(const GUID& clsid)
{
    // A linear scan in which the first matching identifier decides; for example, CLSID_Pit40_2000
    // matches at the sixth entry.
    const std::pair<const GUID*, LedgerImport> order[] = {
        {&CLSID_Pit36_2000, LedgerImport::Pit36},   {&CLSID_Pit37_2000, LedgerImport::Pit37},
        {&CLSID_Pit28_2000, LedgerImport::Pit28},   {&CLSID_Pit28A_2000, LedgerImport::Pit28A},
        {&CLSID_Pit28B_2000, LedgerImport::Pit28B}, {&CLSID_Pit40_2000, LedgerImport::Pit40},
        {&CLSID_Pit16A_2000, LedgerImport::Pit16A},
    };
    for (const auto& [id, which] : order)
        if (clsid == *id)
            return which;
    return LedgerImport::None;
}

// Pit28 and Pit16A share one previous-edition import, so they map to one value; Pit28A and Pit28B
// have no previous-edition import and give None.
enum class PreviousImport { Pit36, Pit37, Pit28OrPit16A, Pit40, None };

// The declarations with a previous-edition import, in the order they are compared.
PreviousImport previousImportFor(const GUID& clsid)
{
    if (clsid == CLSID_Pit36_2000)
        return PreviousImport::Pit36;
    if (clsid == CLSID_Pit37_2000)
        return PreviousImport::Pit37;
    if (clsid == CLSID_Pit28_2000)
        return PreviousImport::Pit28OrPit16A;
    if (clsid == CLSID_Pit40_2000)
        return PreviousImport::Pit40;
    if (clsid == CLSID_Pit16A_2000)
        return PreviousImport::Pit28OrPit16A;
    return PreviousImport::None;
}

} // namespace

// reader_ is built in the initializer list after ui_, since members are constructed in declaration
// order.
TMOVAX2000Get_COM::TMOVAX2000Get_COM() : reader_(std::make_unique<TMOVAX2000Get>(ui_)) {}

TMOVAX2000Get_COM::~TMOVAX2000Get_COM() = default;

HRESULT TMOVAX2000Get_COM::Pobierz(GUID ClassId, IUnknown* Form)
{
    const LedgerImport which = ledgerImportFor(ClassId);
    // An identifier without a ledger import is not an error: the call succeeds and the form is not
    // queried or changed.
    if (which == LedgerImport::None)
        return S_OK;
    return runImport(Form, [&](ImportTarget& target) {
        switch (which) {
        case LedgerImport::Pit36:
            (void)importPit36(*reader_, target);
            break;
        case LedgerImport::Pit37:
            importPit37(*reader_, target);
            break;
        case LedgerImport::Pit40:
            importPit40(*reader_, target);
            break;
        case LedgerImport::Pit28:
            importPit28(*reader_, target);
            break;
        case LedgerImport::Pit28A:
            importPit28A(*reader_, target);
            break;
        case LedgerImport::Pit28B:
            importPit28B(*reader_, target);
            break;
        case LedgerImport::Pit16A:
            importPit16A(*reader_, target);
            break;
        case LedgerImport::None:
            break;
        }
    });
}

HRESULT TMOVAX2000Get_COM::Pobierz_99(GUID ClassId, IUnknown* Form)
{
    const PreviousImport which = previousImportFor(ClassId);
    if (which == PreviousImport::None)
        return S_OK;
    return runImport(Form, [&](ImportTarget& target) {
        switch (which) {
        case PreviousImport::Pit36:
            // Pit36 and Pit37 share one import and differ only in the joint-with-spouse constant
            // passed to it.
            importPreviousIntoPit36Or37(*reader_, target, kPit36JointWithSpouse);
            break;
        case PreviousImport::Pit37:
            importPreviousIntoPit36Or37(*reader_, target, kPit37JointWithSpouse);
            break;
        case PreviousImport::Pit28OrPit16A:
            // The flag is false for Pit28 and Pit16A and true for Pit40.
            importPreviousIntoOwnForm(*reader_, target, false);
            break;
        case PreviousImport::Pit40:
            importPreviousIntoOwnForm(*reader_, target, true);
            break;
        case PreviousImport::None:
            break;
        }
    });
}

HRESULT TMOVAX2000Get_COM::runImport(IUnknown* Form, const std::function<void(ImportTarget&)>& import)
{
    // The windows run their own loops; neither this object nor the form may go meanwhile.
    const ComPtr<IMovax_2000> keepAlive(this);
    ComPtr<IQuarnDruk> form;
    // A null Form, a failed QueryInterface or a null interface all give E_NOINTERFACE before
    // anything is read or written.
    if (!Form || FAILED(Form->QueryInterface(IQuarnDruk::iid, form.putVoid())) || !form)
        return E_NOINTERFACE;
    // An import that stops half way takes back what it wrote: the form is left as it
    // was, not with part of a person's data. (A form that cannot hand out its Values
    // keeps what was written.)
    QString before;
    const bool canUndo = SUCCEEDED(form->get_Values(&before));
    // undo writes back only a snapshot that was actually taken, and it reports whether put_Values
    // succeeded, which decides the message added below.
    const auto undo = [&] { return canUndo && SUCCEEDED(form->put_Values(before)); };
    // Any exception from the dialog is swallowed, so a failing message box cannot replace the
    // HRESULT already chosen.
    const auto tell = [&](bool error, const QString& text) {
        try {
            error ? ui_.showError(text) : ui_.showWarning(text);
        } catch (...) {
        }
    };
    try {
        ImportTarget target(form.get());
        import(target);
        // Refused fields do not fail the import. The form keeps what it accepted, one warning
        // lists each refused field on its own line, and S_OK is returned.
        if (!target.refused().isEmpty())
            tell(false,
                 QString::fromUtf8("Nie wszystkie dane zostały pobrane; tych pól formularz nie przyjął:\n")
                     + target.refused().join(QLatin1Char('\n')));
        return S_OK;
    } catch (const ledger::LedgerError& e) {
        // A damaged data file: the import ends here, and the user learns why.
        const bool undone = undo();
        // For example, with a successful undo the user sees the file's message followed by the
        // line saying the form is unchanged; otherwise only the message appears.
        tell(true, undone ? e.message() + QString::fromUtf8("\nFormularz pozostał bez zmian.") : e.message());
        return E_FAIL;
    } catch (const ImportTargetError& e) {
        const bool undone = undo();
        // The target's own message goes inside the fixed sentence, and the unchanged-form line is
        // added only when undo succeeded.
        tell(true, QString::fromUtf8("Pobieranie danych przerwane - %1.").arg(e.message())
                                       + (undone ? QString::fromUtf8("\nFormularz pozostał bez zmian.") : QString()));
        return E_FAIL;
    } catch (...) {
        // Any other exception still restores the form, but it shows no message and gives
        // E_UNEXPECTED.
        undo();
        return E_UNEXPECTED;
    }
}

HRESULT TMOVAX2000Get_COM::get_KprPL(int* result)
{
    // The getter returns whatever HRESULT com::guarded gives for writing the reader's code page to
    // result.
    return com::guarded([&] { com::out(result) = reader_->codePage(); });
}

HRESULT TMOVAX2000Get_COM::put_KprPL(int value)
{
    // A value outside the letter table is not applied; the member still succeeds.
    (void)com::guarded([&] { reader_->setCodePage(value); });
    // The outcome of guarded is discarded, so the setter returns S_OK even when the reader refused
    // the value.
    return S_OK;
}

HRESULT TMOVAX2000Get_COM::get_KprPath(QString* result)
{
    return com::guarded([&] { com::out(result) = reader_->kprPath(); });
}

HRESULT TMOVAX2000Get_COM::put_KprPath(QString value)
{
    (void)com::guarded([&] { reader_->setKprPath(value); });
    // Like put_KprPL, this setter discards guarded's outcome and always returns S_OK.
    return S_OK;
}

HRESULT TMOVAX2000Get_COM::get_KprFirmyFile(QString* result)
{
    return com::guarded([&] { com::out(result) = reader_->kprFirmyFile(); });
}

HRESULT TMOVAX2000Get_COM::put_KprFirmyFile(QString value)
{
    (void)com::guarded([&] { reader_->setKprFirmyFile(value); });
    return S_OK;
}

HRESULT TMOVAX2000Get_COM::get_Zefo99Path(QString* result)
{
    return com::guarded([&] { com::out(result) = reader_->zefo99Path(); });
}

HRESULT TMOVAX2000Get_COM::put_Zefo99Path(QString value)
{
    (void)com::guarded([&] { reader_->setZefo99Path(value); });
    return S_OK;
}

} // namespace quarn::movax
