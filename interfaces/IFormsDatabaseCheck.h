#pragma once
// Reading the whole register file through for damage, which opening it does not do:
// opening reads through only what the list shows (and, with no host to list to, only
// the file's header), so a damaged page among the forms' texts shows when that form is
// read, when the register is archived or copied, or when this check runs. Served by
// the forms database object (CLSID_FormsDatabase) beside IFormsDatabase; a register on
// a server is checked by its server and always counts as whole here.

#include "interfaces/Dispatch.h"
#include "platform/com/Unknown.h"

#include <QString>

struct IFormsDatabaseCheck : IUnknown {
    static constexpr IID iid = makeGuid("{69894CAC-BDAB-4896-B7FF-8DD1B62DAA4F}");

    // 1: reads every page of the open register now; whole says whether nothing is
    // damaged. A damaged register's path and reason are in LastError; a register that
    // could not be read through (busy, closed) fails with E_FAIL, LastError says why.
    virtual HRESULT CheckWhole(VARIANT_BOOL* whole) = 0;
    // 2: the same on a thread of its own, so the program goes on meanwhile; the host
    // (IFormsDatabaseCheckHost) hears the result on the program's thread when the file
    // could be read through (one another program kept locked is only logged). A check
    // of a register closed or changed to another before it ends is not reported.
    // S_FALSE, and nothing reported, when no register file is open.
    virtual HRESULT StartCheckWhole() = 0;

protected:
    ~IFormsDatabaseCheck() = default;
};

// Implemented by a main window that tells the user about a damaged register.
struct IFormsDatabaseCheckHost : IUnknown {
    static constexpr IID iid = makeGuid("{23777E9F-3CE2-423A-818A-FA41218A4523}");

    // whole: nothing damaged; otherwise reason names the register and its damage (or
    // why it could not be read through), in Polish, for the user.
    virtual HRESULT RegisterChecked(VARIANT_BOOL whole, QString reason) = 0;

protected:
    ~IFormsDatabaseCheckHost() = default;
};

inline constexpr IID IID_IFormsDatabaseCheck = IFormsDatabaseCheck::iid;
inline constexpr IID IID_IFormsDatabaseCheckHost = IFormsDatabaseCheckHost::iid;

inline constexpr DispatchEntry kDispatch_IFormsDatabaseCheck[] = {
    {"CheckWhole", 1},
    {"StartCheckWhole", 2},
};
inline constexpr DispatchEntry kDispatch_IFormsDatabaseCheckHost[] = {
    {"RegisterChecked", 1},
};
