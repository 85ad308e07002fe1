// Every declaration the server offers, given any Values text and recalculated with the
// year 2000 tax scale: no crash, no sanitizer report, a failure only as an exception,
// and a successful recalculation is settled: what it wrote reads back the same, and
// recalculating again changes nothing.
// The first byte picks the declaration by its row in the server's table (modulo the
// table's length; rows without a declaration yet take no input), so a seed stays with
// its declaration as others are added; the rest is the Values text (UTF-8).

#include "calc/TaxCalculator.h"
#include "forms/FormClasses.h"
#include "forms/model/Form.h"
#include "interfaces/IPodatekDochodowy.h"
#include "platform/com/ComObject.h"
#include "tests/support/FuzzSupport.h"

#include <cstdlib>
#include <exception>
#include <memory>
#include <vector>

namespace {

using namespace quarn::forms;

// The tax calculator on the scale file of the source tree; only the tax is asked for.
class ScaleCalculator final : public quarn::com::ComObject<IPodatekDochodowy> {
public:
    ScaleCalculator() : calculator_(QStringLiteral(ZEFO_SOURCE_DIR "/data/podatek.ini")) { calculator_.setYear(2000); }
    HRESULT get_Rok(int* result) override { return *result = calculator_.year(), S_OK; }
    HRESULT put_Rok(int value) override { return calculator_.setYear(value) ? S_OK : E_FAIL; }
    HRESULT get_Tabela(int, int, QVariant*) override { return E_NOTIMPL; }
    HRESULT ObliczPodatek(double base, double step, VARIANT_BOOL, VARIANT_BOOL spouses, double* result) override
    {
        *result = calculator_.scale().tax(base, step, spouses != VARIANT_FALSE);
        return S_OK;
    }
    HRESULT Pokaz() override { return E_NOTIMPL; }
    HRESULT get_IleProgow(int* result) override { return *result = calculator_.scale().count(), S_OK; }
    HRESULT PokazOkno() override { return E_NOTIMPL; }

private:
    quarn::calc::TaxCalculator calculator_;
};

struct Declared {
    std::unique_ptr<Form> form;
    std::unique_ptr<Form> other; // reads back what form writes
};

std::vector<Declared>& declarations()
{
    static std::vector<Declared> all = [] {
        static const ComPtr<IPodatekDochodowy> calculator(new ScaleCalculator);
        std::vector<Declared> list;
        for (const FormClass& row : formClasses()) {
            if (!row.makeDeclaration) {
                list.emplace_back();
                continue;
            }
            Declared d{std::make_unique<Form>(row, row.makeDeclaration()),
                       std::make_unique<Form>(row, row.makeDeclaration())};
            d.form->setTaxCalculator(calculator.get());
            d.other->setTaxCalculator(calculator.get());
            list.push_back(std::move(d));
        }
        return list;
    }();
    return all;
}

bool recalculated(Form& form)
{
    try {
        form.recalc();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0 || declarations().empty())
        return 0;
    Declared& d = declarations()[data[0] % declarations().size()];
    if (!d.form)
        return 0;
    d.form->boxes().setValues(QString::fromUtf8(quarn::test::fuzzBytes(data + 1, size - 1)));
    if (!recalculated(*d.form))
        return 0;
    const QString values = d.form->boxes().values();
    d.other->boxes().setValues(values);
    if (d.other->boxes().values() != values)
        std::abort();
    if (!recalculated(*d.other) || d.other->boxes().values() != values)
        std::abort();
    return 0;
}
