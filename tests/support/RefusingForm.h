/*
 * Gives the tests a form object on which every method of IQuarnDruk refuses with E_NOTIMPL. A
 * test's own form derives from it and overrides only the calls its test checks; everything else
 * comes from com::ComObject<IQuarnDruk>. None of these methods writes through its out-parameter,
 * so a caller has to check the HRESULT before it reads the value.
 */
#pragma once
// A form object that refuses every call (E_NOTIMPL): the base of the tests' stand-in
// forms, which answer only the calls their test is about.

#include "interfaces/IQuarnDruk.h"
#include "platform/com/ComObject.h"

namespace quarn::test {

// Every method is an override that only returns E_NOTIMPL. A subclass that leaves out a call its
// test needs therefore gets a refusal, not a build error, so each call meant to succeed must be
// overridden explicitly.
class RefusingForm : public com::ComObject<IQuarnDruk> {
public:
    // Getters leave *out untouched, so a caller that ignores the result reads whatever the
    // variable held before the call.
    HRESULT get_FormName(QString*) override { return E_NOTIMPL; }
    HRESULT get_FormFileName(QString*) override { return E_NOTIMPL; }
    HRESULT get_HelpFileName(QString*) override { return E_NOTIMPL; }
    HRESULT get_Path(QString*) override { return E_NOTIMPL; }
    HRESULT get_Values(QString*) override { return E_NOTIMPL; }
    // Setters drop their argument; a form stays unchanged after any put_ call that is not
    // overridden.
    HRESULT put_Values(QString) override { return E_NOTIMPL; }
    HRESULT get_Value(int, double*) override { return E_NOTIMPL; }
    HRESULT put_Value(int, double) override { return E_NOTIMPL; }
    HRESULT get_StringValue(int, QString*) override { return E_NOTIMPL; }
    HRESULT put_StringValue(int, QString) override { return E_NOTIMPL; }
    HRESULT get_CalcButtonsVisible(VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT put_CalcButtonsVisible(VARIANT_BOOL) override { return E_NOTIMPL; }
    HRESULT get_AutoSelect(VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT put_AutoSelect(VARIANT_BOOL) override { return E_NOTIMPL; }
    HRESULT get_PageCount(int*) override { return E_NOTIMPL; }
    // Actions such as Confirm, Recalc, Print and Execute refuse too, so a host driven through them
    // sees the failure code unless the test's form overrides them.
    HRESULT Confirm() override { return E_NOTIMPL; }
    HRESULT Cancel() override { return E_NOTIMPL; }
    HRESULT Recalc() override { return E_NOTIMPL; }
    HRESULT Print(VARIANT_BOOL) override { return E_NOTIMPL; }
    HRESULT ShowHelp(QString, VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT SetDefaultValues() override { return E_NOTIMPL; }
    HRESULT Execute(int*) override { return E_NOTIMPL; }
    HRESULT NewExecute(int*) override { return E_NOTIMPL; }
    // The IUnknown pointers handed to these setters are neither stored nor released here.
    HRESULT get_HelpViewer(IUnknown**) override { return E_NOTIMPL; }
    HRESULT put_HelpViewer(IUnknown*) override { return E_NOTIMPL; }
    HRESULT get_PrintManager(IUnknown**) override { return E_NOTIMPL; }
    HRESULT put_PrintManager(IUnknown*) override { return E_NOTIMPL; }
    HRESULT get_ShortName(QString*) override { return E_NOTIMPL; }
    HRESULT get_Description1(QString*) override { return E_NOTIMPL; }
    HRESULT get_Description2(QString*) override { return E_NOTIMPL; }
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

} // namespace quarn::test
