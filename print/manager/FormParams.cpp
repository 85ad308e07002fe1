/*
 * Turns form data into the texts the print manager hands on: numbered parameters split from a
 * Values text, a page filter of checked pages, a PDF file name and title, and the box of the tax
 * office per form short name. Each function works only on its arguments and keeps no state.
 */
#include "print/manager/FormParams.h"

#include "print/script/ScriptText.h"

#include <QRegularExpression>
#include <QStringList>

namespace quarn {

std::vector<TFormParam> paramsFromValues(const QString& values, bool upperCase)
{
    std::vector<TFormParam> params;
    // CR LF, a lone CR and a lone LF all end a line, so no value keeps a stray carriage return.
    static const QRegularExpression kLineEnd(QStringLiteral("\r\n|\r|\n"));
    for (const QString& line : values.split(kLineEnd)) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            continue;
        int n = 0;
        // Only the trimmed part before the first '=' is read as the number; for example ' 12 =a=b'
        // gives parameter 12 with the value 'a=b'.
        if (!script::readInt(script::trimmedView(QStringView(line).left(eq)), n) || n <= 0)
            continue;
        const QString value = line.mid(eq + 1);
        params.push_back({n, upperCase ? value.toUpper() : value});
    }
    return params;
}

QString pageFilterOf(const std::vector<bool>& checked)
{
    QString filter;
    for (std::size_t i = 0; i < checked.size(); ++i)
        if (checked[i])
            filter += QString::number(i + 1) + u',';
    return filter;
}

QString defaultPdfFileName(const QString& shortName, const QString& surname, const QString& firstName)
{
    QStringList parts;
    for (const QString& part : {shortName, surname, firstName})
        if (!part.trimmed().isEmpty())
            parts << part.trimmed();
    QString name = parts.isEmpty() ? QStringLiteral("wydruk") : parts.join(u' ');
    // Control characters and the characters file names reject become '_', so 'A/B' gives
    // 'A_B.pdf'; empty parts give a fixed fallback name.
    static const QRegularExpression kUnsafe(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f]"));
    name.replace(kUnsafe, QStringLiteral("_"));
    return name + QStringLiteral(".pdf");
}

QString pdfDocumentTitle(const QString& shortName, const QString& surname, const QString& firstName)
{
    // Joining and then trimming drops the blank between the names when one of them is empty.
    const QString name = QStringList{surname.trimmed(), firstName.trimmed()}.join(u' ').trimmed();
    const QString title = shortName.trimmed() + QStringLiteral(" za 2000 r.");
    return name.isEmpty() ? title : title + QStringLiteral(" \u2014 ") + name;
}

int taxOfficeBox(const QString& shortName)
{
    const QString form = shortName.trimmed().toUpper();
    if (form == u"PIT-36" || form == u"PIT-37")
        return 7;
    if (form == u"PIT-40" || form == u"PIT-28" || form == u"PIT-16A")
        return 5;
    return 0;
}

} // namespace quarn
