#pragma once
// The entries of a PDF file's document information that Qt's PDF writer does not
// write itself (the author and the subject), added to the information dictionary of
// the whole file it wrote, with the cross-reference offsets after it moved to match.

#include <QByteArray>
#include <QString>

namespace quarn {

// The file with "/Author" and "/Subject" added (each only when not empty). A file
// whose information dictionary or cross-reference table is not where the writer puts
// them is returned unchanged.
QByteArray withPdfInfo(const QByteArray& pdf, const QString& author, const QString& subject);

} // namespace quarn
