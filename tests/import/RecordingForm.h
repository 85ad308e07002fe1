#pragma once
// A form object for the importer's tests: it records every box written through it in
// order, answers BoolValue from a preset or the last switch set, and refuses everything
// else.

#include "interfaces/IQuarnDruk.h"
#include "platform/com/ComObject.h"

#include <QList>
#include <QMap>
#include <QVariant>

#include <utility>

class RecordingForm final : public quarn::com::ComObject<IQuarnDruk> {
public:
    QList<std::pair<int, QVariant>> written; // box, text (QString) or amount (double)
    QMap<int, bool> switches;

    QMap<int, QVariant> boxes() const
    {
        QMap<int, QVariant> last;
        for (const auto& [box, value] : written)
            last[box] = value;
        return last;
    }

    HRESULT put_StringValue(int Nr, QString value) override { return written.append({Nr, QVariant(value)}), S_OK; }
    HRESULT put_Value(int Nr, double value) override { return written.append({Nr, QVariant(value)}), S_OK; }
    HRESULT get_BoolValue(int Nr, VARIANT_BOOL* r) override { return *r = toVariantBool(switches.value(Nr)), S_OK; }
    HRESULT put_BoolValue(int Nr, VARIANT_BOOL v) override
    {
        written.append({Nr, QVariant(fromVariantBool(v))});
        switches[Nr] = fromVariantBool(v);
        return S_OK;
    }

    HRESULT get_FormName(QString*) override { return E_NOTIMPL; }
    HRESULT get_FormFileName(QString*) override { return E_NOTIMPL; }
    HRESULT get_HelpFileName(QString*) override { return E_NOTIMPL; }
    HRESULT get_Path(QString*) override { return E_NOTIMPL; }
    HRESULT get_Values(QString*) override { return E_NOTIMPL; }
    HRESULT put_Values(QString) override { return E_NOTIMPL; }
    HRESULT get_Value(int, double*) override { return E_NOTIMPL; }
    HRESULT get_StringValue(int, QString*) override { return E_NOTIMPL; }
    HRESULT get_CalcButtonsVisible(VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT put_CalcButtonsVisible(VARIANT_BOOL) override { return E_NOTIMPL; }
    HRESULT get_AutoSelect(VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT put_AutoSelect(VARIANT_BOOL) override { return E_NOTIMPL; }
    HRESULT get_PageCount(int*) override { return E_NOTIMPL; }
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
    HRESULT get_ShortName(QString*) override { return E_NOTIMPL; }
    HRESULT get_Description1(QString*) override { return E_NOTIMPL; }
    HRESULT get_Description2(QString*) override { return E_NOTIMPL; }
    HRESULT get_Description3(QString*) override { return E_NOTIMPL; }
    HRESULT get_TaxCalculator(IUnknown**) override { return E_NOTIMPL; }
    HRESULT put_TaxCalculator(IUnknown*) override { return E_NOTIMPL; }
    HRESULT get_Comments(QString*) override { return E_NOTIMPL; }
    HRESULT put_Comments(QString) override { return E_NOTIMPL; }
    HRESULT get_Comment(int, QString*) override { return E_NOTIMPL; }
    HRESULT put_Comment(int, QString) override { return E_NOTIMPL; }
    HRESULT get_MOVAX(IUnknown**) override { return E_NOTIMPL; }
    HRESULT put_MOVAX(IUnknown*) override { return E_NOTIMPL; }
};
