#pragma once
// What the register keeps of an entry beside the program's original list columns: the
// taxpayer's NIP, the tax office, when it was stored, changed and last printed, and
// the entry it corrects. Served by the forms database object (CLSID_FormsDatabase)
// beside IFormsDatabase; reported to a main window that implements
// IFormsDatabaseDetailsHost.

#include "interfaces/Dispatch.h"
#include "platform/com/Unknown.h"

#include <QString>
#include <QStringList>

// Times are UTC in ISO 8601 with milliseconds ("2001-03-14T09:30:00.000Z"), empty when
// there is none; the entry corrected is an identifier, empty when none.
struct IFormsDatabaseEntries : IUnknown {
    static constexpr IID iid = makeGuid("{11711A3F-758F-417B-AC98-1D31770A7E70}");

    // 1: NIP, tax office, created, changed, printed, correction of: six texts.
    virtual HRESULT get_Details(QString identifier, QStringList* result) = 0;
    // 2: the entry was printed or saved as a PDF file now (its form is not changed).
    virtual HRESULT MarkPrinted(QString identifier) = 0;
    // 3: the entry is a correction of the entry `corrected` (empty: of none).
    virtual HRESULT put_CorrectionOf(QString identifier, QString corrected) = 0;

protected:
    ~IFormsDatabaseEntries() = default;
};

// Implemented by a main window that shows the details: after every AddItem and
// UpdateItem the register reports the details of the same entry.
struct IFormsDatabaseDetailsHost : IUnknown {
    static constexpr IID iid = makeGuid("{A8043D3C-E9F5-487D-A925-3B464AFFA982}");

    // details: as IFormsDatabaseEntries::get_Details gives them.
    virtual HRESULT ItemDetails(QString identifier, QStringList details) = 0;

protected:
    ~IFormsDatabaseDetailsHost() = default;
};

inline constexpr IID IID_IFormsDatabaseEntries = IFormsDatabaseEntries::iid;
inline constexpr IID IID_IFormsDatabaseDetailsHost = IFormsDatabaseDetailsHost::iid;

inline constexpr DispatchEntry kDispatch_IFormsDatabaseEntries[] = {
    {"Details", 1},
    {"MarkPrinted", 2},
    {"CorrectionOf", 3},
};
inline constexpr DispatchEntry kDispatch_IFormsDatabaseDetailsHost[] = {
    {"ItemDetails", 1},
};
