#pragma once
// The HTML help viewer of the tax form server: shows a form's help page, the texts of
// the tax acts and the host's information pages. The host creates it and hands it to
// every form.

#include "interfaces/Dispatch.h"
#include "platform/com/Unknown.h"

#include <QString>

struct IQuarnHelpViewer : IUnknown {
    static constexpr IID iid = makeGuid("{14551070-9EB6-4C5E-A4AD-1AC0BAF6400C}");

    virtual HRESULT get_FileName(QString* result) = 0;
    virtual HRESULT put_FileName(QString value) = 0;
    virtual HRESULT ShowHelp(VARIANT_BOOL* result) = 0;
    virtual HRESULT ShowHelpModal(VARIANT_BOOL* result) = 0;
    virtual HRESULT get_IsVisible(VARIANT_BOOL* result) = 0;
    virtual HRESULT CloseHelp() = 0;
    virtual HRESULT get_Header(QString* result) = 0;
    virtual HRESULT put_Header(QString value) = 0;

protected:
    ~IQuarnHelpViewer() = default;
};

inline constexpr IID IID_IQuarnHelpViewer = IQuarnHelpViewer::iid;

inline constexpr DispatchEntry kDispatch_IQuarnHelpViewer[] = {
    {"FileName", 1},
    {"ShowHelp", 2},
    {"ShowHelpModal", 3},
    {"IsVisible", 4},
    {"CloseHelp", 5},
    {"Header", 6},
};
