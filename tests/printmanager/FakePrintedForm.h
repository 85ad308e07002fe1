#pragma once
// A form object as the print manager sees it: a name, a script, a Values text and a
// page count; everything else is refused.

#include "interfaces/IQuarnDruk.h"
#include "platform/com/ComObject.h"

class FakePrintedForm final : public quarn::com::ComObject<IQuarnDruk> {
public:
    // The form's title as reported by get_FormName; a test may overwrite it before printing.
    QString formName = QStringLiteral("PIT-99 Zeznanie próbne");
    // Empty until a test names a script, so get_FormFileName reports an empty name by default.
    QString scriptFile;
    QString values;
    // Three pages unless a test sets another count; get_PageCount reports this value unchecked, so
    // zero or a negative number passes through as is.
    int pageCount = 3;

    // The comma expression stores the field and then yields S_OK, so r must point to a writable
    // QString.
    HRESULT get_FormName(QString* r) override { return *r = formName, S_OK; }
    HRESULT get_FormFileName(QString* r) override { return *r = scriptFile, S_OK; }
    HRESULT get_HelpFileName(QString*) override { return E_NOTIMPL; }
    HRESULT get_Path(QString*) override { return E_NOTIMPL; }
    HRESULT get_Values(QString* r) override { return *r = values, S_OK; }
    // Refused, so the Values text changes only when a test assigns the field directly.
    HRESULT put_Values(QString) override { return E_NOTIMPL; }
    HRESULT get_Value(int, double*) override { return E_NOTIMPL; }
    HRESULT put_Value(int, double) override { return E_NOTIMPL; }
    HRESULT get_StringValue(int, QString*) override { return E_NOTIMPL; }
    HRESULT put_StringValue(int, QString) override { return E_NOTIMPL; }
    HRESULT get_CalcButtonsVisible(VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT put_CalcButtonsVisible(VARIANT_BOOL) override { return E_NOTIMPL; }
    HRESULT get_AutoSelect(VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT put_AutoSelect(VARIANT_BOOL) override { return E_NOTIMPL; }
    HRESULT get_PageCount(int* r) override { return *r = pageCount, S_OK; }
    HRESULT Confirm() override { return E_NOTIMPL; }
    HRESULT Cancel() override { return E_NOTIMPL; }
    HRESULT Recalc() override { return E_NOTIMPL; }
    HRESULT Print(VARIANT_BOOL) override { return E_NOTIMPL; }
    HRESULT ShowHelp(QString, VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT SetDefaultValues() override { return E_NOTIMPL; }
    HRESULT Execute(int*) override { return E_NOTIMPL; }
    HRESULT NewExecute(int*) override { return E_NOTIMPL; }
    HRESULT get_HelpViewer(IUnknown**) override { return E_NOTIMPL; }
    HRESULT put_HelpViewer(IUnknown*) override { return E_NOTIMPL; }
    HRESULT get_PrintManager(IUnknown**) override { return E_NOTIMPL; }
    HRESULT put_PrintManager(IUnknown*) override { return E_NOTIMPL; }
    // The short name and the two descriptions below are fixed and do not follow formName.
    HRESULT get_ShortName(QString* r) override { return *r = QStringLiteral("PIT-99"), S_OK; }
    HRESULT get_Description1(QString* r) override { return *r = QStringLiteral("Kowalski"), S_OK; }
    HRESULT get_Description2(QString* r) override { return *r = QStringLiteral("Jan"), S_OK; }
    // Unlike the first two descriptions, the third is refused.
    HRESULT get_Description3(QString*) override { return E_NOTIMPL; }
    HRESULT get_TaxCalculator(IUnknown**) override { return E_NOTIMPL; }
    HRESULT put_TaxCalculator(IUnknown*) override { return E_NOTIMPL; }
    HRESULT get_BoolValue(int, VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT put_BoolValue(int, VARIANT_BOOL) override { return E_NOTIMPL; }
    HRESULT get_Comments(QString*) override { return E_NOTIMPL; }
    HRESULT put_Comments(QString) override { return E_NOTIMPL; }
    HRESULT get_Comment(int, QString*) override { return E_NOTIMPL; }
    HRESULT put_Comment(int, QString) override { return E_NOTIMPL; }
    HRESULT get_MOVAX(IUnknown**) override { return E_NOTIMPL; }
    HRESULT put_MOVAX(IUnknown*) override { return E_NOTIMPL; }
};
