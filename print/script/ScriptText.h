#pragma once
// Small text helpers shared by the script reader and the script values: trimming and
// upper-casing that keep positions, field cutting, the word rules of script lines and
// integer reading.

#include <QString>
#include <QStringView>

namespace quarn::script {

// Without leading and trailing characters up to and including the blank (control
// characters and " ").
QString trimmed(QStringView text);
// Upper case, one character for one, so positions stay valid.
QString upper(QStringView text);

// The same without copying: a view of text without its blanks at both ends.
QStringView trimmedView(QStringView text);
// Whether text, upper-cased, is word (given in capitals).
bool sameUpper(QStringView text, QStringView word);
// The first word of a trimmed line (up to its first blank), as it is written.
QStringView firstWordView(QStringView line);
// The key of a line: the part before its first "=", as written (not trimmed); empty
// without "=".
QStringView keyView(QStringView line);

// Takes the next field of a list: the text up to sep (not trimmed); the rest, after
// sep, is trimmed. Without sep the field is the whole rest and the rest is emptied.
QString cutField(QString& rest, QChar sep);

// The word rules of a script line (the line already trimmed):
// the argument text: everything after the first blank, upper-cased (the whole line
// without a blank);
QString argumentText(QStringView line);
// the value part: everything after the first "=", case kept (the whole line without "=").
QString valuePartOf(QStringView line);

// A 32-bit integer: optional leading blanks, optional sign, then decimal digits or
// "$" and hexadecimal digits; nothing may follow. False when out of range.
bool readInt(QStringView text, int& value);
int intDef(QStringView text, int fallback);

// An integer in plain decimal: optional sign and digits, nothing else (bracketed
// parameter numbers, targets).
bool readPlainInt(QStringView text, int& value);

} // namespace quarn::script
