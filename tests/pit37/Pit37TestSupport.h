#pragma once
// PIT-37 in the tests: its form over the model, a tax calculator of the test's own and
// the calculator component with the shipped 2000 scale.

#include "forms/model/Form.h"
#include "forms/declarations/pit37/TfrmPit37.h"
#include "forms/FormClasses.h"
#include "interfaces/ClassIds.h"
#include "interfaces/IPodatekDochodowy.h"
#include "platform/com/ComCreate.h"
#include "platform/com/ComObject.h"
#include "tests/forms/QtPrinters.h"
#include "tests/support/Scale2000.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace quarn::forms::test {

inline const FormClass& pit37Class()
{
    for (const FormClass& c : formClasses())
        if (c.clsid == CLSID_Pit37_2000)
            return c;
    throw std::logic_error("no PIT-37 row");
}

// A PIT-37 form whose host program folder is programDir.
inline std::unique_ptr<Form> makePit37Form(const QString& programDir = QString())
{
    return std::make_unique<Form>(pit37Class(), std::make_unique<TfrmPit37>(programDir));
}

// The value part of the first line of box n in a Values text, or "<none>".
inline QString valuesLine(const QString& values, int n)
{
    const QString prefix = QString::number(n) + QLatin1Char('=');
    for (const QString& l : values.split(QStringLiteral("\r\n")))
        if (l.startsWith(prefix))
            return l.mid(prefix.size());
    return QStringLiteral("<none>");
}

// A tax calculator that answers with a function of the base and records every call.
class FakeCalculator final : public com::ComObject<IPodatekDochodowy> {
public:
    struct Call {
        double base, step;
        bool allowance, spouses;
    };

    std::function<double(double)> tax = [](double base) { return base / 10; };
    bool fail = false;
    std::vector<Call> calls;

    HRESULT get_Rok(int* r) override { return *r = 2000, S_OK; }
    HRESULT put_Rok(int) override { return S_OK; }
    HRESULT get_Tabela(int, int, QVariant*) override { return E_FAIL; }
    HRESULT ObliczPodatek(double base, double step, VARIANT_BOOL allowance, VARIANT_BOOL spouses,
                          double* result) override
    {
        calls.push_back({base, step, fromVariantBool(allowance), fromVariantBool(spouses)});
        if (fail)
            return E_UNEXPECTED;
        *result = tax(base);
        return S_OK;
    }
    HRESULT Pokaz() override { return S_OK; }
    HRESULT get_IleProgow(int* r) override { return *r = 0, S_OK; }
    HRESULT PokazOkno() override { return S_OK; }
};

using quarn::test::scale2000Calculator;
using quarn::test::statutoryTax2000;

} // namespace quarn::forms::test
