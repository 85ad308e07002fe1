#pragma once
// The check digits of the identification numbers on a return: NIP (tax number),
// PESEL (personal number, with the date of birth it encodes) and REGON (business
// register, 9 or 14 digits). Separators and blanks in a typed number are ignored.

#include <QDate>
#include <QString>

namespace quarn::forms {

enum class IdProblem {
    None,        // valid, or nothing typed
    Length,      // not the number of digits the number has
    NotDigits,   // something other than digits, separators and blanks
    CheckDigit,  // the check digit does not agree
    BirthDate,   // PESEL: the date it encodes does not exist
};

// The digits of a typed number, or the text itself when it holds anything else.
QString idDigits(const QString& text);

IdProblem checkNip(const QString& text);
// `birth` gets the date of birth encoded (1800-2299) when the number is valid.
IdProblem checkPesel(const QString& text, QDate* birth = nullptr);
IdProblem checkRegon(const QString& text);

} // namespace quarn::forms
