#include "SearchText.h"

#include <QStringList>

#include <algorithm>
#include <utility>

namespace quarn {

QString searchFolded(const QString& text)
{
    // Letters whose mark is not a combining one: a decomposition does not take it off.
    static const std::pair<QChar, QChar> kWithoutDecomposition[] = {
        {QChar(0x0142), QLatin1Char('l')}, // ł
        {QChar(0x0111), QLatin1Char('d')}, // đ
        {QChar(0x00F8), QLatin1Char('o')}, // ø
        {QChar(0x00DF), QLatin1Char('s')}, // ß
    };
    const QString decomposed = text.toLower().normalized(QString::NormalizationForm_D);
    QString folded;
    folded.reserve(decomposed.size());
    bool blank = false;
    for (QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        if (c.isSpace()) {
            blank = !folded.isEmpty();
            continue;
        }
        for (const auto& [from, to] : kWithoutDecomposition)
            if (c == from)
                c = to;
        if (blank)
            folded.append(QLatin1Char(' '));
        blank = false;
        folded.append(c);
    }
    return folded;
}

QString digitsOf(const QString& text)
{
    QString digits;
    for (const QChar c : text)
        if (c.isDigit())
            digits.append(c);
    return digits;
}

QString searchedNames(const QString& surname, const QString& firstName, const QString& nip, const QString& formName)
{
    return searchFolded(surname + QLatin1Char(' ') + firstName + QLatin1Char('\n') + nip + QLatin1Char('\n') +
                        formName);
}

QList<SearchWord> searchWords(const QString& foldedQuery)
{
    QList<SearchWord> words;
    for (const QString& word : foldedQuery.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // A NIP typed with other dashes, or none.
        const bool onlyNipSigns = std::all_of(word.cbegin(), word.cend(),
                                              [](QChar c) { return c.isDigit() || c == QLatin1Char('-'); });
        words.append(SearchWord{word, onlyNipSigns ? digitsOf(word) : QString()});
    }
    return words;
}

bool matchesSearch(const QList<SearchWord>& words, const SearchedTexts& entry)
{
    // A word holds no blank: it is found in one of the texts or not at all.
    return std::all_of(words.cbegin(), words.cend(), [&](const SearchWord& word) {
        return entry.names.contains(word.text) || entry.remark.contains(word.text) ||
               (!word.nipDigits.isEmpty() && entry.nipDigits.contains(word.nipDigits));
    });
}

} // namespace quarn
