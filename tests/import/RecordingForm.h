#pragma once
// A form object for the importer's tests: it records every box written through it in
// order, answers BoolValue from a preset or the last switch set, and refuses everything
// else.

#include "tests/support/RefusingForm.h"

#include <QList>
#include <QMap>
#include <QVariant>

#include <utility>

class RecordingForm : public quarn::test::RefusingForm {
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
};
