#pragma once
// What makes one declaration type on the data side: its layout of boxes, its initial
// values and its calculation rules. A declaration module implements this and names
// its factory in the server's class table (FormClass); what its window adds (commands,
// keys, clicks) is the separate DeclarationWindow of the window side, so the
// declaration's data and rules build and run with no window at all.

#include "FormChecks.h"
#include "FormLayout.h"
#include "TaxationComparison.h"

#include "platform/com/Guid.h"

#include <optional>
#include <vector>

namespace quarn::forms {

class Form;

class Declaration {
public:
    virtual ~Declaration() = default;

    // The boxes, in creation order, with their pages, sections and rows.
    virtual FormLayout layout() const = 0;
    // The type's initial values, put into freshly emptied boxes.
    virtual void setDefaultValues(Form& form) = 0;
    // The calculation rules, run once. A failure throws: the steps before it keep
    // their results.
    virtual void recalc(Form& form) = 0;
    // The checks made before the form is confirmed or printed; none by default.
    virtual std::vector<CheckDef> checks() const { return {}; }
    // Attaches the `ordinal`-th attachment of `shortName` ("PIT-O") filled from a Values
    // text, as the attachment's window would on confirmation (for the command line).
    // Unknown when the declaration has no such attachment; Failed when its steps fail.
    enum class Attached { Done, Unknown, Failed };
    virtual Attached attachValues(Form&, const QString& /*shortName*/, int /*ordinal*/, const QString& /*values*/)
    {
        return Attached::Unknown;
    }
    // The attachments the declaration keeps inside it (internal boxes 1000 + index and
    // 2000 + index), in the order they go with the return to the tax office, each with
    // its form component's class; none by default.
    struct KeptAttachment {
        int index = 0;
        CLSID clsid{};
    };
    virtual std::vector<KeptAttachment> keptAttachments() const { return {}; }
    // What the return costs under each way of taxation it offers, each computed by
    // these rules on a copy of the form's boxes (the form stays as it is); none for a
    // declaration without that choice. A failure of the rules throws.
    virtual std::optional<TaxationComparison> compareWays(const Form&) const { return std::nullopt; }
    // The spouse's own return filled from this one (the spouse's data and columns in
    // the taxpayer's places, taxed individually) as a Values text of the same form;
    // empty when the form holds no spouse's data or taxes the spouses jointly.
    virtual QString spouseOwnReturn(const Form&) const { return {}; }
};

} // namespace quarn::forms
