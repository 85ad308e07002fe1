#pragma once
// The attachments of a declaration (PIT-O, PIT-D, ...). An attachment is a form
// component of its own, created fresh each time it is opened and released when its
// window closes. The declaration keeps the attachment's whole data in two internal
// text boxes of its own, k being the attachment's index:
//
//   1000 + k   the attachment's Values with every CR LF written as "%%" (one line; a
//              text holding a "%" of its own is marked and escaped, forms/model/AttachmentText.cpp)
//   2000 + k   the attachment's Comments (already one line)
//
// Opening attachment k: create it; its defaults; its Values and Comments from the
// internal boxes (an empty box 1000 + k empties the attachment again); the
// identification copied in; the help viewer, print manager and tax calculator handed
// over (the importer too when the kind says so); Execute. Only when the user confirmed it (result 1) are its
// texts stored back, its totals read into the declaration and the declaration
// recalculated. Any failure on the way shows "Błąd otwierania załącznika!"; what was
// written before it stays.

#include "forms/model/AttachmentText.h"
#include "forms/model/Declaration.h"
#include "forms/model/Form.h"
#include "interfaces/IQuarnDruk.h"
#include "platform/com/Guid.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace quarn::forms {


struct AttachmentKind {
    int index = 0; // k
    CLSID clsid{};
    // Copies the identification of the declaration into the fresh attachment.
    std::function<void(const BoxModel& declaration, IQuarnDruk& attachment)> copyIdentification;
    // Reads the totals of the confirmed attachment into the declaration.
    std::function<void(IQuarnDruk& attachment, BoxModel& declaration)> readTotals;
    // The attachment gets the declaration's importer (it imports on its own).
    bool handImporter = false;
};

inline const QString kAttachmentError = QStringLiteral("Błąd otwierania załącznika!");

// Opens an attachment of the declaration `form` as described above. True when the
// attachment was confirmed and taken over; false when it was abandoned or failed (the
// failure has then been shown, over parent).
bool openAttachment(Form& form, const AttachmentKind& kind, QWidget* parent = nullptr);

// The same steps without a window, for the command line: the attachment's defaults with
// `values` over them (a line of `values` wins), the identification copied in, its rules
// run instead of the user's confirmation; then its texts are stored, its totals read and
// the declaration recalculated. False when anything fails (what was written before
// stays, as when the window fails).
bool attachValues(Form& form, const AttachmentKind& kind, const QString& values);

// Which slot an attachment named on the command line takes: the `ordinal`-th slot
// (0 first) listed for its short name; -1 when the declaration has no such slot.
struct AttachmentSlots {
    const char* shortName; // "PIT-O"
    std::vector<int> indexes;
};
int attachmentSlot(const std::vector<AttachmentSlots>& table, const QString& shortName, int ordinal);

// A declaration's attachValues over its slots and its kinds of attachment (none for an
// index it does not have). PIT-D's question which deductions to take is answered "the
// whole": the return of a taxpayer filing alone.
Declaration::Attached attachToSlot(Form& form, const std::vector<AttachmentSlots>& table, const QString& shortName,
                                   int ordinal, const QString& values,
                                   const std::function<std::optional<AttachmentKind>(int index)>& kindOf);
// The answer given for PIT-D's question on the command line.
int wholeDeduction(const QString& title, const QStringList& choices, int defaultIndex);

} // namespace quarn::forms
