// Tables a script reads records from: the data-file table stepped by "NEXTRECORD"
// and "PREVRECORD", the queries of "SQL" blocks and the registered data sets.

#include "print/eval/ScriptValues.h"

#include "platform/CodePage.h"
#include "print/script/ScriptFiles.h"
#include "print/script/ScriptNumbers.h"
#include "print/script/ScriptText.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>

#include <algorithm>

namespace quarn {

using namespace script;

namespace {

// A table's fields become variables; a data file asking for more is cut here.
constexpr int kMaxTableFields = 1000;

// The commands in columns of ten characters: the column a command text is found in
// decides the command.
constexpr QStringView kCommands = u"PRIOR     NEXT      FIRST     LAST      RECNO     COUNT     LEFT      EOF       BOF       ";

// The CRLF pair is replaced first so that it becomes one blank rather than two.
QString withoutLineBreaks(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

// Splits at CR, LF or a CRLF pair; empty lines inside are kept but a final break adds no empty
// line, so "a\r\n\r\nb\n" gives "a", "" and "b".
QStringList linesOf(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    while (start < n) {
        qsizetype end = start;
        while (end < n && text[end] != u'\n' && text[end] != u'\r')
            ++end;
        lines << text.mid(start, end - start);
        start = (end + 1 < n && text[end] == u'\r' && text[end + 1] == u'\n') ? end + 2 : end + 1;
    }
    return lines;
}

} // namespace

// The text before the first colon names the table, and the uppercased rest is tried first as a
// command; -1 from TableCommand means it is not one, and the rest is then read as a field.
QString TScriptValues::TableReference(const QString& reference)
{
    const qsizetype colon = reference.indexOf(u':');
    const QString table = reference.left(colon);
    const QString part = upper(reference.mid(colon + 1));
    const int result = TableCommand(table, part, reference);
    if (result != -1)
        return QString::number(result);
    return TableField(table, part);
}

// Query data sets are searched before registered ones. For a table that is not found, a reference
// containing ":EOF" answers 1, so loops that test it end.
int TScriptValues::TableCommand(const QString& table, const QString& command, const QString& reference)
{
    TScriptDataSet* dataSet = items_.QueryDataSet(table);
    if (!dataSet)
        dataSet = items_.RegisteredDataSet(upper(table));
    if (!dataSet)
        return reference.contains(u":EOF") ? 1 : -1;
    // The column of the match picks the command: "COUNT" is found at 50, and 50 / 10 gives 5. A
    // text found inside a column counts for that column as well.
    const qsizetype at = command.isEmpty() ? -1 : kCommands.indexOf(command);
    // An inactive data set answers -1, so the part is then read as a field.
    if (at < 0 || !dataSet->Active())
        return -1;
    switch (at / 10) {
    case 0: dataSet->Prior(); return 0;
    case 1: dataSet->Next(); return 0;
    case 2: dataSet->First(); return 0;
    case 3: dataSet->Last(); return 0;
    case 4: return dataSet->RecNo();
    case 5: return dataSet->RecordCount();
    case 6: return dataSet->RecordCount() - dataSet->RecNo();
    case 7: return dataSet->Eof() ? 1 : 0;
    case 8: return dataSet->Bof() ? 1 : 0;
    default: return -1;
    }
}

// Query fields come back as they are, and registered data set fields have their line breaks turned
// into blanks; a missing table or field gives empty text.
QString TScriptValues::TableField(const QString& table, const QString& field)
{
    QString text;
    if (const TScriptDataSet* query = items_.QueryDataSet(table))
        return query->FieldText(field, text) ? text : QString();
    if (const TScriptDataSet* registered = items_.RegisteredDataSet(upper(table)))
        return registered->FieldText(field, text) ? withoutLineBreaks(text) : QString();
    return {};
}

// Resets the table before reading, so a failed load leaves it named but empty. Returns false only
// when the data file cannot be opened; a file without a matching "TABLE name,count,first" header
// clears the table state and still returns true.
bool TScriptValues::loadTable(const QString& upperName)
{
    TDataTable& table = items_.Table;
    table.Name = upperName;
    table.Rows.clear();
    table.RecNo = 0;
    table.FirstVar = 0;
    const QString path = resolveFile(items_.DataFile);
    QFile file(path);
    if (items_.DataFile.isEmpty() || !QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    const QStringList lines = linesOf(decodeCp1250OrUtf8(file.readAll()));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = trimmed(lines[i]);
        if (!upper(QStringView(line).left(6)).startsWith(u"TABLE "))
            continue;
        QString rest = trimmed(QStringView(line).mid(6));
        if (upper(cutField(rest, u',')) != upperName)
            continue;
        // The field count is clamped to 0..kMaxTableFields, and the first variable number is cut
        // at a blank.
        const int count = std::clamp(intDef(cutField(rest, u','), 0), 0, kMaxTableFields);
        const int first = intDef(cutField(rest, u' '), 0);
        table.FieldCount = count;
        table.FirstVar = first;
        for (int k = 0; k < count; ++k) {
            const int number = first + k;
            if (number < first)
                break; // beyond the range of numbers
            // Each field number from first to first+count-1 that has no parameter item gets a new
            // Set item named by that number, so StepTable can write to it.
            if (items_.FindParam(number) < 0) {
                TPrintItem variable;
                variable.Code = TItemCode::Set;
                variable.ProcName = QString::fromUtf16(kInternalVar);
                variable.Name = QString::number(number);
                items_.Add(std::move(variable));
            }
        }
        // Rows are the trimmed lines up to ENDTABLE, written in any case, or up to the end of the
        // file.
        for (++i; i < lines.size(); ++i) {
            const QString row = trimmed(lines[i]);
            if (upper(row) == u"ENDTABLE")
                break;
            table.Rows << row;
        }
        table.RecordCount = static_cast<int>(table.Rows.size());
        return true;
    }
    items_.ClearTableState();
    return true;
}

// Reloads only when a different table is named. RecNo stays in 0..RecordCount, where 0 means
// before the first row, so stepping forwards from the last row stays there. A row's fields are
// split at "</>"; fields the row lacks, and all fields at RecNo 0, get empty text.
void TScriptValues::StepTable(const QString& name, bool forwards)
{
    const QString upperName = upper(name);
    if (upperName != items_.Table.Name && !loadTable(upperName))
        return; // the data file cannot be opened
    TDataTable& table = items_.Table;
    table.RecNo = std::clamp(table.RecNo + (forwards ? 1 : -1), 0, table.RecordCount);
    const QString row = table.RecNo > 0 ? table.Rows.value(table.RecNo - 1) : QString();
    const QStringList fields = row.split(QStringLiteral("</>"));
    for (int k = 0; k < table.FieldCount; ++k) {
        const int index = items_.FindParam(table.FirstVar + k);
        if (index >= 0)
            items_.Item(index).Value = fields.value(k);
    }
}

// Uses the first block start whose ProcName is name and which has a SecondName. An existing query
// of that name is closed and reused; otherwise one is created in a free slot on QueryConnection,
// or on the default connection when that is empty. Nothing happens if there is no free slot or no
// such connection.
void TScriptValues::PrepareQuery(const QString& name, const QString& parameter)
{
    const TPrintItem* block = nullptr;
    for (int i = 0; i < items_.Count(); ++i) {
        const TPrintItem& item = items_.Item(i);
        if (item.Code == TItemCode::BlockStart && item.ProcName == name && !item.SecondName.isEmpty()) {
            block = &item;
            break;
        }
    }
    if (!block)
        return;
    TSqlQueryDataSet* query = items_.QueryDataSet(block->SecondName);
    if (query) {
        query->Close();
    } else {
        const int slot = items_.FreeQuerySlot();
        const QString connection = items_.QueryConnection.isEmpty()
            ? QString::fromLatin1(QSqlDatabase::defaultConnection)
            : items_.QueryConnection;
        if (slot < 0 || !QSqlDatabase::contains(connection))
            return; // the query cannot be created
        auto created = std::make_unique<TSqlQueryDataSet>(block->SecondName, block->SqlText, connection);
        query = created.get();
        items_.SetQuery(slot, std::move(created));
    }
    QVariantList params;
    QString rest = parameter;
    while (!rest.isEmpty()) {
        const QString value = ResolveOperand(trimmed(cutField(rest, u',')));
        int n = 0;
        // Each comma field is resolved and passed as an int when readInt reads it, else as a
        // double when it reads as a tolerant number, else as text.
        if (readInt(value, n))
            params << n;
        else if (isTolerantNumber(value))
            params << static_cast<double>(readTolerant(value));
        else
            params << value;
    }
    query->SetParams(params);
    query->Open();
}

} // namespace quarn
