#pragma once
// PIT-16A, the yearly statement of a taxpayer on the tax card (karta podatkowa): month
// by month, the health insurance contribution paid and the part of it deducted from
// the tax card. One page of boxes, the defaults of a new statement and a calculation
// that only keeps the amounts from going below zero.

#include "forms/declarations/common/HostDefaults.h"

#include "forms/model/Declaration.h"

namespace quarn::forms {

class BoxModel;

class Pit16A : public Declaration {
public:
    // programDir: where the host program keeps "defaults.ini" (see hostProgramDir).
    explicit Pit16A(QString programDir = hostProgramDir()) : programDir_(std::move(programDir)) {}

    FormLayout layout() const override;
    // Year 2000, today's date, and the taxpayer's country and address from the host's
    // defaults; every month empty.
    void setDefaultValues(Form& form) override;
    void recalc(Form& form) override;
    std::vector<CheckDef> checks() const override;

    // Month 1 (January) to 12 (December): the box of the amount paid, and the box of
    // the amount deducted from the tax card (January 19/20 ... December 41/42).
    static constexpr int paidBox(int month) { return 19 + 2 * (month - 1); }
    static constexpr int deductedBox(int month) { return 20 + 2 * (month - 1); }
    // "Styczeń" ... "Grudzień".
    static QString monthName(int month);

private:
    QString programDir_;
};

// Every month's amount paid and deducted made non-negative, in box order; nothing is
// summed.
void recalcPit16A(BoxModel& boxes);

} // namespace quarn::forms
