#pragma once
// Stand-ins for the services a host injects into a form: a help viewer and a print
// manager that record what the form asks of them, and an object with no interface of
// interest.

#include "interfaces/IQuarnDruk.h"
#include "interfaces/IQuarnHelpViewer.h"
#include "interfaces/IQuarnPrintManager.h"
#include "platform/com/ComObject.h"
#include "platform/com/ComPtr.h"

#include <QStringList>

#include <functional>

namespace quarn::forms::test {

class FakeHelpViewer final : public com::ComObject<IQuarnHelpViewer> {
public:
    HRESULT get_FileName(QString* result) override;
    HRESULT put_FileName(QString value) override;
    HRESULT ShowHelp(VARIANT_BOOL* result) override;
    HRESULT ShowHelpModal(VARIANT_BOOL* result) override;
    HRESULT get_IsVisible(VARIANT_BOOL* result) override;
    HRESULT CloseHelp() override;
    HRESULT get_Header(QString* result) override;
    HRESULT put_Header(QString value) override;

    QString fileName;
    QString header;
    bool visible = false;
    QStringList calls; // member names in call order
};

class FakePrintManager final : public com::ComObject<IQuarnPrintManager> {
public:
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

    ComPtr<IUnknown> formObject;
    int executions = 0;
    QString valuesSeen;   // Values of the attached form during Execute
    QString formNameSeen; // FormName of the attached form during Execute
    bool failExecute = false;
};

// An object answering only IUnknown.
class PlainObject final : public com::ComObject<IUnknown> {};

template <class T>
ComPtr<T> makeFake()
{
    return ComPtr<T>(new T);
}

} // namespace quarn::forms::test
