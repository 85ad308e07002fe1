#pragma once
// The print manager: prints the form object attached to it by the form's print script,
// with page choice, preview, printer offset calibration and a script editor.

#include "interfaces/Dispatch.h"
#include "platform/com/Unknown.h"

#include <QString>

struct IQuarnPrintManager : IUnknown {
    static constexpr IID iid = makeGuid("{42AFFDA2-CF6A-11D4-9ED7-C2EFFE772973}");

    virtual HRESULT get_FormDescription(QString* result) = 0;
    virtual HRESULT put_FormDescription(QString value) = 0;
    virtual HRESULT get_FormFileName(QString* result) = 0;
    virtual HRESULT put_FormFileName(QString value) = 0;
    virtual HRESULT Execute(int* Value) = 0;
    virtual HRESULT Print() = 0;
    virtual HRESULT Preview() = 0;
    virtual HRESULT Confirm() = 0;
    virtual HRESULT get_FormObject(IUnknown** result) = 0;
    virtual HRESULT put_FormObject(IUnknown* value) = 0;
    virtual HRESULT FastPreview() = 0;

protected:
    ~IQuarnPrintManager() = default;
};

inline constexpr IID IID_IQuarnPrintManager = IQuarnPrintManager::iid;

inline constexpr DispatchEntry kDispatch_IQuarnPrintManager[] = {
    {"FastPreview", 1},
    {"FormDescription", 2},
    {"FormFileName", 3},
    {"Execute", 4},
    {"Print", 5},
    {"Preview", 6},
    {"Confirm", 7},
    {"FormObject", 10},
};
