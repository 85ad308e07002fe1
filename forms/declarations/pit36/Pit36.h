#pragma once
// PIT-36, the annual income tax return of a taxpayer with income outside payers as
// well: business activity, special branches of agriculture, rental, capital, with
// deductions for exempt income, losses of earlier years, investment relief, and the
// proportional rate for exempt foreign income. Taxed alone, jointly with a spouse or
// as a single parent. Four pages of boxes, the defaults of a new return, the
// calculation of the tax due or overpaid, and six attachments kept inside the return.

#include "forms/declarations/common/Attachment.h"
#include "forms/declarations/common/DeductionAttachments.h"
#include "forms/declarations/common/HostDefaults.h"
#include "forms/declarations/common/TaxationWays.h"

#include "forms/model/Declaration.h"
#include "interfaces/IPodatekDochodowy.h"

#include <optional>

class QWidget;

namespace quarn::forms {

class BoxModel;

// The return's data side: boxes, defaults, rules and the attachments kept inside it.
class Pit36 : public Declaration {
public:
    // programDir: where the host program keeps "defaults.ini" (see hostProgramDir).
    explicit Pit36(QString programDir = hostProgramDir()) : programDir_(std::move(programDir)) {}

    FormLayout layout() const override;
    // Year 2000, individual taxation, a return (not a correction), no PIT-D, today's
    // date, and the taxpayer's address from the host's defaults.
    void setDefaultValues(Form& form) override;
    void recalc(Form& form) override;
    std::vector<CheckDef> checks() const override;

    // The attachments, by index (their internal boxes are 1000 + index, 2000 + index).
    // 0-3 are the taxpayer's, 6 and 7 the spouse's; 4 and 5 have no menu entry but
    // open PIT-O and PIT-D like 0 and 1.
    enum AttachmentIndex {
        PitO = 0,
        PitD = 1,
        PitM = 2,
        PitC = 3,
        SpousePitM = 6,
        SpousePitC = 7,
    };
    static constexpr int kAttachmentSlots = 8;
    // What attachment `index` is and how the return fills and reads it; none for an
    // index outside 0-7.
    static std::optional<AttachmentKind> attachmentKind(int index, Chooser choose);
    // The taxpayer's PIT-M and PIT-C first, the spouse's second.
    Attached attachValues(Form& form, const QString& shortName, int ordinal, const QString& values) override;
    // PIT-O and PIT-D (with the two slots without a menu entry), then PIT-M and PIT-C,
    // each the taxpayer's before the spouse's.
    std::vector<KeptAttachment> keptAttachments() const override;
    // Opens attachment `index`; PIT-D asks `choose` which deductions to take over.
    // True when the attachment was confirmed. (Its window recalculates the return
    // afterwards whatever the result.)
    static bool openAttachment(Form& form, int index, const Chooser& choose, QWidget* parent = nullptr);

    // The ways of taxation (6, 306, 406) side by side, and where the return keeps what
    // the comparison reads and moves.
    std::optional<TaxationComparison> compareWays(const Form& form) const override;
    QString spouseOwnReturn(const Form& form) const override;
    static const TaxationBoxes& taxationBoxes();

private:
    QString programDir_;
};

// The calculation of PIT-36 on its boxes, with the tax computed by `calculator` (0
// without one). A failure stops it at that step; earlier steps keep their results.
void recalcPit36(BoxModel& boxes, IPodatekDochodowy* calculator);

} // namespace quarn::forms
