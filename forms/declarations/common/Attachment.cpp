#include "Attachment.h"

#include "FormObjectCalls.h"

#include "platform/com/ComCreate.h"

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

bool attachValues(Form& form, const AttachmentKind& kind, const QString& values)
{
    try {
        ComPtr<IQuarnDruk> attachment;
        calls::check(com::createInstance(kind.clsid, attachment));
        if (!attachment)
            return false;
        IQuarnDruk& a = *attachment.get();
        BoxModel& boxes = form.boxes();
        calls::check(a.SetDefaultValues());
        calls::check(a.put_Values(values + calls::values(a)));
        calls::check(a.put_Comments(QString()));
        if (kind.handImporter)
            calls::check(a.put_MOVAX(form.importer()));
        if (kind.copyIdentification)
            kind.copyIdentification(boxes, a);
        calls::check(a.put_TaxCalculator(form.taxCalculator()));
        calls::check(a.Recalc());
        boxes.setStringValue(kAttachmentValuesBox + kind.index, packAttachmentValues(calls::values(a)));
        boxes.setStringValue(kAttachmentCommentsBox + kind.index, calls::comments(a));
        if (kind.readTotals)
            kind.readTotals(a, boxes);
        form.recalc();
        return true;
    } catch (...) {
        return false;
    }
}

int attachmentSlot(const std::vector<AttachmentSlots>& table, const QString& shortName, int ordinal)
{
    for (const AttachmentSlots& s : table)
        if (shortName.compare(QLatin1String(s.shortName), Qt::CaseInsensitive) == 0)
            return ordinal >= 0 && ordinal < int(s.indexes.size()) ? s.indexes[std::size_t(ordinal)] : -1;
    return -1;
}

Declaration::Attached attachToSlot(Form& form, const std::vector<AttachmentSlots>& table, const QString& shortName,
                                   int ordinal, const QString& values,
                                   const std::function<std::optional<AttachmentKind>(int index)>& kindOf)
{
    const int index = attachmentSlot(table, shortName, ordinal);
    const std::optional<AttachmentKind> kind = index < 0 ? std::nullopt : kindOf(index);
    if (!kind)
        return Declaration::Attached::Unknown;
    return attachValues(form, *kind, values) ? Declaration::Attached::Done : Declaration::Attached::Failed;
}

int wholeDeduction(const QString&, const QStringList&, int)
{
    return 0;
}

} // namespace quarn::forms
