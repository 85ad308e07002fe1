/*
 * Stores the items of a read script with two name indexes, owns the query and registered data-set
 * slots, and reads script files line by line into items. Read resets the reading state and calls
 * readFile, which splits the text into lines, applies the page filter, follows one level of
 * "INCLUDE" and hands each kept line to classify. Add keeps the name indexes in step with the item
 * list, so items must be appended only through it. The query and registered data sets live in two
 * fixed arrays of kMaxDataSets slots, found by name with a linear scan.
 */
#include "print/script/PrintItems.h"

#include "platform/CodePage.h"
#include "print/script/ScriptFiles.h"
#include "print/script/ScriptText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quarn {

TPrintItems::TPrintItems() = default;
TPrintItems::~TPrintItems() = default;

// The new item's index is the count before the push. Only the first item per name is indexed: a
// later duplicate name keeps the earlier index. Only value items of parameters, marked by ProcName
// "INTERNALVAR", go into the parameter index.
int TPrintItems::Add(TPrintItem item)
{
    const int index = Count();
    if (!item.Name.isEmpty()) {
        if (!firstByName_.contains(item.Name))
            firstByName_.insert(item.Name, index);
        if (item.ProcName == QStringView(kInternalVar) && !paramByName_.contains(item.Name))
            paramByName_.insert(item.Name, index);
    }
    items_.push_back(std::move(item));
    return index;
}

void TPrintItems::Clear()
{
    items_.clear();
    firstByName_.clear();
    paramByName_.clear();
}

int TPrintItems::FindName(const QString& name) const
{
    return firstByName_.value(name, -1);
}

int TPrintItems::FindParam(int n) const
{
    // Parameter names are the decimal text of n, so FindParam(3) looks up "3".
    return paramByName_.value(QString::number(n), -1);
}

void TPrintItems::AddParamItems(const QStringList& paramLines)
{
    for (const QString& line : paramLines) {
        // "3=abc" gives Name "3" and Value "abc". A line without "=" gives an empty name, so Add
        // indexes it nowhere, and the whole line becomes the value.
        const qsizetype eq = line.indexOf(u'=');
        TPrintItem item;
        item.Code = TItemCode::Set;
        item.ProcName = QString::fromUtf16(kInternalVar);
        item.Name = eq < 0 ? QString() : line.left(eq);
        item.Value = eq < 0 ? line : line.mid(eq + 1);
        Add(std::move(item));
    }
}

// ---- data sets -------------------------------------------------------------------

void TPrintItems::AddTable(std::shared_ptr<TScriptDataSet> dataSet)
{
    if (!dataSet)
        return;
    // When every slot is already taken, the data set is dropped.
    for (auto& slot : registered_) {
        if (!slot) {
            slot = std::move(dataSet);
            return;
        }
    }
}

TScriptDataSet* TPrintItems::RegisteredDataSet(const QString& upperName) const
{
    for (const auto& slot : registered_)
        if (slot && script::upper(slot->Name()) == upperName)
            return slot.get();
    return nullptr;
}

TSqlQueryDataSet* TPrintItems::QueryDataSet(const QString& name) const
{
    for (const auto& slot : queries_)
        if (slot && slot->Name() == name)
            return slot.get();
    return nullptr;
}

int TPrintItems::FreeQuerySlot() const
{
    for (int i = 0; i < kMaxDataSets; ++i)
        if (!queries_[static_cast<std::size_t>(i)])
            return i;
    return -1;
}

void TPrintItems::SetQuery(int slot, std::unique_ptr<TSqlQueryDataSet> query)
{
    // For an out-of-range slot the query is not stored and is destroyed when the parameter goes
    // out of scope.
    if (slot >= 0 && slot < kMaxDataSets)
        queries_[static_cast<std::size_t>(slot)] = std::move(query);
}

void TPrintItems::CloseQueries()
{
    // Only the query slots are freed; registered data sets stay.
    for (auto& slot : queries_)
        slot.reset();
}

// ---- reading ---------------------------------------------------------------------

bool TPrintItems::Read(const QString& fileName, const QString& pageFilter)
{
    // Job, DataFile and the process state are not reset here, so their values carry over between
    // reads.
    Clear();
    currentProc_.clear();
    readingTextBlock_ = false;
    sqlItem_ = -1;
    sqlStarted_ = false;
    pageCount_ = 0;
    documentName_.clear();
    return readFile(fileName, pageFilter, QString(), false);
}

namespace {

// The error numbers of the file system the scripts were written for.
int openErrorNumber(const QString& path)
{
    const QFileInfo info(path);
    if (!info.dir().exists())
        return 3; // path not found
    if (!info.exists())
        return 2; // file not found
    return 5;     // access denied
}

} // namespace

bool TPrintItems::readFile(const QString& fileName, const QString& pageFilter, const QString& baseDir, bool include)
{
    // An included script lies beside the one including it.
    const QString path = include ? script::resolveFileInFolder(fileName, baseDir) : script::resolveFile(fileName, baseDir);
    QFile file(path);
    // Only plain files: a device named by an include would never end.
    if (path.isEmpty() || !QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        // The open error is reported only when a message handler is set and DEBUG.TXT exists.
        if (OnMessage && QFileInfo::exists(script::resolveFile(QStringLiteral("DEBUG.TXT"))))
            OnMessage(QStringLiteral("FileOpen error nr %1:%2").arg(openErrorNumber(path)).arg(fileName));
        return false;
    }
    const QString text = decodeCp1250OrUtf8(file.readAll());
    file.close();
    // Includes are resolved against the folder of the resolved file, not against the given name.
    const QString dir = QFileInfo(path).absolutePath();
    // The filter is wrapped in commas so that a page number matches only as a whole field. For
    // example, "1,3" becomes ",1,3,", which contains ",1," but not ",13,".
    const QString filter = u',' + pageFilter + u',';

    int pageCounter = 0;
    int lineNumber = 0;
    // Lines before the first "PAGE" count as page 0, so they are kept only when the filter is
    // empty or lists 0.
    bool pageWanted = pageFilter.isEmpty() || filter.contains(QStringLiteral(",0,"));
    qsizetype start = 0;
    const qsizetype length = text.size();
    while (start < length) {
        // Lines end at CR LF, LF or a lone CR.
        qsizetype end = start;
        while (end < length && text[end] != u'\n' && text[end] != u'\r')
            ++end;
        const QStringView line = QStringView(text).mid(start, end - start);
        // A CR directly followed by LF is skipped as one line end.
        start = (end + 1 < length && text[end] == u'\r' && text[end + 1] == u'\n') ? end + 2 : end + 1;
        ++lineNumber;

        const QStringView trimmedLine = script::trimmedView(line);
        const QStringView word = script::firstWordView(trimmedLine);
        // "END" stops reading only the current file; after an included file ends, its includer
        // goes on.
        if (script::sameUpper(word, u"END"))
            break;
        if (script::sameUpper(word, u"PAGE")) {
            ++pageCounter;
            // The counter is advanced before the test, so a "PAGE" line belongs to the page it
            // opens.
            pageWanted = pageFilter.isEmpty() || filter.contains(u',' + QString::number(pageCounter) + u',');
        }
        if (!pageWanted)
            continue;
        // Inside an included file this test is skipped, which is what limits includes to one
        // level.
        if (!include && script::sameUpper(word, u"INCLUDE")) {
            readFile(script::argumentText(trimmedLine), pageFilter, dir, true);
            continue;
        }
        try {
            TPrintItem item;
            item.Line = lineNumber;
            // sqlStarted_ is cleared before each line, so it reports only on this line. The index
            // of a new "SQL" block is known only after Add, which is why sqlItem_ is set here and
            // not in classify.
            sqlStarted_ = false;
            classify(line, item);
            if (item.Code != TItemCode::None) {
                const int index = Add(std::move(item));
                if (sqlStarted_)
                    sqlItem_ = index;
            }
        } catch (...) {
            // The line is lost; reading goes on.
        }
    }
    return true;
}

} // namespace quarn
