#include "AttachmentText.h"

namespace quarn::forms {

namespace {

// The attachment's Values text is kept on one line with every CR LF written as "%%".
// A value that holds a "%" of its own (or a stray CR or LF) would run into that
// separator, so such a text is written with the mark "%!" in front, every "%" of the
// text as "%25" and a stray CR or LF as "%0D" or "%0A". Texts without a mark are read
// as they were always written; a text without a "%" is written the same either way.
const QLatin1String kEscapedMark("%!");

bool needsEscapes(const QString& values)
{
    for (qsizetype i = 0; i < values.size(); ++i) {
        const QChar c = values.at(i);
        if (c == QLatin1Char('%'))
            return true;
        if (c == QLatin1Char('\r') && !(i + 1 < values.size() && values.at(i + 1) == QLatin1Char('\n')))
            return true;
        if (c == QLatin1Char('\n') && !(i > 0 && values.at(i - 1) == QLatin1Char('\r')))
            return true;
    }
    return false;
}

} // namespace

QString packAttachmentValues(const QString& values)
{
    if (!needsEscapes(values)) {
        QString packed = values;
        return packed.replace(QLatin1String("\r\n"), QLatin1String("%%"));
    }
    QString packed = kEscapedMark;
    packed.reserve(values.size() + 8);
    for (qsizetype i = 0; i < values.size(); ++i) {
        const QChar c = values.at(i);
        if (c == QLatin1Char('\r') && i + 1 < values.size() && values.at(i + 1) == QLatin1Char('\n')) {
            packed += QLatin1String("%%");
            ++i;
        } else if (c == QLatin1Char('%')) {
            packed += QLatin1String("%25");
        } else if (c == QLatin1Char('\r')) {
            packed += QLatin1String("%0D");
        } else if (c == QLatin1Char('\n')) {
            packed += QLatin1String("%0A");
        } else {
            packed += c;
        }
    }
    return packed;
}

QString unpackAttachmentValues(const QString& packed)
{
    if (!packed.startsWith(kEscapedMark)) {
        QString values = packed;
        return values.replace(QLatin1String("%%"), QLatin1String("\r\n"));
    }
    QString values;
    values.reserve(packed.size());
    for (qsizetype i = kEscapedMark.size(); i < packed.size(); ++i) {
        const QChar c = packed.at(i);
        if (c != QLatin1Char('%')) {
            values += c;
        } else if (i + 1 < packed.size() && packed.at(i + 1) == QLatin1Char('%')) {
            values += QLatin1String("\r\n");
            ++i;
        } else if (packed.mid(i + 1, 2) == QLatin1String("25")) {
            values += QLatin1Char('%');
            i += 2;
        } else if (packed.mid(i + 1, 2) == QLatin1String("0D")) {
            values += QLatin1Char('\r');
            i += 2;
        } else if (packed.mid(i + 1, 2) == QLatin1String("0A")) {
            values += QLatin1Char('\n');
            i += 2;
        } else {
            values += c; // not written by us: kept as it stands
        }
    }
    return values;
}

} // namespace quarn::forms
