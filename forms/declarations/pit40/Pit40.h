#pragma once
// PIT-40, the annual computation of the tax that a payer (an employer, a pension
// authority) makes for one taxpayer: the payer's and the taxpayer's data, revenue,
// costs, income and advances per source, the deductions, the tax by the scale and how
// the difference is settled in the months after the year. Three pages of boxes, the
// defaults of a new computation and its calculation.

#include "forms/declarations/common/HostDefaults.h"

#include "forms/model/Declaration.h"
#include "interfaces/IPodatekDochodowy.h"

namespace quarn::forms {

class BoxModel;

class Pit40 : public Declaration {
public:
    // programDir: where the host program keeps "defaults.ini" (see hostProgramDir).
    explicit Pit40(QString programDir = hostProgramDir()) : programDir_(std::move(programDir)) {}

    FormLayout layout() const override;
    // Year 2000, a payer that is no natural person, no identification form, costs
    // "brak", no PIT-R, today's date, and the host's address defaults in both the
    // payer's and the taxpayer's address.
    void setDefaultValues(Form& form) override;
    void recalc(Form& form) override;
    std::vector<CheckDef> checks() const override;

    // The first box of the payer's address (10-19) and of the taxpayer's (24-33): country,
    // voivodeship, district, commune, street, house, flat, town, postal code, post office.
    static constexpr int kPayerAddress = 10;
    static constexpr int kTaxpayerAddress = 24;

private:
    QString programDir_;
};

// The calculation of PIT-40 on its boxes, with the tax computed by `calculator`. No
// calculator, or one that fails, gives a tax of 0 and the calculation goes on.
void recalcPit40(BoxModel& boxes, IPodatekDochodowy* calculator);

} // namespace quarn::forms
