#pragma once
// One declaration computed from a Values text, through the form component and the tax
// calculator component as the program itself uses them: the type's defaults first
// (unless not wanted), the input's lines over them, one recalculation with the 2000
// scale, and the resulting Values text.

#include "FormChoice.h"
#include "interfaces/IPodatekDochodowy.h"
#include "interfaces/IQuarnDruk.h"
#include "platform/com/ComPtr.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace quarn::cli {

// A Values text as a file holds it: UTF-8 (a byte-order mark skipped) or code page
// 1250, lines ended by CR LF or LF. The result has CR LF line ends. None, with the
// reason and the line in error, for a file that is no such text: bytes that are not
// UTF-8 (unless cp1250 says the file is in code page 1250), a NUL character, or text
// without one "N=value" line. Nothing is stored or computed from such a file.
std::optional<QString> readValuesText(const QByteArray& bytes, bool cp1250, QString* error);

// An attachment to attach before computing: its short name and its Values text.
struct AttachmentInput {
    QString shortName;
    QString values;
};

struct ComputeOptions {
    bool defaults = true;
    bool onlyComputed = false; // the output keeps only the boxes the rules compute
    QList<AttachmentInput> attachments; // attached in order, the n-th of a name into its n-th slot
    bool strict = false; // a malformed line or an unknown box is an error, not a warning
};

class Computation {
public:
    // Creates the declaration's component and the tax calculator; `error` says why
    // when that fails.
    bool open(const Declaration& form, QString* error);

    // The computed Values text; false with the reason (a line number where one is to
    // blame). Warnings about lines that were left out are added to `warnings`.
    bool compute(const QString& input, const ComputeOptions& options, QString* output, QString* error,
                 QStringList* warnings);

    // What the form's checks find in the form as it stands after compute; false with
    // the reason when the form cannot say.
    bool check(QStringList* findings, QString* error);

    // The form as it stands after compute under each way of taxation it offers, as a
    // table ("text") or JSON ("json"); false with the reason, e.g. for a form without
    // that choice.
    bool compareWays(const QString& format, QString* table, QString* error);

    // The form as it stands after compute, for printing.
    IQuarnDruk* form() const { return form_.get(); }

private:
    bool attach(const QList<AttachmentInput>& attachments, QString* error);

    ComPtr<IUnknown> component_; // keeps the form alive: its interface is served by its window
    ComPtr<IQuarnDruk> form_;
    ComPtr<IPodatekDochodowy> calculator_;
    QString shortName_;
    QSet<QString> boxes_; // the numbers of the form's boxes, as its Values text writes them
    QSet<QString> computed_; // those the form's rules compute
};

} // namespace quarn::cli
