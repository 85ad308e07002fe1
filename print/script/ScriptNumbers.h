#pragma once
// Numbers in script texts: the three readings, the general format the script values
// are written in, and number masks. Numbers are extended (long double), like the
// results of the expression evaluator.

#include <QString>
#include <QStringView>

namespace quarn::script {

// Strict: optional blanks, optional sign, digits, optionally a point and digits,
// optionally "E" or "e", an optional sign and digits; nothing may follow.
bool readStrict(QStringView text, long double& value);
// The system's number format: optional blanks and sign, digits with the system's
// decimal separator, optional exponent, optional trailing blanks.
bool readSystem(QStringView text, long double& value);
long double readSystemDef(QStringView text);
// Tolerant: the first "." and the first "," both read as the decimal separator, the
// text trimmed; 0 when it is not then a number in the system's format.
long double readTolerant(QStringView text);
// Whether the tolerant reading finds a number at all.
bool isTolerantNumber(QStringView text);

// The general format: up to 15 significant digits, trailing zeros dropped, the
// system's decimal separator; scientific ("1,5E-7", "1E20") below 0.00001 or with more
// than 15 integer digits.
QString formatGeneral(long double value);

// A number mask of "#" places, an optional "." and others copied as written; ","
// stays a blank until the first digit. Negative numbers take a "-" in the last
// leading blank, or in front of the unmasked number when there is none.
QString formatMask(const QString& mask, long double value);

// Whether value is a whole number within the range of int.
bool toInt(long double value, int& n);

} // namespace quarn::script
