#pragma once
// Copying the whole register of filled forms between its two storages: the register
// file of a data folder and a register database on a PostgreSQL server. Served by the
// forms database object (CLSID_FormsDatabase) beside IFormsDatabase; the register the
// object has open is not involved.

#include "interfaces/Dispatch.h"
#include "platform/com/Unknown.h"

#include <QString>

// Every copy takes all entries with their identifiers, texts, remarks, lock markers and
// times, and the next identifier, so no identifier is ever given twice. The target is
// written in one transaction (all entries or none) and must hold no entry: a register
// with entries is refused and left as it was, nothing is merged or replaced. The
// server is named by host (a name, or the folder of its Unix socket), port, database
// and user; an empty password leaves it to the user's ~/.pgpass or PGPASSFILE (or
// PGPASSWORD), as for every PostgreSQL client. Failure: E_FAIL, LastError says why.
struct IFormsDatabaseCopy : IUnknown {
    static constexpr IID iid = makeGuid("{1D7C11E0-8FE5-4F5B-9253-5305DB3BDEA3}");

    // 1: the register file of dataPath (which must exist) into the server's register;
    // copied is the number of entries.
    virtual HRESULT CopyToServer(QString dataPath, QString host, int port, QString database, QString user,
                                 QString password, int* copied) = 0;
    // 2: the server's register into the register file of dataPath (a folder that must
    // exist; the file is made when missing and removed again when the copy fails).
    virtual HRESULT CopyToFile(QString host, int port, QString database, QString user, QString password,
                               QString dataPath, int* copied) = 0;
    // 3: why the last operation failed (the same text as IFormsDatabase's LastError).
    virtual HRESULT get_LastError(QString* result) = 0;

protected:
    ~IFormsDatabaseCopy() = default;
};

inline constexpr IID IID_IFormsDatabaseCopy = IFormsDatabaseCopy::iid;

inline constexpr DispatchEntry kDispatch_IFormsDatabaseCopy[] = {
    {"CopyToServer", 1},
    {"CopyToFile", 2},
    {"LastError", 3},
};
