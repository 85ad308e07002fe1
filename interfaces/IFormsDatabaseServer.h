#pragma once
// The register of filled forms kept on a PostgreSQL server, shared by the seats of an
// office: the second interface of the forms database object (class FormsDatabase),
// beside IFormsDatabase. The host asks the database object for it; the list, the form
// operations and LastError stay those of IFormsDatabase.

#include "interfaces/Dispatch.h"
#include "platform/com/Unknown.h"

#include <QString>

// The server wants a password, or refused the one given (the standard "access denied").
inline constexpr HRESULT FORMSDB_E_AUTHENTICATION = hresult(0x80070005u);

struct IFormsDatabaseServer : IUnknown {
    static constexpr IID iid = makeGuid("{549FB875-1867-4920-8055-0BAF92D3082E}");

    // 1: connects to the register in a database on a PostgreSQL server and makes it the
    // register in use: the data folder's register file is closed (DataPath then reads
    // empty) and the list reported (ClearList, one AddItem per entry), as writing
    // DataPath does. host is a host name or the folder of the server's Unix socket. An
    // empty password leaves it to the user's ~/.pgpass or PGPASSFILE; a given one is
    // kept only in memory, to connect again when the connection is lost, and never
    // written anywhere. S_OK when connected; FORMSDB_E_AUTHENTICATION when the server wants a
    // password, or refused the one given; E_FAIL for any other failure (server
    // unreachable, no such database, a database that is no register of this program,
    // ...). On failure no register is open; LastError says why in the user's words.
    virtual HRESULT OpenServer(QString host, int port, QString database, QString user, QString password) = 0;
    // 2: closes the server's register (or leaves a failed OpenServer) and opens the
    // register file of the folder last written to DataPath again, with the statuses of
    // a DataPath write; S_OK and nothing else while the data folder's file is in use.
    virtual HRESULT CloseServer() = 0;
    // 3: the server register in use, as "postgresql://user@host:port/database"; empty
    // while the register is the data folder's file, or none is open.
    virtual HRESULT get_ServerLocation(QString* result) = 0;

protected:
    ~IFormsDatabaseServer() = default;
};

inline constexpr IID IID_IFormsDatabaseServer = IFormsDatabaseServer::iid;

inline constexpr DispatchEntry kDispatch_IFormsDatabaseServer[] = {
    {"OpenServer", 1},
    {"CloseServer", 2},
    {"ServerLocation", 3},
};
