#pragma once
// System errors in Polish. Qt and the C library describe a failed file operation in
// English ("No such file or directory"); the program's messages say it in Polish, with
// the path: a missing file, no permission, a full disk, a read-only file system, a file
// in use, and for anything rarer the system's error number.

#include <QString>

class QFileDevice;

namespace quarn {

// The Polish reason of a system error number (an errno value), without the path:
// "Brak miejsca na dysku". Never empty; an unknown number is given as a number.
QString systemErrorReason(int code);

// The reason with the path: "Brak miejsca na dysku: /x/y".
QString systemErrorText(int code, const QString& path);

// The system error number behind one of Qt's error texts (QFile::errorString(),
// QTemporaryDir::errorString() ...), which Qt builds from the number; 0 when the text
// is not one of them.
int systemErrorCodeOf(const QString& qtErrorText);

// Why the file's last operation failed, in Polish, without the path: the system's error
// when Qt's text names one, otherwise the kind of failure Qt reports.
QString fileErrorReason(const QFileDevice& file);

// The same with the path (by default the file's own name).
QString fileErrorText(const QFileDevice& file, const QString& path = {});

} // namespace quarn
