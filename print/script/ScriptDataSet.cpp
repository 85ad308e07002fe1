/*
 * Keeps a table of text rows in memory and walks it by a 1-based record number with begin and end
 * flags. The SQL data set fills the same rows: it runs its statement, copies every value as text
 * and hands the rows to setRows, which makes the set active and goes to the first record. Reading
 * a field searches the field names on each call.
 */
#include "print/script/ScriptDataSet.h"

#include <QSqlDatabase>
#include <QSqlQuery>

namespace quarn {

TRowsDataSet::TRowsDataSet(QString name, QStringList fields, std::vector<QStringList> rows)
    : name_(std::move(name))
{
    setRows(std::move(fields), std::move(rows));
}

void TRowsDataSet::setRows(QStringList fields, std::vector<QStringList> rows)
{
    fields_ = std::move(fields);
    rows_ = std::move(rows);
    active_ = true;
    First();
}

void TRowsDataSet::close()
{
    active_ = false;
    fields_.clear();
    rows_.clear();
    recNo_ = 0;
    eof_ = bof_ = true;
}

void TRowsDataSet::First()
{
    // An empty set sits at record 0 with both flags set, so FieldText finds no current record
    // there.
    recNo_ = rows_.empty() ? 0 : 1;
    bof_ = true;
    eof_ = rows_.empty();
}

void TRowsDataSet::Next()
{
    // Moving past the last record only sets the end flag: with 3 rows at record 3, Next leaves
    // RecNo at 3 and Eof true.
    if (recNo_ < static_cast<int>(rows_.size())) {
        ++recNo_;
        bof_ = false;
        eof_ = false;
    } else {
        eof_ = true;
    }
}

void TRowsDataSet::Prior()
{
    if (recNo_ > 1) {
        --recNo_;
        bof_ = false;
        eof_ = false;
    } else {
        bof_ = true;
    }
}

void TRowsDataSet::Last()
{
    recNo_ = static_cast<int>(rows_.size());
    eof_ = true;
    bof_ = rows_.empty();
}

bool TRowsDataSet::FieldText(const QString& field, QString& text) const
{
    if (!active_ || recNo_ < 1 || recNo_ > static_cast<int>(rows_.size()))
        return false;
    // When field names repeat, the first match wins; a row shorter than the field list gives empty
    // text and still returns true.
    qsizetype column = 0;
    while (column < fields_.size() && fields_[column].compare(field, Qt::CaseInsensitive) != 0)
        ++column;
    if (column == fields_.size())
        return false;
    const QStringList& row = rows_[static_cast<std::size_t>(recNo_ - 1)];
    text = column < row.size() ? row[column] : QString();
    return true;
}

TSqlQueryDataSet::TSqlQueryDataSet(QString name, QString statement, QString connectionName)
    : TRowsDataSet(std::move(name)), statement_(std::move(statement)), connection_(std::move(connectionName))
{
}

bool TSqlQueryDataSet::Open()
{
    // Closing first means that any failure below leaves the set inactive and empty.
    close();
    QSqlDatabase db = QSqlDatabase::database(connection_, true);
    if (!db.isOpen())
        return false;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(statement_))
        return false;
    for (int i = 0; i < params_.size(); ++i)
        query.bindValue(i, params_[i]);
    if (!query.exec())
        return false;
    const QSqlRecord record = query.record();
    QStringList fields;
    for (int i = 0; i < record.count(); ++i)
        fields << record.fieldName(i);
    std::vector<QStringList> rows;
    while (query.next()) {
        QStringList row;
        for (int i = 0; i < record.count(); ++i)
            row << query.value(i).toString();
        rows.push_back(std::move(row));
    }
    setRows(std::move(fields), std::move(rows));
    return true;
}

} // namespace quarn
