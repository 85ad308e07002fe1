#pragma once
// PIT-28, the yearly declaration of revenue taxed by the flat rate on recorded revenue
// (ryczałt od przychodów ewidencjonowanych): the revenue per rate, the deductions from
// revenue shared out over the rates, the flat tax per rate, the deductions from the
// tax and what is left to pay or to be refunded. Four pages of boxes and up to ten
// attachments kept inside it: four PIT-28A (a business on the taxpayer's own name),
// four PIT-28B (civil partnerships), one PIT-O and one PIT-D.

#include "forms/declarations/common/Attachment.h"
#include "forms/declarations/common/HostDefaults.h"
#include "forms/declarations/common/PitDChoice.h"

#include "forms/model/Declaration.h"

class QWidget;

namespace quarn::forms {

class BoxModel;

class Pit28 : public Declaration {
public:
    // programDir: the host program's folder, where "defaults.ini" lies.
    explicit Pit28(QString programDir = hostProgramDir()) : programDir_(std::move(programDir)) {}

    FormLayout layout() const override;
    // Year 2000, today's date, and the taxpayer's address from the host's defaults.
    void setDefaultValues(Form& form) override;
    void recalc(Form& form) override;
    std::vector<CheckDef> checks() const override;

    // The attachments by index; their internal boxes are 1000 + index and 2000 + index.
    static constexpr int kFirstPit28A = 0; // 0-3
    static constexpr int kFirstPit28B = 4; // 4-7
    static constexpr int kPerKind = 4;
    static constexpr int kPitO = 8;
    static constexpr int kPitD = 9;
    static constexpr int kAttachmentCount = 10;

    using Chooser = AttachmentChooser;
    static AttachmentKind attachmentKind(int index, Chooser choose);
    // PIT-28A and PIT-28B each up to four, in order.
    Attached attachValues(Form& form, const QString& shortName, int ordinal, const QString& values) override;
    // The PIT-28A, the PIT-28B, PIT-O and PIT-D, as the declaration lists them.
    std::vector<KeptAttachment> keptAttachments() const override;
    // Opens attachment `index`; PIT-D asks `choose` which deductions to take over.
    // True when the attachment was confirmed. An index out of range opens nothing.
    static bool openAttachment(Form& form, int index, const Chooser& choose, QWidget* parent = nullptr);

    // The revenue rows of section C totalled again from every stored attachment of a
    // kind: 19-23 from boxes 9-13 of the four PIT-28A, 25-29 from boxes 59-63 of the
    // four PIT-28B (an empty one adds 0). Reads each through one attachment component;
    // a failure throws.
    static void retotalPit28A(BoxModel& boxes);
    static void retotalPit28B(BoxModel& boxes);

private:
    QString programDir_;
};

// The calculation of PIT-28 on its boxes. A failure stops it at that step; earlier
// steps keep their results.
void recalcPit28(BoxModel& boxes);

} // namespace quarn::forms
