#pragma once
// The print manager component object. It owns one print manager window, created with
// the object where an application object can host windows, and carries out every
// member of its interface through that window.

#include "interfaces/IQuarnPrintManager.h"
#include "interfaces/IQuarnPrintManagerReturn.h"
#include "interfaces/IQuarnPrintManagerFiles.h"
#include "platform/com/ComObject.h"

#include <memory>

namespace quarn {

class TfrmPrintManager;

class TQuarnPrintManager final
    : public com::ComObject<IQuarnPrintManager, IQuarnPrintManagerReturn, IQuarnPrintManagerFiles> {
public:
    TQuarnPrintManager();
    ~TQuarnPrintManager() override;

    HRESULT get_FormDescription(QString* result) override;
    HRESULT put_FormDescription(QString value) override;
    HRESULT get_FormFileName(QString* result) override;
    HRESULT put_FormFileName(QString value) override;
    HRESULT Execute(int* Value) override;
    HRESULT Print() override;
    HRESULT Preview() override;
    HRESULT Confirm() override;
    HRESULT get_FormObject(IUnknown** result) override;
    HRESULT put_FormObject(IUnknown* value) override;
    HRESULT FastPreview() override;
    // IQuarnPrintManagerReturn
    HRESULT get_WholeReturn(VARIANT_BOOL* result) override;
    HRESULT put_WholeReturn(VARIANT_BOOL value) override;
    // IQuarnPrintManagerFiles
    HRESULT PrintToPdfFile(QString fileName) override;
    HRESULT ChoosePrinter(int forms, VARIANT_BOOL* chosen) override;
    HRESULT PrintToChosenPrinter() override;

private:
    template <class F>
    HRESULT withWindow(F&& f);

    std::unique_ptr<TfrmPrintManager> window_;
};

} // namespace quarn
