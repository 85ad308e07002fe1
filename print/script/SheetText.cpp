/*
 * Reading folds CR LF and lone CR into LF and drops one final line end. Writing turns every line
 * end into CR LF and adds one after the last line.
 */
#include "print/script/SheetText.h"

#include "platform/CodePage.h"

namespace quarn {

QString sheetText(QByteArrayView bytes)
{
    QString text = decodeCp1250OrUtf8(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text;
}

QByteArray sheetBytes(const QString& text)
{
    if (text.isEmpty())
        return {};
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(u'\r', u'\n');
    lines.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return encodeCp1250OrUtf8(lines + QStringLiteral("\r\n"));
}

} // namespace quarn
