#pragma once
// The question a declaration asks when it takes over a confirmed PIT-D: which of its
// deductions count for this declaration, the whole (the taxpayer files alone), the
// taxpayer's part or the spouse's part.

#include <QString>
#include <QStringList>

#include <functional>

namespace quarn::forms {

// The choice dialog: the index chosen, -1 for none.
using AttachmentChooser = std::function<int(const QString& title, const QStringList& choices, int defaultIndex)>;

enum class PitDShare { None = -1, Whole = 0, Taxpayer = 1, Spouse = 2 };

// Asks "PIT-D: Które odliczenia pobrać?" (the whole preselected); None without a
// chooser or without an answer.
PitDShare askPitDShare(const AttachmentChooser& choose);

} // namespace quarn::forms
