#pragma once
// Data sets a print script can read records from: the queries of its "SQL" blocks
// and the tables a caller registers. Navigation follows the usual data set rules:
// First sets the begin flag, Last the end flag, Next past the last record sets the end
// flag and stays, Prior before the first sets the begin flag and stays. Record
// numbers count from 1.

#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <vector>

namespace quarn {

class TScriptDataSet {
public:
    virtual ~TScriptDataSet() = default;

    virtual QString Name() const = 0;
    virtual bool Active() const = 0;
    virtual void First() = 0;
    virtual void Next() = 0;
    virtual void Prior() = 0;
    virtual void Last() = 0;
    virtual int RecNo() const = 0;
    virtual int RecordCount() const = 0;
    virtual bool Eof() const = 0;
    virtual bool Bof() const = 0;
    // The text of a field of the current record; false when there is no such field
    // or no current record.
    virtual bool FieldText(const QString& field, QString& text) const = 0;
};

// Rows held in memory, with field names matched without regard to case.
class TRowsDataSet : public TScriptDataSet {
public:
    TRowsDataSet(QString name, QStringList fields, std::vector<QStringList> rows);

    QString Name() const override { return name_; }
    bool Active() const override { return active_; }
    void First() override;
    void Next() override;
    void Prior() override;
    void Last() override;
    int RecNo() const override { return recNo_; }
    int RecordCount() const override { return active_ ? static_cast<int>(rows_.size()) : 0; }
    bool Eof() const override { return eof_; }
    bool Bof() const override { return bof_; }
    bool FieldText(const QString& field, QString& text) const override;

protected:
    TRowsDataSet(QString name) : name_(std::move(name)) {}
    void setRows(QStringList fields, std::vector<QStringList> rows);
    void close();

private:
    QString name_;
    QStringList fields_;
    std::vector<QStringList> rows_;
    bool active_ = false;
    int recNo_ = 0;
    bool eof_ = true;
    bool bof_ = true;
};

// A query over a Qt SQL connection with positional parameters; opening it runs the
// statement and keeps its rows.
class TSqlQueryDataSet : public TRowsDataSet {
public:
    TSqlQueryDataSet(QString name, QString statement, QString connectionName);

    void SetParams(QVariantList params) { params_ = std::move(params); }
    bool Open();
    void Close() { close(); }

private:
    QString statement_;
    QString connection_;
    QVariantList params_;
};

} // namespace quarn
