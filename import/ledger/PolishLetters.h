#pragma once
// The Polish letters of the ledger's code pages. Each row of the letter table holds the
// same 18 letters (ą ć ę ł ń ó ś ż ź Ą Ć Ę Ł Ń Ó Ś Ż Ź) in one code page; the row
// number is the code page setting of the importer.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace quarn::ledger {

enum LetterRow : int {
    kPlainLetters = 0, // letters without their marks
    kMazovia = 1,
    kCp852 = 2,
    kOverstrike = 3, // letter, backspace, mark
    kWindows1250 = 4,
};
inline constexpr int kLetterRowCount = 5;
inline constexpr int kPolishLetterCount = 18;

bool isLetterRow(int row);
// The byte of letter `letter` (0..17) in row `row`.
unsigned char polishLetter(int row, int letter);

// Converts the text from row `from` to row `to`. A byte found in row `from` (its first
// place wins) becomes the byte at the same place of row `to`; towards the overstrike
// row it becomes the plain letter, a backspace and the mark. Rows outside the table
// leave the text as it is.
void convertPolishLetters(QByteArray& text, int from, int to);
// The same for a text kept in a field of `capacity` characters: the result is cut to it.
void convertPolishLetters(QByteArray& text, int from, int to, int capacity);

// A text of the ledger in code page `from`, as the program's text (converted to
// Windows-1250 and read in it).
QString ledgerText(QByteArrayView raw, int from);

} // namespace quarn::ledger
