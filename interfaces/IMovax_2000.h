#pragma once
// The importer: takes data over into an open declaration from the MOVAX ledger
// program's data files (Pobierz) and from the previous edition's data file
// (Pobierz_99), writing boxes through the form's IQuarnDruk.

#include "interfaces/Dispatch.h"
#include "platform/com/Unknown.h"

#include <QString>

struct IMovax_2000 : IUnknown {
    static constexpr IID iid = makeGuid("{11E76D5E-6E88-455E-85A2-98C4FC98A97E}");

    virtual HRESULT Pobierz(GUID ClassId, IUnknown* Form) = 0;
    virtual HRESULT get_KprPL(int* result) = 0;
    virtual HRESULT put_KprPL(int value) = 0;
    virtual HRESULT get_KprPath(QString* result) = 0;
    virtual HRESULT put_KprPath(QString value) = 0;
    virtual HRESULT get_KprFirmyFile(QString* result) = 0;
    virtual HRESULT put_KprFirmyFile(QString value) = 0;
    virtual HRESULT Pobierz_99(GUID ClassId, IUnknown* Form) = 0;
    virtual HRESULT get_Zefo99Path(QString* result) = 0;
    virtual HRESULT put_Zefo99Path(QString value) = 0;

protected:
    ~IMovax_2000() = default;
};

inline constexpr IID IID_IMovax_2000 = IMovax_2000::iid;

inline constexpr DispatchEntry kDispatch_IMovax_2000[] = {
    {"Pobierz", 1},
    {"KprPL", 2},
    {"KprPath", 3},
    {"KprFirmyFile", 4},
    {"Pobierz_99", 5},
    {"Zefo99Path", 6},
};
