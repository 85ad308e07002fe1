/*
 * Builds a box's spoken name from its section mark, row caption, column heading, box caption and
 * number. Each caption is reduced to one line without trailing colons.
 */
#include "BoxNames.h"

#include <QRegularExpression>
#include <QStringList>

namespace quarn::forms {
namespace {

// A caption as one line without the colon that leads to the box on paper.
QString plain(const QString& text)
{
    QString s = text.simplified();
    while (s.endsWith(QLatin1Char(':')))
        s.chop(1);
    return s.trimmed();
}

} // namespace

QString sectionMark(const QString& title)
{
    // The mark is a capital letter with optional ".digits" parts, then an optional dot and
    // whitespace: "B. DANE" gives "B". A title with no whitespace after such a letter has no mark.
    static const QRegularExpression kMark(QStringLiteral("^\\s*([A-Z](?:\\.\\d+)*)\\.?\\s"));
    const QRegularExpressionMatch m = kMark.match(title);
    if (m.hasMatch())
        return m.captured(1);
    const QString s = plain(title);
    // A title without a mark that is longer than 40 characters is cut to 40 and gets an ellipsis.
    return s.size() > 40 ? s.left(40).trimmed() + QStringLiteral("…") : s;
}

QString boxAccessibleName(const SectionDef& section, const RowDef& row, const QString& column, const BoxDef& box)
{
    QStringList parts;
    const QString mark = sectionMark(section.title);
    const QString caption = plain(row.caption);
    // Mark and caption share one part, joined by a space, and either one alone is a part of its
    // own. The box number always closes the name.
    if (!mark.isEmpty() && !caption.isEmpty())
        parts << mark + QLatin1Char(' ') + caption;
    else if (!mark.isEmpty() || !caption.isEmpty())
        parts << (mark.isEmpty() ? caption : mark);
    if (!column.trimmed().isEmpty())
        parts << plain(column);
    if (!plain(box.caption).isEmpty())
        parts << plain(box.caption);
    parts << QStringLiteral("poz. %1").arg(box.number);
    return parts.join(QStringLiteral(", "));
}

} // namespace quarn::forms
