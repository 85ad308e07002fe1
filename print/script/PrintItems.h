#pragma once
// TPrintItems: a read print script, the state of reading it and the run-time state
// its values are evaluated against (page counter, the data-file table, query and
// registered data sets).
//
// Reading takes the file as code page 1250 (valid UTF-8 is also accepted), keeps the
// lines of the pages in the filter, follows "INCLUDE" one level deep, and classifies
// every line into at most one item. A line that fits no rule leaves nothing; reading
// never stops on a bad line.

#include "print/script/JobState.h"
#include "print/script/PrintItem.h"
#include "print/script/ScriptDataSet.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace quarn {

// The data-file table the record commands step through.
struct TDataTable {
    QString Name;
    QStringList Rows;
    int FirstVar = 0;
    int RecNo = 0;
    int RecordCount = 0;
    int FieldCount = 0;
};

class TPrintItems {
public:
    static constexpr int kMaxDataSets = 50;

    TPrintItems();
    ~TPrintItems();
    TPrintItems(const TPrintItems&) = delete;
    TPrintItems& operator=(const TPrintItems&) = delete;

    // ---- reading -----------------------------------------------------------------
    // Clears the items and the reading state and reads the file; false only when the
    // file cannot be opened. pageFilter lists the pages to keep ("1,3,"); empty keeps
    // all. Reading applies the job-wide keys to Job and the process state.
    bool Read(const QString& fileName, const QString& pageFilter);
    const QString& DocumentName() const { return documentName_; }

    // Shows a message to the user (the interpreter puts a message box behind it).
    std::function<void(const QString& text)> OnMessage;

    // ---- items -------------------------------------------------------------------
    int Count() const { return static_cast<int>(items_.size()); }
    const TPrintItem& Item(int index) const { return items_[static_cast<std::size_t>(index)]; }
    // For the run-time fields (Value, WProperty); an item's Name and ProcName stay
    // as they were added.
    TPrintItem& Item(int index) { return items_[static_cast<std::size_t>(index)]; }
    int Add(TPrintItem item);
    void Clear();

    // The first item with that name (upper case), or -1.
    int FindName(const QString& name) const;
    // The first parameter (or table variable) item whose name is n written as text.
    int FindParam(int n) const;

    // Appends a value item for each "n=value" line of the parameter list.
    void AddParamItems(const QStringList& paramLines);

    // ---- job -----------------------------------------------------------------------
    TJobState Job;
    QString DataFile;        // the file with "TABLE" sections
    QString QueryConnection; // the Qt SQL connection queries run on (default: the default one)

    // ---- run-time state ------------------------------------------------------------
    int PageCounter = 0;
    bool InTextBlock = false;
    TDataTable Table;
    void ClearTableState() { Table = TDataTable(); }

    // Registers a data set in the first free slot; ignored when all are used or the
    // data set is null.
    void AddTable(std::shared_ptr<TScriptDataSet> dataSet);
    TScriptDataSet* RegisteredDataSet(const QString& upperName) const;
    // The query data sets created by "PREPARESQL".
    TSqlQueryDataSet* QueryDataSet(const QString& name) const;
    int FreeQuerySlot() const;
    void SetQuery(int slot, std::unique_ptr<TSqlQueryDataSet> query);
    // Closes and frees every query data set (end of a job).
    void CloseQueries();

private:
    bool readFile(const QString& fileName, const QString& pageFilter, const QString& baseDir, bool include);
    void classify(QStringView line, TPrintItem& item);
    void readDefinition(QString line, TPrintItem& item);

    std::vector<TPrintItem> items_;
    QHash<QString, int> firstByName_;
    QHash<QString, int> paramByName_;

    // Reading state.
    QString currentProc_;
    bool readingTextBlock_ = false;
    int sqlItem_ = -1;       // the "SQL" block being collected
    bool sqlStarted_ = false; // the line just classified starts one
    int pageCount_ = 0;
    QString documentName_;

    std::array<std::unique_ptr<TSqlQueryDataSet>, kMaxDataSets> queries_;
    std::array<std::shared_ptr<TScriptDataSet>, kMaxDataSets> registered_;
};

} // namespace quarn
