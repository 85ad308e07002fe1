#pragma once
// A form object for tests of the register and the print manager: it holds the texts
// they read and write, and refuses everything else.

#include "interfaces/IQuarnDruk.h"
#include "platform/com/ComObject.h"

class FakeForm final : public quarn::com::ComObject<IQuarnDruk> {
public:
    QString shortName = QStringLiteral("PIT-37");
    QString description1, description2, description3;
    QString values, comments;
    bool failValues = false;
    QString formName = QStringLiteral("PIT-99 Zeznanie próbne");
    QString scriptFile;
    int pageCount = 3;

    HRESULT get_FormName(QString* r) override { return *r = formName, S_OK; }
    HRESULT get_FormFileName(QString* r) override { return *r = scriptFile, S_OK; }
    HRESULT get_HelpFileName(QString*) override { return E_NOTIMPL; }
    HRESULT get_Path(QString*) override { return E_NOTIMPL; }
    HRESULT get_Values(QString* r) override { return failValues ? E_UNEXPECTED : (*r = values, S_OK); }
    HRESULT put_Values(QString v) override { return failValues ? E_UNEXPECTED : (values = v, S_OK); }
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
    HRESULT get_ShortName(QString* r) override { return *r = shortName, S_OK; }
    HRESULT get_Description1(QString* r) override { return *r = description1, S_OK; }
    HRESULT get_Description2(QString* r) override { return *r = description2, S_OK; }
    HRESULT get_Description3(QString* r) override { return *r = description3, S_OK; }
    HRESULT get_TaxCalculator(IUnknown**) override { return E_NOTIMPL; }
    HRESULT put_TaxCalculator(IUnknown*) override { return E_NOTIMPL; }
    HRESULT get_BoolValue(int, VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT put_BoolValue(int, VARIANT_BOOL) override { return E_NOTIMPL; }
    HRESULT get_Comments(QString* r) override { return *r = comments, S_OK; }
    HRESULT put_Comments(QString v) override { return comments = v, S_OK; }
    HRESULT get_Comment(int, QString*) override { return E_NOTIMPL; }
    HRESULT put_Comment(int, QString) override { return E_NOTIMPL; }
    HRESULT get_MOVAX(IUnknown**) override { return E_NOTIMPL; }
    HRESULT put_MOVAX(IUnknown*) override { return E_NOTIMPL; }
};
