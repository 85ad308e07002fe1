#pragma once
// Finding a register entry the way a clerk types: letters without regard to case or
// Polish diacritics ("zolc" finds "Żółć"), a NIP by its digits with or without the
// dashes. The window's list and `zefo register list` match entries in memory by these
// rules; the register on a PostgreSQL server keeps each entry's folded texts beside it
// and matches them in the database by the same ones.

#include <QList>
#include <QString>

namespace quarn {

// A text folded for searching: lower case, Polish letters and other accented ones
// without their marks, runs of blanks as one.
QString searchFolded(const QString& text);

// The digits of a text.
QString digitsOf(const QString& text);

// What a search looks through in an entry, folded: the taxpayer (surname, first
// name), the NIP and the form in one text, the remark in another, and the digits of
// the NIP alone.
struct SearchedTexts {
    QString names;
    QString remark;
    QString nipDigits;
};
QString searchedNames(const QString& surname, const QString& firstName, const QString& nip, const QString& formName);
inline QString searchedRemark(const QString& remark)
{
    return searchFolded(remark);
}

// One word of what was typed (folded): found when it is in the entry's names or remark,
// or, for a word of digits and dashes only, when its digits (`nipDigits`, empty for any
// other word) are among the NIP's digits.
struct SearchWord {
    QString text;
    QString nipDigits;
};
QList<SearchWord> searchWords(const QString& foldedQuery);

// Whether every word is found in the entry; no word matches every entry.
bool matchesSearch(const QList<SearchWord>& words, const SearchedTexts& entry);

} // namespace quarn
