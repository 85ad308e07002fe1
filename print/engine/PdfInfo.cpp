#include "print/engine/PdfInfo.h"

#include <QRegularExpression>

namespace quarn {

namespace {

// A text string as the PDF format reads any text: UTF-16 with its byte-order mark, in
// hexadecimal, so no character needs escaping.
QByteArray textString(const QString& text)
{
    QByteArray hex = "FEFF";
    for (const QChar c : text)
        hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return '<' + hex + '>';
}

} // namespace

QByteArray withPdfInfo(const QByteArray& pdf, const QString& author, const QString& subject)
{
    QByteArray entries;
    if (!author.isEmpty())
        entries += "/Author " + textString(author) + '\n';
    if (!subject.isEmpty())
        entries += "/Subject " + textString(subject) + '\n';
    if (entries.isEmpty())
        return pdf;

    // The trailer names the information dictionary; the dictionary's object starts
    // with "<<" on the line after its header.
    static const QRegularExpression kInfo(QStringLiteral("/Info (\\d+) 0 R"));
    const qsizetype trailer = pdf.lastIndexOf("trailer");
    const QRegularExpressionMatch info = kInfo.match(QString::fromLatin1(pdf.mid(trailer < 0 ? 0 : trailer)));
    if (trailer < 0 || !info.hasMatch())
        return pdf;
    const QByteArray header = '\n' + info.captured(1).toLatin1() + " 0 obj\n<<\n";
    const qsizetype object = pdf.indexOf(header);
    const qsizetype xref = pdf.lastIndexOf("\nxref\n");
    const qsizetype startxref = pdf.lastIndexOf("startxref\n");
    if (object < 0 || xref < object || startxref < xref)
        return pdf;
    const qsizetype at = object + header.size();
    const qsizetype shift = entries.size();

    QByteArray out = pdf.left(at) + entries + pdf.mid(at, xref + 1 - at);
    // The table: "xref", the section line "0 n", then one 20-byte line an object.
    QList<QByteArray> lines = pdf.mid(xref + 1, startxref - xref - 1).split('\n');
    static const QRegularExpression kEntry(QStringLiteral("^(\\d{10}) (\\d{5}) n\\s*$"));
    for (QByteArray& line : lines) {
        const QRegularExpressionMatch entry = kEntry.match(QString::fromLatin1(line));
        if (!entry.hasMatch())
            continue;
        const qsizetype offset = entry.captured(1).toLongLong();
        if (offset >= at)
            line = QByteArray::number(offset + shift).rightJustified(10, '0') + line.mid(10);
    }
    out += lines.join('\n');
    const QByteArray tail = pdf.mid(startxref + 10);
    const qsizetype end = tail.indexOf('\n');
    if (end < 0)
        return pdf;
    out += "startxref\n" + QByteArray::number(tail.left(end).trimmed().toLongLong() + shift) + ' ' + tail.mid(end);
    return out;
}

} // namespace quarn
