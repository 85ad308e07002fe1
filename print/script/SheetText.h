#pragma once
// A print script as the sheet editor shows it: the file's text as lines (ended by
// CR LF, LF or a lone CR) and the edited text written back in code page 1250 with
// every line ended by CR LF. A text that code page cannot hold is written as UTF-8
// with its byte order mark, never with "?".

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace quarn {

// The text of a file's bytes with "\n" between its lines (no final line end).
QString sheetText(QByteArrayView bytes);
// The bytes of an edited text: each of its "\n"-separated lines followed by CR LF;
// an empty text is an empty file.
QByteArray sheetBytes(const QString& text);

} // namespace quarn
