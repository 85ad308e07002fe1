/*
 * Implements the recording fakes. The help viewer stores its file name and header, and logs each
 * setter and action in calls, but not the getters. ShowHelp sets visible and CloseHelp clears it.
 * The print manager keeps the attached form object. On Execute it counts the call, fails when
 * failExecute is set, and otherwise reads Values and FormName from the object if it answers
 * IQuarnDruk. Its remaining members do nothing and return S_OK.
 */
#include "FakeServices.h"

#include <stdexcept>

namespace quarn::forms::test {

HRESULT FakeHelpViewer::get_FileName(QString* result)
{
    *result = fileName;
    return S_OK;
}

HRESULT FakeHelpViewer::put_FileName(QString value)
{
    // Logged as "FileName=" plus the value, so a test can check both the order and what was
    // passed.
    calls << QStringLiteral("FileName=") + value;
    fileName = value;
    return S_OK;
}

HRESULT FakeHelpViewer::ShowHelp(VARIANT_BOOL* result)
{
    calls << QStringLiteral("ShowHelp");
    visible = true;
    *result = VARIANT_TRUE;
    return S_OK;
}

HRESULT FakeHelpViewer::ShowHelpModal(VARIANT_BOOL* result)
{
    // Unlike ShowHelp, this leaves visible unchanged.
    calls << QStringLiteral("ShowHelpModal");
    *result = VARIANT_TRUE;
    return S_OK;
}

HRESULT FakeHelpViewer::get_IsVisible(VARIANT_BOOL* result)
{
    *result = toVariantBool(visible);
    return S_OK;
}

HRESULT FakeHelpViewer::CloseHelp()
{
    calls << QStringLiteral("CloseHelp");
    visible = false;
    return S_OK;
}

HRESULT FakeHelpViewer::get_Header(QString* result)
{
    *result = header;
    return S_OK;
}

HRESULT FakeHelpViewer::put_Header(QString value)
{
    calls << QStringLiteral("Header=") + value;
    header = value;
    return S_OK;
}

// Description and file name are not stored: both getters give an empty string whatever was put.
HRESULT FakePrintManager::get_FormDescription(QString* result)
{
    *result = QString();
    return S_OK;
}

HRESULT FakePrintManager::put_FormDescription(QString)
{
    return S_OK;
}

HRESULT FakePrintManager::get_FormFileName(QString* result)
{
    *result = QString();
    return S_OK;
}

HRESULT FakePrintManager::put_FormFileName(QString)
{
    return S_OK;
}

HRESULT FakePrintManager::Execute(int* Value)
{
    // Counted before the failure check, so a failing Execute still counts.
    ++executions;
    if (failExecute)
        return E_FAIL;
    ComPtr<IQuarnDruk> form = formObject.as<IQuarnDruk>();
    // An object without IQuarnDruk, such as PlainObject, leaves *Value untouched and the seen
    // texts unchanged, yet reports S_OK.
    if (!form)
        return S_OK;
    // Read at the moment of Execute, so a test sees the form's state as it was printed. *Value is
    // set to 1 only on this path.
    form->get_Values(&valuesSeen);
    form->get_FormName(&formNameSeen);
    *Value = 1;
    return S_OK;
}

HRESULT FakePrintManager::Print()
{
    return S_OK;
}

HRESULT FakePrintManager::Preview()
{
    return S_OK;
}

HRESULT FakePrintManager::Confirm()
{
    return S_OK;
}

HRESULT FakePrintManager::get_FormObject(IUnknown** result)
{
    formObject.copyTo(result);
    return S_OK;
}

HRESULT FakePrintManager::put_FormObject(IUnknown* value)
{
    formObject = ComPtr<IUnknown>(value);
    return S_OK;
}

HRESULT FakePrintManager::FastPreview()
{
    return S_OK;
}

} // namespace quarn::forms::test
