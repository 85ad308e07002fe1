#pragma once
// The register's entries handed out one at a time, chosen by a search, without a list
// host: for reading a register of any size (the command line's list) without holding
// it whole. Served by the forms database object (CLSID_FormsDatabase) beside
// IFormsDatabase, over the register it has open (the data folder's file or the
// server's); LastError is IFormsDatabase's.

#include "interfaces/Dispatch.h"
#include "platform/com/Unknown.h"

#include <QString>
#include <QStringList>

// Takes the entries ListEntries hands out.
struct IFormsDatabaseListSink : IUnknown {
    static constexpr IID iid = makeGuid("{6B0F7C52-3E1A-4D8B-9C57-2A4E1F0B7D36}");

    // 1: one entry, as IFormsDatabaseHost::AddItem and IFormsDatabaseDetailsHost's
    // ItemDetails report it; a failure stops the listing.
    virtual HRESULT Entry(QString identifier, QString formName, QString namePart1, QString namePart2, QString remark,
                          QString lock, QStringList details) = 0;

protected:
    ~IFormsDatabaseListSink() = default;
};

struct IFormsDatabaseList : IUnknown {
    static constexpr IID iid = makeGuid("{C3A9E2D4-5B6F-4E71-8A0C-9D2B3F4E5A61}");

    // 1: hands sink (an IFormsDatabaseListSink) every entry a search for `search` finds,
    // in storing order, as it is read: every word typed found in the taxpayer, NIP or
    // PESEL, remark or form, letters without regard to case or Polish diacritics, a
    // NIP also by its digits alone; an empty search finds every entry. On a server the
    // search runs in the database. S_OK; E_POINTER without a sink; E_FAIL (LastError
    // says why) when the register is not open or could not be read, after the entries
    // already handed out, if any.
    virtual HRESULT ListEntries(QString search, IUnknown* sink) = 0;

protected:
    ~IFormsDatabaseList() = default;
};

inline constexpr IID IID_IFormsDatabaseListSink = IFormsDatabaseListSink::iid;
inline constexpr IID IID_IFormsDatabaseList = IFormsDatabaseList::iid;

inline constexpr DispatchEntry kDispatch_IFormsDatabaseListSink[] = {
    {"Entry", 1},
};
inline constexpr DispatchEntry kDispatch_IFormsDatabaseList[] = {
    {"ListEntries", 1},
};
