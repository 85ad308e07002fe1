#pragma once
// Where a declaration keeps the attachments it holds inside it, k being the
// attachment's index:
//
//   1000 + k   the attachment's Values with every CR LF written as "%%" (one line; a
//              text holding a "%" of its own is marked and escaped, AttachmentText.cpp)
//   2000 + k   the attachment's Comments (already one line)

#include <QString>

namespace quarn::forms {

inline constexpr int kAttachmentValuesBox = 1000;
inline constexpr int kAttachmentCommentsBox = 2000;

// Values text of an attachment into its internal box and back.
QString packAttachmentValues(const QString& values);
QString unpackAttachmentValues(const QString& packed);

} // namespace quarn::forms
