#pragma once
// PIT-37, the annual income tax return of a taxpayer whose income came through payers
// (employment, pensions, personally performed activity, property and author's rights,
// other sources), taxed alone, jointly with a spouse or as a single parent. Three
// pages of boxes, the defaults of a new return, the calculation of the tax due or
// overpaid, and the attachments PIT-O and PIT-D kept inside the return.

#include "forms/declarations/common/Attachment.h"
#include "forms/declarations/common/DeductionAttachments.h"
#include "forms/declarations/common/HostDefaults.h"
#include "forms/declarations/common/TaxationWays.h"

#include "forms/model/Declaration.h"
#include "interfaces/IPodatekDochodowy.h"

#include <QStringList>

#include <functional>
#include <memory>

class QWidget;

namespace quarn::forms {

class BoxModel;

// The return's data side: boxes, defaults, rules and the attachments kept inside it.
class Pit37 : public Declaration {
public:
    // programDir: where the host program keeps "defaults.ini" (see hostProgramDir).
    explicit Pit37(QString programDir = hostProgramDir()) : programDir_(std::move(programDir)) {}

    FormLayout layout() const override;
    // Year 2000, individual taxation, a return (not a correction), no PIT-D, today's
    // date, and the taxpayer's address from the host's defaults.
    void setDefaultValues(Form& form) override;
    void recalc(Form& form) override;
    std::vector<CheckDef> checks() const override;

    // The attachments, by index (their internal boxes are 1000 + index, 2000 + index).
    enum AttachmentIndex { PitO = 0, PitD = 1 };
    using Chooser = forms::Chooser;
    // Opens attachment `index` of the return; PIT-D asks `choose` which deductions to
    // take over. True when the attachment was confirmed.
    static bool openAttachment(Form& form, int index, const Chooser& choose, QWidget* parent = nullptr);
    static AttachmentKind attachmentKind(int index, Chooser choose);
    Attached attachValues(Form& form, const QString& shortName, int ordinal, const QString& values) override;
    // PIT-O, then PIT-D.
    std::vector<KeptAttachment> keptAttachments() const override;

    // The ways of taxation (6, 206, 306) side by side, and where the return keeps what
    // the comparison reads and moves.
    std::optional<TaxationComparison> compareWays(const Form& form) const override;
    QString spouseOwnReturn(const Form& form) const override;
    static const TaxationBoxes& taxationBoxes();

private:
    QString programDir_;
};

// The calculation of PIT-37 on its boxes, with the tax computed by `calculator` (0
// without one). A failure stops it at that step; earlier steps keep their results.
void recalcPit37(BoxModel& boxes, IPodatekDochodowy* calculator);

} // namespace quarn::forms
